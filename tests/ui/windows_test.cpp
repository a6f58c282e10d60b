#include "ui/windows.h"

#include <gtest/gtest.h>

#include "harness/session.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/screen.h"
#include "ui/events.h"

namespace {

using platform::literals::operator""_cp;
using testing_support::Session;
namespace keys = testing_support::keys;

TEST(Windows, FrameTwoRowsHighHasNoSideRows) {
  Session s;
  crt::SetTextAttr(0x70);
  ui::DrawFrame(5, 3, 10, 4);
  EXPECT_EQ(Session::Text(4, 2, 6), "┌────┐");
  EXPECT_EQ(Session::Text(4, 3, 6), "└────┘");
  EXPECT_EQ(crt::WhereY(), 3);  // the cursor went on to the spare row, nothing scrolled
}

TEST(Windows, WindowWithCloseBoxTitleAndShadow) {
  Session s;
  ui::OpenWindow(3, 4, 77, 23, "Wort übersetzen"_cp);
  EXPECT_EQ(Session::Text(2, 3, 5), "╔═[─]");
  EXPECT_EQ(Session::Text(75, 3, 1), "╗");  // the border ends in column x2−1
  EXPECT_EQ(Session::Text(2, 21, 74), "╚" + std::string() + [] {
    std::string line;
    for (int i = 0; i < 72; ++i) line += "═";
    return line;
  }() + "╝");
  // The title " Wort übersetzen " is centred on the border.
  EXPECT_EQ(Session::Text(30, 3, 17), " Wort übersetzen ");
  EXPECT_EQ(Session::Attr(4, 22), 0x00);   // shadow below
  EXPECT_EQ(Session::Attr(77, 10), 0x00);  // shadow right
  EXPECT_EQ(Session::Attr(3, 22), 0x07);   // the cell before the shadow is untouched
  EXPECT_EQ(crt::WindowLeft(), 4);
  EXPECT_EQ(crt::WindowTop(), 5);
  EXPECT_EQ(crt::WindowWidth(), 72);
  EXPECT_EQ(crt::WindowHeight(), 17);
  EXPECT_EQ(crt::TextAttr(), 0x70);
}

TEST(Windows, PlainWindowCoversTheCloseBox) {
  Session s;
  ui::OpenPlainWindow(3, 4, 77, 23, "x");
  EXPECT_EQ(Session::Text(2, 3, 5), "╔════");
}

class ConfirmBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::MousePresent = true;
    crt::TextBackground(crt::Blue);
    crt::ClrScr();
    crt::Write("Unter dem Kasten steht dieser Text.");
    crt::GotoXY(10, 12);
    crt::Write("Zeile zwölf"_cp);
    before = platform::Screen().cells;
  }
  bool Ask() {
    bool answer = false;
    EXPECT_TRUE(s.Run([&] { answer = ui::ConfirmBox("Datei schon vorhanden! Überschreiben?"_cp); }));
    return answer;
  }
  Session s;
  std::array<platform::Cell, 80 * 25> before;
};

TEST_F(ConfirmBoxTest, KeysDecideAndTheScreenUnderItComesBack) {
  struct Case {
    platform::KeyEvent key;
    bool yes;
  };
  for (auto c : std::initializer_list<Case>{{{36, 'J'}, true},
                                            {{36, 'j'}, true},
                                            {keys::Enter, true},
                                            {{49, 'N'}, false},
                                            {{49, 'n'}, false},
                                            {keys::Esc, false}}) {
    s.Press({30, 'a'}).Press(c.key);  // an unrelated key first: ignored
    EXPECT_EQ(Ask(), c.yes) << int(c.key.code) << "/" << int(c.key.ch);
    EXPECT_TRUE(platform::Screen().cells == before);
    EXPECT_FALSE(ui::MouseClicked);
  }
}

TEST_F(ConfirmBoxTest, ShowsTheQuestionAndButtons) {
  // The question has 37 characters: h = 20, the box runs from column 20 to 62.
  s.Check([] {
    EXPECT_EQ(Session::Text(19, 8, 23), "╔══════════════════════");
    EXPECT_EQ(Session::Text(22, 10, 37), "Datei schon vorhanden! Überschreiben?");
    EXPECT_EQ(Session::Text(22, 12, 8), "   Ja   ");
    EXPECT_EQ(Session::Attr(25, 12), 0x24);  // red J on green
    EXPECT_EQ(Session::Attr(26, 12), 0x20);
    EXPECT_EQ(Session::Text(33, 12, 8), "  Nein  ");
    EXPECT_EQ(Session::Attr(35, 12), 0x4C);  // light red N on red
  });
  s.Press(keys::Esc);
  EXPECT_FALSE(Ask());
}

TEST_F(ConfirmBoxTest, ClicksOnTheButtonsDecideClicksElsewhereAreIgnored) {
  // h = 20: yes button at columns 22–29, no button at 33–40 of row 12.
  s.Click(30, 12).Click(21, 12).Click(22, 11).Click(29, 12);
  EXPECT_TRUE(Ask());
  s.Click(40, 12);
  EXPECT_FALSE(Ask());
  EXPECT_TRUE(platform::Screen().cells == before);
}

}  // namespace
