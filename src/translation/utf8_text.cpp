#include "translation/utf8_text.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace translation {

namespace {

// Stands in the lookup form for a character CP437 lacks: no letter, and in no key.
constexpr char kNoDictionaryCharacter = '\x7F';

// The CP437 byte of a character above ASCII, -1 when CP437 lacks it. CP437's glyphs at
// the positions of control codes do not count: those bytes are no text of the
// dictionary's.
int DictionaryByte(char32_t u) {
  int c = platform::UnicodeToCp437(u);
  return c >= 0x80 ? c : -1;
}

// The byte of the lookup form for a character above ASCII.
char LookupByte(char32_t u) {
  int c = DictionaryByte(u);
  if (c >= 0) return static_cast<char>(c);
  if (platform::IsWordCharacter(u) || u == U'\uFFFD') return kNoDictionaryCharacter;
  c = platform::NearestCp437(u);
  return c >= 0x20 && c != 0x7F ? static_cast<char>(c) : kNoDictionaryCharacter;
}

// The answers for the characters of two UTF-8 bytes (Latin, Greek, Cyrillic …), which
// the text asks for at every letter.
constexpr char32_t kTwoByteEnd = 0x800;
struct TwoByteCharacters {
  std::array<char, kTwoByteEnd> lookup{};
  std::bitset<kTwoByteEnd> letter;
};

const TwoByteCharacters& TwoByte() {
  static const TwoByteCharacters table = [] {
    TwoByteCharacters t;
    for (char32_t u = 0x80; u < kTwoByteEnd; ++u) {
      t.lookup[u] = LookupByte(u);
      t.letter[u] = platform::IsWordCharacter(u);
    }
    return t;
  }();
  return table;
}

}  // namespace

bool IsWordLetter(char32_t u) {
  if (u < 0x80) return dictionary::IsLetter(static_cast<uint8_t>(u));
  if (u < kTwoByteEnd) return TwoByte().letter[u];
  return platform::IsWordCharacter(u);
}

LookupText::LookupText(std::string_view text, size_t count) {
  size_ = SizeOfCharacters(text, count);
  std::string_view part = text.substr(0, size_);
  if (IsAscii(part)) {
    form_ = part;
    return;
  }
  thread_local std::string buffer;
  thread_local std::vector<size_t> offsets;
  buffer.clear();
  offsets.clear();
  const TwoByteCharacters& table = TwoByte();
  for (size_t pos = 0; pos < part.size();) {
    size_t size;
    char32_t u = CharacterAt(part, pos, size);
    if (u < 0x80) {
      buffer += static_cast<char>(u);
    } else if (u == U'\u2026') {
      buffer += "...";  // keys write an ellipsis as three full stops
    } else {
      buffer += u < kTwoByteEnd ? table.lookup[u] : LookupByte(u);
    }
    offsets.resize(buffer.size(), pos);
    pos += size;
  }
  form_ = buffer;
  offsets_ = &offsets;
}

size_t LookupText::SourceSize(size_t length) const {
  if (offsets_ == nullptr) return std::min(length, size_);
  const std::vector<size_t>& offsets = *offsets_;
  if (length >= offsets.size()) return size_;
  if (length > 0 && offsets[length] == offsets[length - 1]) return std::string_view::npos;
  return offsets[length];
}

std::string ShownForm(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  std::string shown;
  shown.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    if (static_cast<uint8_t>(text[pos]) < 0x80) {
      shown += text[pos++];
      continue;
    }
    char32_t u = platform::TakeUtf8(text, pos);
    int c = platform::UnicodeToCp437(u);
    if (c < 0) c = platform::NearestCp437(u);
    // The glyphs at the codes the screen's writing acts on (bell, back space, line ends)
    // would move the cursor instead of showing.
    if (c == '\a' || c == '\b' || c == '\n' || c == '\r') c = -1;
    shown += c >= 0 ? static_cast<char>(c) : '?';
  }
  return shown;
}

bool DictionaryCanHold(std::string_view utf8) {
  for (size_t pos = 0; pos < utf8.size();) {
    auto b = static_cast<uint8_t>(utf8[pos]);
    if (b < 0x80) {
      ++pos;
      continue;
    }
    size_t from = pos;
    char32_t u = platform::TakeUtf8(utf8, pos);
    if (pos == from + 1 || DictionaryByte(u) < 0) return false;
  }
  return true;
}

}  // namespace translation
