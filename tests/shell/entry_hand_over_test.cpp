// The word a text translation leaves at a choice for the "Wörterbuch" menu, on its way
// through the shell's commands to "Einträge bearbeiten", and what the entry dialog made of
// it on its way back to "Übersetzung forts.".
#include <gtest/gtest.h>

#include <optional>

#include "harness/session.h"
#include "shell/commands.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/text_translation.h"
#include "translation/translation_fixture.h"
#include "ui/events.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

class EntryHandOver : public ::testing::Test {
 protected:
  // "the house" translated asking for every choice, left at the choice for "house" for
  // the "Wörterbuch" menu, the translation's end handed to the shell as the menu's
  // translation commands hand it.
  void SetUp() override {
    translation_test::Configure({.mode = state::selection::Ask});
    state::Settings.ShowAreaPanel = state::Settings.OfferReverseEntries = false;
    ui::MousePresent = true;
    translation_test::BuildDictionary(s, {"the*0t*der/die/das", "house*0s*Haus/Gebäude"});
    translation_test::WriteSource(s, "text.txt", {"the house"});
    s.Press(keys::Enter).Click(50, 1);
    ASSERT_TRUE(s.Run(
        [] { shell::TakeEntryRequest(translation::TranslateText("text.txt", std::nullopt)); }));
    ASSERT_TRUE(state::TranslationResumable);
  }
  // The entry dialog, started for the word when `offered`, changes its translations.
  void ChangeEntryTo(const char* translations, bool offered) {
    s.Check([offered] {
      EXPECT_EQ(Session::Text(4, 5, 19) == "englisch······house", offered) << Session::Row(5);
    });
    if (!offered) s.Type("house").Press(keys::Enter);
    s.Press(keys::CtrlY).Type(translations).Press(keys::Enter).Press(keys::Enter);
    s.Press(keys::Esc);
    ASSERT_TRUE(s.Run(shell::EditEntriesCommand));
  }
  // The continuation, taking the first translation offered for "house", to its end.
  void Continue(const char* offered) {
    s.Check([offered] { EXPECT_EQ(Session::Text(3, 11, 16), offered); });
    s.Press(keys::Enter).Press(keys::Enter);
    ASSERT_TRUE(s.Run(shell::ContinueTranslationCommand));
    EXPECT_TRUE(s.ScriptDone());
  }
  Session s;
};

TEST_F(EntryHandOver, TheWordGoesToTheDialogAndItsNewTranslationsToTheContinuation) {
  ChangeEntryTo("Heim/Zuhause", true);
  Continue(" Heim  Zuhause  ");
  EXPECT_EQ(translation_test::TranslationText(s), "der Heim");
}

// The dialog takes the word once; an entry changed without the request (the word typed
// again) goes back to no translation, which keeps the translations it stopped with.
TEST_F(EntryHandOver, TheWordIsOfferedOnceAndOnlyItsOwnChangeGoesBack) {
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run(shell::EditEntriesCommand));  // offered, left unchanged
  ChangeEntryTo("Heim/Zuhause", false);
  Continue(" Haus  Gebäude  ");
  EXPECT_EQ(translation_test::TranslationText(s), "der Haus");
}

}  // namespace
