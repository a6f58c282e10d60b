#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace {

// The program's own CP437 texts and the user's UTF-8 text land in the same cells: each
// cell holds the character shown, one character a cell.
TEST(Screen, CellsHoldTheCharactersShown) {
  platform::ResetScreen();
  platform::PutText("\xC9\x84\x1A", 4, 0, 0, 0x1F);  // ╔ ä → from CP437
  platform::PutUtf8Text("€„ä“中\xFF", 7, 10, 0, 0x07);
  platform::PutCell(30, 0, 0xDB, 0x07);             // █
  platform::PutChar(31, 0, U'\u0141', 0x70);        // Ł
  EXPECT_EQ(platform::CellsUtf8(0, 0, 4), "╔ä→ ");
  EXPECT_EQ(platform::CellsUtf8(10, 0, 7), "€„ä“中\uFFFD ");  // a malformed byte shows as U+FFFD
  EXPECT_EQ(platform::CellsUtf8(30, 0, 2), "█Ł");
  EXPECT_EQ(platform::Screen().At(31, 0), (platform::Cell{U'\u0141', 0x70}));
  // Row text in CP437 keeps what CP437 has; a character it lacks is '?'.
  EXPECT_EQ(platform::RowText(0).substr(0, 16), "\xC9\x84\x1A       ??\x84???");
}

// Text that runs past the right edge continues on the next row, and stops at the end.
TEST(Screen, Utf8TextRunsOnLikeCp437Text) {
  platform::ResetScreen();
  platform::PutUtf8Text("—ab", 3, 79, 0, 0x07);
  EXPECT_EQ(platform::CellsUtf8(79, 0, 1), "—");
  EXPECT_EQ(platform::CellsUtf8(0, 1, 2), "ab");
  platform::PutUtf8Text("xyz", 3, 79, 24, 0x07);
  EXPECT_EQ(platform::CellsUtf8(79, 24, 1), "x");
}

// Every typed character reaches the program as Unicode: CP437 ones through their byte,
// the others through the event's text; control keys type none.
TEST(Keys, TypedCharacterIsTheUnicodeOfEveryTypedKey) {
  struct Case {
    platform::KeyEvent key;
    char32_t typed;
  };
  for (Case c : {Case{platform::TypedText(U'a'), U'a'},
                 Case{platform::TypedText(U'\u00E4'), U'\u00E4'},  // ä, CP437 0x84
                 Case{platform::TypedText(U'\u20AC'), U'\u20AC'},  // €, not in CP437
                 Case{platform::TypedText(U'\u1E9E'), U'\u1E9E'},  // ẞ
                 Case{platform::TypedKey(0xE1), U'\u00DF'},        // ß
                 Case{platform::TypedKey(13), 0},                  // Enter
                 Case{platform::TypedKey(8), 0},                   // Backspace
                 Case{platform::KeyEvent{platform::key::F2, 0}, 0}}) {
    EXPECT_EQ(platform::TypedCharacter(c.key), c.typed) << int(c.key.code) << "/" << int(c.key.ch);
  }
  EXPECT_EQ(platform::TypedText(U'\u00E4'), (platform::KeyEvent{platform::key::AUml, 0x84}));
  EXPECT_EQ(platform::TypedText(U'\u20AC'), (platform::KeyEvent{0, 0, U'\u20AC'}));
}

}  // namespace
