// The option dialogs as the menus open them, and their settings after a restart.
#include <gtest/gtest.h>

#include "harness/session.h"
#include "shell/menus.h"
#include "shell/program.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/events.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

// PC scan code 24 with its letter; pressed while a menu is open, it brings up that menu's option
// dialog.
constexpr platform::KeyEvent kOptionen{24, 'o'};

TEST(OptionsFromTheMenus, EachDialogLooksAsDesigned) {
  Session s;
  state::ProgramDirectory = "C:\\";
  ui::MousePresent = true;
  struct Case {
    const char* golden;
    void (*menu)();
    uint8_t code;
  };
  // The keys and checks are queued here and play back inside Run, so each script must be complete
  // before its menu is called. One Session serves all three menus; ScriptDone tells whether a key
  // was left over that would reach the next menu.
  for (auto c : std::initializer_list<Case>{{"options_program", shell::FileMenu, 32},
                                            {"options_translation", shell::TranslateMenu, 26},
                                            {"options_dictionary", shell::DictionaryMenu, 17}}) {
    s.Press(kOptionen).Check([&] { testing_support::ExpectScreen(c.golden); }, c.golden);
    s.Press(keys::Esc);  // the dialog; the menu stays open
    s.Check([] { EXPECT_EQ(Session::Text(16, 15, 8), std::string(8, ' ')); }, "closed");
    s.Press(keys::Esc);
    EXPECT_TRUE(s.Run([&] {
      ui::EventCode = c.code;
      c.menu();
    }));
    EXPECT_TRUE(s.ScriptDone()) << c.golden;
  }
}

TEST(OptionsFromTheMenus, TheModeChosenInTheDialogIsShownByTheMenuAndKeptForTheNextStart) {
  Session s;
  s.Press(keys::Esc);   // leaves the start screen
  s.Press({26, 0x81});  // ü: "Übersetzen"
  // The letter picks "alle" in the dialog and Enter accepts it, which returns to the still open
  // menu.
  s.Press(kOptionen).Type("a").Press(keys::Enter);
  s.Check([] { EXPECT_EQ(Session::Text(20, 6, 20), " Auswahl: alle      "); }, "menu");
  s.Press(keys::Esc).Press(keys::Esc);  // the menu, then the program
  EXPECT_TRUE(s.Run([] { shell::RunProgram(); }));
  EXPECT_NE(s.Dir().Read("varomik.cfg").find("alle "), std::string::npos);

  // Overwrites the value in memory, so the second run can show "alle" only if it reads it back
  // from varomik.cfg.
  state::Settings.SelectionMode = "erste";
  s.Press(keys::Esc).Press({26, 0x81});
  s.Check([] { EXPECT_EQ(Session::Text(20, 6, 20), " Auswahl: alle      "); }, "restarted");
  s.Press(keys::Esc).Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { shell::RunProgram(); }));
  EXPECT_TRUE(s.ScriptDone());
}

}  // namespace
