/*
 * Checks the conversion of text between UTF-8 and CP437, and of single CP437 bytes to and from the
 * glyphs the screen shows for them. Text may lose what CP437 lacks, falling back to a near
 * character or a replacement, while the glyph mapping must be reversible for bytes 1 to 255.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, GermanLettersRoundTrip) {
  std::string cp = "\x84\x94\x81\x8E\x99\x9A\xE1";  // äöüÄÖÜß
  EXPECT_EQ(platform::Cp437ToUtf8(cp), "äöüÄÖÜß");
  EXPECT_EQ(platform::Utf8ToCp437("äöüÄÖÜß"), cp);
}

TEST(Cp437, ForeignCharactersBecomeTheNearestOrTheReplacement) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  for (auto c : std::initializer_list<Case>{
           {"it’s", "it's"},            // typographic apostrophe
           {"„Haus“", "\"Haus\""},      // German quotes
           {"Ångström", "\x8Fngstr\x94m"},
           {"ãõ", "ao"},                // no tilde letters in CP437
           {"wait…", "wait..."},
           {"漢x", "?x"},
           {"\xFFok", "?ok"}}) {         // malformed UTF-8
    EXPECT_EQ(platform::Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
  }
  // With 0 as the replacement, a character CP437 lacks is dropped, so only the x stays.
  EXPECT_EQ(platform::Utf8ToCp437("漢x", 0), "x");
}

TEST(Cp437, ScreenGlyphsOfControlCodesAndBoxDrawing) {
  EXPECT_EQ(platform::Cp437Glyph(26), U'\u2192');   // →
  EXPECT_EQ(platform::Cp437Glyph(0xC9), U'\u2554');  // ╔
  EXPECT_EQ(platform::Cp437Glyph(0xFB), U'\u221A');  // √
  EXPECT_EQ(platform::Cp437Glyph(0), U' ');
}

TEST(Cp437, EveryScreenGlyphLeadsBackToItsByte) {
  for (int c = 1; c < 256; ++c)
    EXPECT_EQ(platform::Cp437OfGlyph(platform::Cp437Glyph(static_cast<uint8_t>(c))), c) << c;
  EXPECT_EQ(platform::Cp437OfGlyph(U' '), ' ');  // a blank is byte 32, not 0
  // The result -1 lies outside the byte range, so a missing glyph can't pass for a byte.
  EXPECT_EQ(platform::Cp437OfGlyph(U'\u20AC'), -1);
  EXPECT_EQ(platform::Cp437OfGlyph(U'\u4E2D'), -1);
}

TEST(Cp437, ValidUtf8) {
  EXPECT_TRUE(platform::IsValidUtf8("Häuser"));
  // 0x84 is a UTF-8 continuation byte, invalid after an H, which opens no sequence.
  EXPECT_FALSE(platform::IsValidUtf8("H\x84user"));  // a CP437 ä
  EXPECT_FALSE(platform::IsValidUtf8("\xC3"));       // cut sequence
}

}  // namespace
