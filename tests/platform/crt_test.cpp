/*
 * Tests the text window routines by writing through crt and reading the result back from the
 * screen buffer. Coordinates passed to crt count from 1, and the cursor is relative to the window,
 * whereas Row and At count from 0 on the whole screen.
 */
#include "platform/crt.h"

#include <gtest/gtest.h>

#include "platform/reset.h"
#include "platform/screen.h"

namespace {

class Crt : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetProgramState(); }
  std::string Row(int row, int from, int count) {
    return platform::RowText(row).substr(from, count);
  }
};

TEST_F(Crt, WritingIntoTheLastColumnWrapsAtOnce) {
  crt::Window(11, 3, 15, 4);  // 5 columns, 2 rows
  crt::Write("abcde");
  EXPECT_EQ(crt::WhereX(), 1);
  EXPECT_EQ(crt::WhereY(), 2);
  crt::Write("fghij");  // fills the last row and scrolls
  EXPECT_EQ(Row(2, 10, 5), "fghij");
  EXPECT_EQ(Row(3, 10, 5), "     ");
  EXPECT_EQ(crt::WhereY(), 2);
}

TEST_F(Crt, ColoursFormTheAttribute) {
  crt::TextBackground(crt::LightGray);
  crt::TextColor(crt::Red);
  // The background, 7, fills the upper four bits and red, 4, the lower ones: 0x74.
  EXPECT_EQ(crt::TextAttr(), 0x74);
  crt::TextColor(crt::White);
  EXPECT_EQ(crt::TextAttr(), 0x7F);
  crt::Window(1, 1, 80, 25);
  crt::GotoXY(3, 2);
  crt::Write("x");
  EXPECT_EQ(platform::Screen().At(2, 1).attr, 0x7F);
}

TEST_F(Crt, ControlCharactersAndLineEnds) {
  crt::Window(1, 1, 80, 25);
  crt::Write("ab\rc");
  EXPECT_EQ(Row(0, 0, 2), "cb");
  crt::WriteLn();
  // Backspace only moves the cursor back; it is the z that overwrites the y.
  crt::Write("xy\bz");
  EXPECT_EQ(Row(1, 0, 2), "xz");
}

TEST_F(Crt, ClearAndLineOperationsStayInsideTheWindow) {
  crt::Window(1, 1, 80, 25);
  crt::Write(std::string(80 * 3, '#'));
  crt::Window(3, 1, 6, 3);
  crt::TextBackground(crt::Blue);
  crt::ClrScr();
  // Window columns 3 to 6 are indexes 2 to 5, so the characters on both sides survive.
  EXPECT_EQ(Row(0, 0, 8), "##    ##");
  EXPECT_EQ(platform::Screen().At(2, 0).attr, 0x17);
  crt::GotoXY(1, 2);
  crt::Write("line");
  crt::GotoXY(1, 1);
  crt::DelLine();
  EXPECT_EQ(Row(0, 2, 4), "line");
  crt::InsLine();
  EXPECT_EQ(Row(1, 2, 4), "line");
}

}  // namespace
