// translation/utf8_text.h — inside the translation only: the engine's text is UTF-8
// (the source lines, the look-ahead, the output), the dictionary's is CP437.
//
// A word is a run of letters of any script (é, ř, Greek, Cyrillic …), so that a letter
// the dictionary's alphabet lacks never splits it. The dictionary is asked with a text of
// one CP437 byte a character (LookupForm): what it finds is that many characters of the
// UTF-8 text. Positions in the engine's texts are byte offsets; the screen and the
// widths of the output count characters.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/utf8_text.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/letters.h"
#include "platform/cp437.h"
#include "platform/text_encoding.h"

namespace translation {

// The character at text[pos] (pos < size) and its bytes in `size`: a byte that begins
// no well-formed sequence is one of its own, U+FFFD.
inline char32_t CharacterAt(std::string_view text, size_t pos, size_t& size) {
  auto b = static_cast<uint8_t>(text[pos]);
  if (b < 0x80) {
    size = 1;
    return b;
  }
  if (b >= 0xC2 && b <= 0xDF && pos + 1 < text.size() &&
      (static_cast<uint8_t>(text[pos + 1]) & 0xC0) == 0x80) {
    size = 2;
    return static_cast<char32_t>((b & 0x1F) << 6 | (static_cast<uint8_t>(text[pos + 1]) & 0x3F));
  }
  char32_t u;
  int taken = platform::DecodeUtf8(text, pos, u);
  size = taken <= 0 ? 1 : static_cast<size_t>(taken);
  return taken <= 0 ? U'\uFFFD' : u;
}

// The bytes of the character at text[pos] (pos < size).
inline size_t CharacterSize(std::string_view text, size_t pos) {
  if (static_cast<uint8_t>(text[pos]) < 0x80) return 1;
  size_t size;
  CharacterAt(text, pos, size);
  return size;
}

// `u` is a letter of a word: of the dictionary's alphabet or of any other script.
bool IsWordLetter(char32_t u);

// A letter of a word begins at text[pos]; false at the end of the text.
inline bool IsWordLetterAt(std::string_view text, size_t pos) {
  if (pos >= text.size()) return false;
  auto c = static_cast<uint8_t>(text[pos]);
  if (c < 0x80) return dictionary::IsLetter(c);
  size_t size;
  return IsWordLetter(CharacterAt(text, pos, size));
}

// The bytes of the run of word letters at text[from].
inline size_t LetterRunSize(std::string_view text, size_t from = 0) {
  size_t end = from;
  while (IsWordLetterAt(text, end)) end += CharacterSize(text, end);
  return end - from;
}

// Where the last character of a non-empty text begins.
inline size_t LastCharacterStart(std::string_view text) {
  size_t pos = text.size() - 1;
  while (pos > 0 && pos + 4 > text.size() && (static_cast<uint8_t>(text[pos]) & 0xC0) == 0x80)
    --pos;
  return CharacterSize(text, pos) == text.size() - pos ? pos : text.size() - 1;
}

// The bytes of the hyphen that ends `text`, 0 for none: "-", or the HYPHEN (U+2010) and
// SOFT HYPHEN (U+00AD) with which typesetting programs divide a word at a line end.
inline size_t HyphenAtEnd(std::string_view text) {
  if (text.ends_with('-')) return 1;
  if (text.ends_with("\u2010")) return 3;
  return text.ends_with("\u00AD") ? 2 : 0;
}

// The bytes of the first `count` characters of `text` (all of it when it has fewer).
inline size_t SizeOfCharacters(std::string_view text, size_t count) {
  size_t pos = 0;
  for (; count > 0 && pos < text.size(); --count) pos += CharacterSize(text, pos);
  return pos;
}

// The characters of `text`, as the screen and the output widths count them.
inline size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) pos += CharacterSize(text, pos);
  return count;
}

// `text` has fewer than `count` characters.
inline bool ShorterThan(std::string_view text, size_t count) {
  if (text.size() < count) return true;
  size_t pos = 0;
  for (; count > 0 && pos < text.size(); --count) pos += CharacterSize(text, pos);
  return count > 0;
}

// `text` cut to at most `count` characters.
inline std::string CutCharacters(std::string_view text, size_t count) {
  return std::string(text.substr(0, SizeOfCharacters(text, count)));
}

// The first `count` characters of `text` as the dictionary looks them up: one CP437
// byte a character, the character itself where CP437 has it; where it has not, a sign
// as its plain form (’ as ', – as -, „ as ", … as ...), and a letter or anything else as
// a byte that is no letter and is in no key. Plain ASCII is `text` itself.
// The form lives in storage of the thread that is reused: one LookupText at a time.
class LookupText {
 public:
  LookupText(std::string_view text, size_t count);
  LookupText(const LookupText&) = delete;
  LookupText& operator=(const LookupText&) = delete;
  std::string_view form() const { return form_; }
  // The bytes of `text` that the first `length` bytes of the form stand for; npos when
  // they end inside the plain form of one character.
  size_t SourceSize(size_t length) const;

 private:
  std::string_view form_;
  std::vector<size_t>* offsets_ = nullptr;  // for each byte of the form, its character's
                                            // offset; none for plain ASCII
  size_t size_ = 0;                         // the bytes of `text` the form stands for
};

// The text with one CP437 byte a character, a close one or "?" for a character CP437
// lacks: where the screen's rows of 72 characters split a line (SplitForDisplay).
std::string ShownForm(std::string_view text);

// A text of the dictionary (CP437) in the engine's form, and back: every character the
// dictionary has stays itself.
// Plain ASCII, the same in both.
inline bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  return true;
}
inline std::string FromDictionary(std::string_view cp437) {
  return IsAscii(cp437) ? std::string(cp437) : platform::Cp437ToUtf8(cp437);
}
inline std::string ToDictionary(std::string_view utf8) {
  return IsAscii(utf8) ? std::string(utf8)
                       : platform::EncodeFromUtf8(utf8, platform::TextEncoding::Cp437);
}
// Every character of `utf8` is one the dictionary can hold.
bool DictionaryCanHold(std::string_view utf8);

}  // namespace translation
