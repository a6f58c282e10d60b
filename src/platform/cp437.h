// platform/cp437.h — code page 437, the character set of every text inside the program.
//
// The program keeps all text as CP437 bytes; these functions translate at the edges:
// the terminal (glyphs), file names on disk and foreign text files (UTF-8).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The case pairs of the whole program: a–z with A–Z and ä, ö, ü (0x84, 0x94, 0x81) with
// Ä, Ö, Ü (0x8E, 0x99, 0x9A). Every other byte, ß included, has no partner and stays.
constexpr uint8_t UpperLetter(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - ('a' - 'A'));
  if (c == 0x84) return 0x8E;  // ä
  if (c == 0x94) return 0x99;  // ö
  if (c == 0x81) return 0x9A;  // ü
  return c;
}

constexpr uint8_t LowerLetter(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c + ('a' - 'A'));
  if (c == 0x8E) return 0x84;  // Ä
  if (c == 0x99) return 0x94;  // Ö
  if (c == 0x9A) return 0x81;  // Ü
  return c;
}

// The glyph the PC screen shows for a CP437 byte (control codes show as symbols,
// 0 as a blank).
char32_t Cp437Glyph(uint8_t c);

// The CP437 byte whose screen glyph is `glyph` (the inverse of Cp437Glyph; a blank is
// byte 32): -1 when no byte shows it.
int Cp437OfGlyph(char32_t glyph);

// The CP437 byte of a Unicode character: the exact counterpart, or -1 when CP437 lacks it.
// Control characters and ASCII map to themselves.
int UnicodeToCp437(char32_t u);

// As UnicodeToCp437, but a character CP437 lacks is mapped to a close one (’ to ', é to é
// when present, À to A, – to -); -1 when nothing is close enough.
int NearestCp437(char32_t u);

// Text conversion. Bytes below 128 stay as they are; other CP437 bytes become their
// Unicode characters.
std::string Cp437ToUtf8(std::string_view text);

// UTF-8 to CP437 with NearestCp437; a character without a close counterpart, and a
// malformed sequence, becomes `replacement` (dropped when it is 0).
std::string Utf8ToCp437(std::string_view text, char replacement = '?');

// UTF-8 to CP437 when every character has its exact counterpart from the blank on (what a
// text typed in UTF-8 reads as where CP437 is wanted); false, and `out` unfinished, when
// one has none.
bool Utf8ToCp437Exactly(std::string_view text, std::string& out);

// UTF-8 to CP437 character by character without look-alikes: a character CP437 has
// becomes its byte, a letter it lacks (platform::IsWordCharacter) `letterStandIn`, any
// other character it lacks (and a malformed byte) `otherStandIn`; *lacking, when given,
// is set to the first character CP437 lacks, 0 when there is none.
std::string Utf8ToCp437Marking(std::string_view text, char letterStandIn, char otherStandIn,
                               char32_t* lacking = nullptr);

// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Decodes one UTF-8 sequence from text[pos...]; returns the number of bytes taken (0 when
// the sequence is incomplete, -1 when it is malformed) and the character in `out`.
int DecodeUtf8(std::string_view text, size_t pos, char32_t& out);

void AppendUtf8(std::string& out, char32_t u);

// The characters of UTF-8 text as TakeUtf8 takes them: one for each well-formed sequence
// and for each byte that is none.
size_t CountUtf8(std::string_view text);

// The character at text[pos] (precondition: pos < size), pos moved behind it; a malformed
// or unfinished sequence gives U+FFFD for its first byte.
char32_t TakeUtf8(std::string_view text, size_t& pos);

}  // namespace platform
