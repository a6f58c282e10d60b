#include "platform/terminal/palette.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/terminal/ascii_glyphs.h"

namespace {

using platform::terminal::ColourPair;
using platform::terminal::ColoursOf;
using platform::terminal::TerminalColours;

TEST(Palette, PcColoursBecomeAnsiColours) {
  struct Case {
    uint8_t attr;
    bool sixteen;
    TerminalColours colours;
  };
  for (Case c : {Case{0x07, true, {7, 0, false}},     // light grey on black
                 Case{0x1F, true, {15, 4, false}},    // white on blue
                 Case{0x1F, false, {7, 4, true}},     // the same with eight colours
                 Case{0x2F, true, {15, 2, false}},    // white on green
                 Case{0x4E, true, {11, 1, false}},    // yellow on red
                 Case{0x36, true, {3, 6, false}},     // brown on cyan
                 Case{0x70, true, {0, 7, false}},     // black on light grey
                 Case{0xF5, true, {5, 7, false}}}) {  // the blink bit is ignored
    EXPECT_EQ(ColoursOf(c.attr, c.sixteen), c.colours) << std::hex << int(c.attr);
  }
}

TEST(Palette, EveryCombinationHasAPairOfItsOwn) {
  struct Case {
    int foregrounds, pairs;
  };
  for (Case c : {Case{16, 256}, Case{8, 256}, Case{8, 64}}) {
    std::set<int> used;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < c.foregrounds; ++fg) {
        int pair = ColourPair({fg, bg, false}, c.foregrounds, c.pairs);
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, c.pairs);
        used.insert(pair);
      }
    }
    EXPECT_EQ(used.size(), static_cast<size_t>(c.foregrounds * 8)) << c.pairs << " pairs";
    // Pair 0 shows the terminal's defaults: only light grey on black may use it.
    int defaultPair = ColourPair({7, 0, false}, c.foregrounds, c.pairs);
    EXPECT_EQ(used.count(0), defaultPair == 0 ? 1u : 0u);
  }
}

TEST(AsciiGlyphs, EveryByteShowsAsAPrintableCharacter) {
  for (int c = 0; c < 256; ++c) {
    char glyph = platform::terminal::AsciiGlyph(static_cast<uint8_t>(c));
    EXPECT_TRUE(glyph >= 32 && glyph < 127) << c;
  }
  EXPECT_EQ(platform::terminal::AsciiGlyph(0xC9), '+');  // ╔
  EXPECT_EQ(platform::terminal::AsciiGlyph(0xCD), '=');  // ═
  EXPECT_EQ(platform::terminal::AsciiGlyph(0x84), 'a');  // ä
}

}  // namespace
