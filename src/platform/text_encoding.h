// platform/text_encoding.h — the encodings of the user's own text files.
//
// Inside the program texts are CP437, but for the editor's plain-text lines, which are
// UTF-8. A file the user gives (a source text, a file opened in the editor, a word-pair
// file) may be UTF-8, Latin-1/Windows-1252 or CP437; the encoding is decided once for the
// whole file, the text is read into the program's form, and what the program gives back
// is written in the encoding the file came in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Latin1 stands for Windows-1252, the superset of ISO 8859-1 that Linux and Windows
// editors write: its bytes 0x80-0x9F are €, typographic quotes, dashes and "…".
enum class TextEncoding { Cp437, Utf8, Latin1 };

// The encoding of a whole file's bytes. Text without bytes above 127 and well-formed
// UTF-8 are Utf8 (a text that is UTF-8 but for a few stray bytes too). Other text is
// Latin1 or Cp437, whichever reading gives letters where the text has words (ä between
// two letters rather than Σ or „); when nothing tells them apart, Latin1.
TextEncoding DetectTextEncoding(std::string_view bytes);

// The same decision over a file read in pieces: Feed every piece in order, then Result.
class TextEncodingDetector {
 public:
  void Feed(std::string_view bytes);
  TextEncoding Result() const;

 private:
  void Weigh(uint8_t previous, uint8_t high, uint8_t next);
  int QuoteWeight(uint8_t previous, uint8_t high, uint8_t next);

  // UTF-8: well-formed multi-byte sequences, malformed bytes, and an unfinished
  // sequence at the end of the last piece.
  int64_t sequences_ = 0;
  int64_t malformed_ = 0;
  std::string unfinished_;
  bool nonAscii_ = false;
  // 8-bit readings: how much each looks like text. A byte above 127 is weighed once
  // its next byte is known, so it waits in pending_.
  int64_t cp437Score_ = 0;
  int64_t latin1Score_ = 0;
  uint8_t last_ = 0;    // the last byte fed, 0 at the start
  uint8_t before_ = 0;  // the byte before pending_, 0 at the start
  int pending_ = -1;    // the last byte fed when it is above 127, otherwise -1
  bool quoteOpen_ = false;  // a Windows-1252 quotation opened in this line and not closed
};

// The text in CP437. A character CP437 lacks is transliterated ("…" → "...", "€" → "EUR",
// "–" → "-", „“ → "", ‚‘ → '', "À" → "A"); one without a transliteration, and a malformed
// UTF-8 byte, becomes "?". A byte-order mark at the start is dropped. *lost, when given,
// is set to whether the result differs from an exact rendering of the text.
std::string DecodeToCp437(std::string_view bytes, TextEncoding encoding, bool* lost = nullptr);

// CP437 text back into `encoding`; CP437 characters that Windows-1252 lacks (box
// drawing, Greek) are transliterated or become "?", and *lost then says so.
std::string EncodeFromCp437(std::string_view cp437, TextEncoding encoding, bool* lost = nullptr);

// The text in UTF-8, every character as it is (the editor's plain-text lines). A
// malformed UTF-8 byte becomes U+FFFD and *lost, when given, is set; the other encodings
// lose nothing.
std::string DecodeToUtf8(std::string_view bytes, TextEncoding encoding, bool* lost = nullptr);

// A letter of any script (é, ř, Greek, Cyrillic, CJK …) or a combining accent, which is
// part of the letter before it: the characters a word is made of.
bool IsWordCharacter(char32_t u);
// A small letter of any script.
bool IsSmallLetter(char32_t u);

// UTF-8 text back into `encoding`. A character the encoding lacks is transliterated as
// EncodeFromCp437 does (or becomes "?"), and *lost, when given, is set.
std::string EncodeFromUtf8(std::string_view utf8, TextEncoding encoding, bool* lost = nullptr);

}  // namespace platform
