#include "translation/utf8_text.h"

namespace translation {

namespace {

// Stands in the lookup form for a character CP437 lacks: no letter, and in no key.
constexpr char kNoDictionaryCharacter = '\x7F';

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  return true;
}

// The CP437 byte of a character above ASCII, -1 when CP437 lacks it. CP437's glyphs at
// the positions of control codes do not count: those bytes are no text of the
// dictionary's.
int DictionaryByte(char32_t u) {
  int c = platform::UnicodeToCp437(u);
  return c >= 0x80 ? c : -1;
}

}  // namespace

std::string_view LookupForm(std::string_view text, size_t count, std::string& buffer) {
  size_t size = SizeOfCharacters(text, count);
  std::string_view part = text.substr(0, size);
  if (IsAscii(part)) return part;
  buffer.clear();
  for (size_t pos = 0; pos < part.size();) {
    auto b = static_cast<uint8_t>(part[pos]);
    if (b < 0x80) {
      buffer += part[pos++];
      continue;
    }
    size_t from = pos;
    char32_t u = platform::TakeUtf8(part, pos);
    int c = pos == from + 1 && b >= 0x80 ? -1 : DictionaryByte(u);
    buffer += c >= 0 ? static_cast<char>(c) : kNoDictionaryCharacter;
  }
  return buffer;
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
