/*
 * Checks the detection of a text's encoding and the conversions between CP437, UTF-8 and the
 * Latin-1 family, where Latin1 also covers the Windows-1252 signs at 0x80 to 0x9F. One German
 * paragraph, held as UTF-8, is turned into CP437 and from there into the other forms, so the
 * detection tests rely on the converters too. Tables of short byte strings add the ambiguous cases
 * and the replacements for characters CP437 lacks.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/cp437.h"

namespace {

using platform::TextEncoding;

// Lets a failed comparison print an encoding's name instead of a bare number.
const char* Name(TextEncoding e) {
  switch (e) {
    case TextEncoding::Cp437: return "Cp437";
    case TextEncoding::Utf8: return "Utf8";
    case TextEncoding::Latin1: return "Latin1";
  }
  return "?";
}

// A German paragraph with the letters and signs that tell the encodings apart.
const char* kGerman =
    "Die mächtige Größe der Übersetzung hängt vom Wörterbuch ab. Äpfel, Öl und "
    "Übermut kosten 25 Minuten. Schöne Grüße aus Köln!";

// The same byte can point either way, so its neighbours decide: 0x84 is ä in CP437 and an opening
// quote in Windows-1252. Between letters, as in m?chtiger, it counts for CP437; before a word, as
// in ?gut?, for Latin1. Pure ASCII and empty input give Utf8.
TEST(TextEncoding, DetectsEachEncodingOfTheSameText) {
  std::string utf8 = kGerman;
  std::string cp437 = platform::Utf8ToCp437(utf8);
  std::string latin1 = platform::EncodeFromCp437(cp437, TextEncoding::Latin1);
  std::string windows1252 = "Er sagte \x84Haus\x93 \x96 das kostet 5 \x80\x85";
  struct Case {
    std::string bytes;
    TextEncoding expected;
    const char* what;
  };
  // Some literals are split after an escape because a following hex digit, such as the c of
  // "chtiger", would be read as part of it.
  for (const auto& c : std::vector<Case>{
           {"plain ASCII text", TextEncoding::Utf8, "ASCII"},
           {"", TextEncoding::Utf8, "empty"},
           {utf8, TextEncoding::Utf8, "UTF-8"},
           {cp437, TextEncoding::Cp437, "CP437"},
           {latin1, TextEncoding::Latin1, "Latin-1"},
           {windows1252, TextEncoding::Latin1, "Windows-1252 quotes, dash, euro, ellipsis"},
           {"m\xE4" "chtiger", TextEncoding::Latin1, "one Latin-1 umlaut"},
           {"m\x84" "chtiger", TextEncoding::Cp437, "one CP437 umlaut"},
           {"\xC9\xCD\xCD\xCD\xBB\r\n\xBA Men\x81 \xBA\r\n\xC8\xCD\xCD\xCD\xBC",
            TextEncoding::Cp437, "CP437 frame"},
           {utf8 + "\xFF" + utf8, TextEncoding::Utf8, "UTF-8 with one stray byte"},
           {"Das Haus ist \x84gut\x93.", TextEncoding::Latin1, "„…“ around a word, no umlaut"},
           {"Das ist \x94lig \xab.", TextEncoding::Cp437, "CP437 ö beginning a word, ½"},
           {"caf\x82", TextEncoding::Cp437, "CP437 é ending a word"},
           {"don\x92t", TextEncoding::Latin1, "an apostrophe between letters"},
       }) {
    EXPECT_EQ(Name(platform::DetectTextEncoding(c.bytes)), std::string(Name(c.expected)))
        << c.what;
  }
}

// Pieces of at most five bytes often cut a two-byte umlaut in half, so the detector has to carry
// its state from one Feed to the next. The last text ends in a lone lead byte, which stays
// incomplete until Result.
TEST(TextEncoding, DetectionInPiecesEqualsDetectionOfTheWhole) {
  std::string utf8 = kGerman;
  std::string cp437 = platform::Utf8ToCp437(utf8);
  std::string latin1 = platform::EncodeFromCp437(cp437, TextEncoding::Latin1);
  std::mt19937 random(7);
  for (const std::string& text : {utf8, cp437, latin1, utf8 + "\xE4"}) {
    TextEncoding whole = platform::DetectTextEncoding(text);
    for (int round = 0; round < 200; ++round) {
      platform::TextEncodingDetector detector;
      size_t pos = 0;
      while (pos < text.size()) {
        // Zero is a possible length, so empty pieces are fed too; substr shortens the last piece
        // when n reaches past the end.
        size_t n = std::uniform_int_distribution<size_t>(0, 5)(random);
        detector.Feed(std::string_view(text).substr(pos, n));
        pos += n;
      }
      ASSERT_EQ(Name(detector.Result()), std::string(Name(whole))) << text;
    }
  }
}

TEST(TextEncoding, DecodingTransliteratesWhatCp437Lacks) {
  struct Case {
    std::string bytes;
    TextEncoding from;
    std::string cp437;
    bool lost;
  };
  for (const auto& c : std::vector<Case>{
           {"Größe", TextEncoding::Utf8, "Gr\x94\xE1" "e", false},
           {"wait…", TextEncoding::Utf8, "wait...", true},
           {"5 €", TextEncoding::Utf8, "5 EUR", true},
           {"a – b — c", TextEncoding::Utf8, "a - b - c", true},
           {"„Haus“ ‚x‘ it’s", TextEncoding::Utf8, "\"Haus\" 'x' it's", true},
           {"漢x", TextEncoding::Utf8, "?x", true},
           {"⟨https://x.org⟩ Àß", TextEncoding::Utf8, "<https://x.org> A\xE1", true},
           {"ok\xFF", TextEncoding::Utf8, "ok?", true},
           {"\xEF\xBB\xBFok", TextEncoding::Utf8, "ok", false},
           {"Gr\xF6\xDF" "e", TextEncoding::Latin1, "Gr\x94\xE1" "e", false},
           {"\x84Haus\x93 \x80 \x85", TextEncoding::Latin1, "\"Haus\" EUR ...", true},
           {"\x81", TextEncoding::Latin1, "?", true},  // undefined in Windows-1252
           {"Gr\x94\xE1" "e \xC9", TextEncoding::Cp437, "Gr\x94\xE1" "e \xC9", false},
       }) {
    // Starts as the opposite of the expected value, so a call that leaves the flag untouched
    // fails.
    bool lost = !c.lost;
    EXPECT_EQ(platform::DecodeToCp437(c.bytes, c.from, &lost), c.cp437) << c.bytes;
    EXPECT_EQ(lost, c.lost) << c.bytes;
  }
}

TEST(TextEncoding, EncodingGivesBackTheTextInItsEncoding) {
  std::string cp437 = platform::Utf8ToCp437(kGerman);
  for (TextEncoding e : {TextEncoding::Cp437, TextEncoding::Utf8, TextEncoding::Latin1}) {
    // Starts true, so the encoder itself must clear it.
    bool lost = true;
    std::string bytes = platform::EncodeFromCp437(cp437, e, &lost);
    EXPECT_FALSE(lost) << Name(e);
    EXPECT_EQ(platform::DecodeToCp437(bytes, e), cp437) << Name(e);
    EXPECT_EQ(Name(platform::DetectTextEncoding(bytes)), std::string(Name(e)));
  }
  EXPECT_EQ(platform::EncodeFromCp437(cp437, TextEncoding::Utf8), kGerman);

  bool lost = false;
  EXPECT_EQ(platform::EncodeFromCp437("a\xC9" "b", TextEncoding::Latin1, &lost), "a?b");
  EXPECT_TRUE(lost);  // box drawing has no Windows-1252 form
}

}  // namespace
