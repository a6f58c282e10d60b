/*
 * Drives the selection dialog, with and without its direction row, by scripted keys and clicks.
 * Each test queues its script first, then Run plays it against the dialog, and ScriptDone tells
 * whether the script was used up. The outcome is read from the screen, the global masks in
 * dictionary and the translation direction in the settings.
 */
#include "maintenance/selection_dialog.h"

#include <gtest/gtest.h>

#include "dictionary/lookup.h"
#include "harness/session.h"
#include "state/settings.h"
#include "ui/events.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

TEST(SelectionDialog, ScreensOfBothForms) {
  Session s;
  dictionary::SearchMask = "hau*";
  dictionary::TypeMask = "sv";
  s.Check([] { testing_support::ExpectScreen("select_entries"); }).Press(keys::Esc);
  EXPECT_TRUE(s.Run(maintenance::SelectEntriesDialog));
  EXPECT_TRUE(s.ScriptDone());
  s.Type("s").Check([] { testing_support::ExpectScreen("select_entries_direction"); });
  // The first Esc leaves the field opened by "s", the second closes the dialog.
  s.Press(keys::Esc).Press(keys::Esc);
  EXPECT_TRUE(s.Run(maintenance::SelectEntriesWithDirection));
  EXPECT_TRUE(s.ScriptDone());
}

TEST(SelectionDialog, EscInAFieldRestoresItsMaskEscOnTheDialogKeepsTheOthers) {
  Session s;
  dictionary::SearchMask = "alt*";
  s.Type("w").Type("v").Press(keys::Enter);                      // TypeMask v
  s.Type("b").Type("3").Press(keys::Enter);                      // AreaMask 3
  // Ctrl+Y empties the field before "neu*" is typed, so Esc has to bring back a text already
  // deleted.
  s.Type("s").Press(keys::CtrlY).Type("neu*").Press(keys::Esc);  // SearchMask stays
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run(maintenance::SelectEntriesDialog));
  EXPECT_TRUE(s.ScriptDone());
  EXPECT_EQ(dictionary::SearchMask, "alt*");
  EXPECT_EQ(dictionary::TypeMask, "v");
  EXPECT_EQ(dictionary::AreaMask, "3");
  EXPECT_EQ(ui::EventCode, 0);  // flushed
}

TEST(SelectionDialog, ClicksAndTheDirectionRow) {
  Session s;
  ui::MousePresent = true;
  state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
  // The label "Wortarten" (row 11, 0-based 10) and the direction row (0-based 14).
  s.Click(20, 10).Type("a").Press(keys::Enter);
  // The direction starts as English to German; this click turns it round and "r" turns it back, so
  // it ends where it began.
  s.Click(20, 14);
  s.Check([] { EXPECT_EQ(Session::Text(27, 14, 18), "deutsch → englisch"); });
  s.Type("r").Click(40, 16);  // back, then the button
  EXPECT_TRUE(s.Run(maintenance::SelectEntriesWithDirection));
  EXPECT_TRUE(s.ScriptDone());
  EXPECT_EQ(dictionary::TypeMask, "a");
  EXPECT_FALSE(state::GermanToEnglish());
  // The form without the direction row takes no R.
  s.Type("r").Press(keys::Enter);
  EXPECT_TRUE(s.Run(maintenance::SelectEntriesDialog));
  EXPECT_TRUE(s.ScriptDone());
  EXPECT_FALSE(state::GermanToEnglish());
}

}  // namespace
