#include "shell/menus.h"

#include <gtest/gtest.h>

#include "harness/session.h"
#include "shell/menu_bar.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/events.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

// Opens menu k as the bar does and returns the code it leaves for the bar.
uint8_t Open(Session& s, void (*menu)(), uint8_t code) {
  // EventCode works in both directions: the menu finds its own code there and replaces it with the
  // one for the bar. All input must be queued before the call, and ScriptDone afterwards catches a
  // menu that closed before using it up.
  uint8_t result = 0;
  EXPECT_TRUE(s.Run([&] {
    ui::EventCode = code;
    menu();
    result = ui::EventCode;
  }));
  EXPECT_TRUE(s.ScriptDone());
  return result;
}

// The help line at the bottom: 77 cells of row 24 from column 2.
std::string Status() { return Session::Text(2, 24, 77); }

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::MousePresent = true;
    // "Übersetzen" shows this mode in one of its labels, so it must be fixed for the screen
    // comparison and for the test that cycles through the modes.
    state::Settings.SelectionMode = state::selection::First;
  }
  Session s;
};

TEST_F(Menus, EachMenuLooksAsDesigned) {
  struct Case {
    const char* golden;
    void (*menu)();
    uint8_t code;
  };
  for (auto c : std::initializer_list<Case>{{"menu_datei", shell::FileMenu, 32},
                                            {"menu_uebersetzen", shell::TranslateMenu, 26},
                                            {"menu_woerterbuch", shell::DictionaryMenu, 17}}) {
    // The check runs while the menu waits for input, so the screen is compared with the menu open;
    // the Esc after it then closes it.
    s.Check([&] { testing_support::ExpectScreen(c.golden); }).Press(keys::Esc);
    EXPECT_EQ(Open(s, c.menu, c.code), 0) << c.golden;
  }
  s.Press({30, 'a'});  // "Wörterbuch anlegen" beside its parent
  s.Check([] { testing_support::ExpectScreen("menu_woerterbuch_anlegen"); });
  // The first Esc closes the submenu, the second its parent.
  s.Press(keys::Esc).Press(keys::Esc);
  Open(s, shell::DictionaryMenu, 17);
  s.Press({47, 'v'});  // "Vokabeltrainer" from "Übersetzen"
  s.Check([] { testing_support::ExpectScreen("menu_vokabeltrainer"); });
  s.Press(keys::Esc).Press(keys::Esc);
  Open(s, shell::TranslateMenu, 26);
}

TEST_F(Menus, UpAndDownWrapAroundAndTheHelpTextFollows) {
  // Entries count from 1, so Up from the first wraps to 7, the last, and Down from there returns
  // to 1.
  s.Press(keys::Up);
  s.Check([] {
    EXPECT_EQ(shell::MenuSelection[0], 7);
    EXPECT_EQ(Status().substr(0, 20), "Optionen einstellen ");
    EXPECT_EQ(Session::Attr(1, 9), 0x20);  // " Optionen" on green
  });
  s.Press(keys::Down);
  s.Check([] {
    EXPECT_EQ(shell::MenuSelection[0], 1);
    EXPECT_EQ(Status().substr(0, 51), "Erstellen bzw. Bearbeiten einer Textdatei im Editor");
  });
  s.Press(keys::Down).Press(keys::Esc);
  EXPECT_EQ(Open(s, shell::FileMenu, 32), 0);
  EXPECT_EQ(shell::MenuSelection[0], 2);  // remembered for the next opening
  // Entry n is drawn in row n + 2, so the remembered entry 2 is in row 4.
  s.Check([] { EXPECT_EQ(Session::Attr(1, 4), 0x28); }).Press(keys::Esc);  // dark grey on green
  Open(s, shell::FileMenu, 32);
}

TEST_F(Menus, LeftAndRightOpenTheNeighbours) {
  struct Case {
    void (*menu)();
    uint8_t code;
    uint8_t left, right;
  };
  // The codes form a ring of 32, 26, 17 and 45: Left of "Datei" and Right of "Wörterbuch" both
  // lead to "Ende".
  for (auto c : std::initializer_list<Case>{{shell::FileMenu, 32, 45, 26},
                                            {shell::TranslateMenu, 26, 32, 17},
                                            {shell::DictionaryMenu, 17, 26, 45}}) {
    s.Press(keys::Left);
    EXPECT_EQ(Open(s, c.menu, c.code), c.left);
    s.Press(keys::Right);
    EXPECT_EQ(Open(s, c.menu, c.code), c.right);
  }
}

TEST_F(Menus, ALetterChoosesItsEntryAltLetterLeavesForTheOtherMenu) {
  s.Alt('w');  // Alt+W in "Übersetzen": the "Wörterbuch" menu
  EXPECT_EQ(Open(s, shell::TranslateMenu, 26), 17);
  s.Alt('d');  // Alt+D in "Wörterbuch": the "Datei" menu
  EXPECT_EQ(Open(s, shell::DictionaryMenu, 17), 32);
  s.Alt('t').Press(keys::Esc);  // Alt+T is no hot letter and no exit: ignored
  EXPECT_EQ(Open(s, shell::TranslateMenu, 26), 0);
  EXPECT_EQ(shell::MenuSelection[1], 1);
  s.Type("r");  // R in "Wörterbuch": "Richtung", the menu stays open
  s.Check([] { EXPECT_EQ(shell::MenuSelection[2], 8); }).Press(keys::Esc);
  Open(s, shell::DictionaryMenu, 17);
}

// A menu's own bar letter, typed again inside it, does nothing: "D D" opens "Datei" and
// prints nothing; "Übersetzung drucken" has its own letter R.
TEST_F(Menus, AMenusOwnLetterDoesNothingInsideIt) {
  state::TranslationExists = true;
  struct Case {
    void (*menu)();
    uint8_t code;
    platform::KeyEvent own;
  };
  for (auto c : std::initializer_list<Case>{
           {shell::FileMenu, 32, {32, 'd'}},
           {shell::TranslateMenu, 26, {26, 0x81}},  // ü in CP437
           {shell::DictionaryMenu, 17, {17, 'w'}}}) {
    s.Press(c.own).Check([] {
      EXPECT_EQ(shell::MenuSelection[0], 1);
      EXPECT_EQ(shell::MenuSelection[1], 1);
      EXPECT_EQ(shell::MenuSelection[2], 1);
    });
    s.Press(keys::Esc);
    EXPECT_EQ(Open(s, c.menu, c.code), 0) << int{c.code};
  }
  s.Check([] {
    EXPECT_EQ(Session::Text(15, 6, 1), "r");
    EXPECT_EQ(Session::Attr(15, 6), 0x74);  // red on light grey: the entry's letter
  }).Press(keys::Esc);
  Open(s, shell::FileMenu, 32);
}

TEST_F(Menus, ADisabledEntryRunsNothingAndClosesTheMenu) {
  state::TranslationExists = false;
  s.Type("b");
  // No Esc is queued, so the menu must close by itself. The highlight still moves to the chosen
  // entry.
  EXPECT_EQ(Open(s, shell::FileMenu, 32), 0);
  EXPECT_EQ(shell::MenuSelection[0], 2);
  state::TranslationResumable = false;
  s.Type("f");
  EXPECT_EQ(Open(s, shell::TranslateMenu, 26), 0);
}

TEST_F(Menus, SelectionModeCyclesAndItsLabelKeeps20Characters) {
  // Three choices go once around the modes: the first leads from "erste" to "alle", the other two
  // back to "erste". The label is padded to 20 cells from column 20, which keeps the frame in
  // column 40 in its place.
  s.Type("a");
  s.Check([] {
    EXPECT_EQ(Session::Text(20, 6, 20), " Auswahl: alle      ");
    EXPECT_EQ(Session::Text(40, 6, 1), "│");
  });
  s.Type("a").Type("a");
  s.Check([] { EXPECT_EQ(Session::Text(20, 6, 20), " Auswahl: erste     "); });
  s.Press(keys::Esc);
  Open(s, shell::TranslateMenu, 26);
  EXPECT_EQ(state::Settings.SelectionMode, state::selection::First);
}

TEST_F(Menus, DirectionTogglesAndTheMenuStaysOpen) {
  state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
  // The width counts screen cells, not bytes: the arrow is one of the 21 cells but takes three
  // bytes in UTF-8.
  s.Check([] { EXPECT_EQ(Session::Text(40, 10, 21), " Richtung: deu.→eng. "); });
  s.Type("r");
  s.Check([] { EXPECT_EQ(Session::Text(40, 10, 21), " Richtung: eng.→deu. "); });
  s.Press(keys::Esc);
  Open(s, shell::DictionaryMenu, 17);
  EXPECT_EQ(state::Settings.TranslationDirection, state::Direction::EnglishToGerman);
}

TEST_F(Menus, ClicksChooseEntriesAndSwitchMenusOtherClicksAreIgnored) {
  // Row 1 is the menu bar. The two ignored clicks must leave the menu open, since the third is
  // what ends it with the code of the menu clicked.
  s.Click(10, 1);   // its own title: ignored
  s.Click(60, 15);  // the work area: ignored
  s.Click(30, 1);   // "Übersetzen"
  EXPECT_EQ(Open(s, shell::FileMenu, 32), 26);
  EXPECT_EQ(ui::EventChar, 0);
  // Row 6 holds the label of the selection mode, so this click does the same as typing its letter,
  // and the menu stays open for the next one.
  s.Click(25, 6);   // "Auswahl" by click
  s.Check([] { EXPECT_EQ(state::Settings.SelectionMode, state::selection::All); });
  s.Click(70, 1);   // "Ende"
  EXPECT_EQ(Open(s, shell::TranslateMenu, 26), 45);
}

TEST_F(Menus, ASubmenuClosesOnAClickOutsideAndReturnsToItsParent) {
  s.Type("v");
  s.Check([] { EXPECT_EQ(Session::Text(41, 6, 20), "┌──────────────────┐"); });
  s.Click(5, 20);  // outside: the submenu closes, the parent is redrawn and stays
  // The submenu's top edge was in these 20 cells of row 6. Blanks there show that its area was
  // cleared, while the second check finds the parent's frame still drawn.
  s.Check([] {
    EXPECT_EQ(Session::Text(41, 6, 20), std::string(20, ' '));
    EXPECT_EQ(Session::Text(19, 2, 22), "┌────────────────────┐");
  });
  s.Type("v").Press(keys::Up);  // submenu highlight wraps
  s.Check([] {
    // Submenus keep their highlight in slots of their own; this one uses slot 4.
    EXPECT_EQ(shell::MenuSelection[4], 4);
    EXPECT_EQ(Session::Text(2, 24, 46), "Stammformen der unregelmäßige Verben trainiern");
  });
  s.Press(keys::Esc).Press(keys::Esc);
  EXPECT_EQ(Open(s, shell::TranslateMenu, 26), 0);
}

TEST_F(Menus, TheFileManagersMenusReturnAfterOnePass) {
  state::FileManagerActive = true;
  s.Type("a");  // a new label only redraws the menu
  s.Type("o").Press(keys::Esc);  // a command, the options dialog: straight back
  EXPECT_EQ(Open(s, shell::TranslateMenu, 26), 0);
  // These keys are for the file menu run below: Down moves the highlight from the 4 set next to 5,
  // and Esc closes the menu.
  s.Press(keys::Down).Press(keys::Esc);
  shell::MenuSelection[0] = 4;
  // 99 is none of the codes expected here, so it would show up if the run ended before the
  // assignment.
  uint8_t result = 99;
  s.Run([&] {
    shell::FileManagerFileMenu();
    result = ui::EventCode;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(shell::MenuSelection[0], 5);
  s.Press(keys::Right);
  s.Run([&] {
    shell::FileManagerFileMenu();
    result = ui::EventCode;
  });
  EXPECT_EQ(result, 26);
}

}  // namespace
