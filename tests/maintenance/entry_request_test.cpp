// The entry dialog asked for by a text translation: the word at which the user left the
// choice for the "Wörterbuch" menu, changed there, and offered with its new translations
// when the translation goes on.
#include <gtest/gtest.h>

#include "maintenance/entries/entry_dialog.h"
#include "maintenance/maintenance_fixture.h"
#include "translation/text_translation.h"
#include "ui/events.h"

namespace {

using namespace maintenance_test;
using translation_test::TranslationText;

// A translation asking for every choice, left at the choice for "house" for the
// "Wörterbuch" menu.
class EntryRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    translation_test::Configure({.mode = state::selection::Ask});
    state::Settings.ShowAreaPanel = state::Settings.OfferReverseEntries = false;
    ui::MousePresent = true;
    BuildDictionaries(s, {"the*0t*der/die/das", "house*0s*Haus/Gebäude"}, {});
    translation_test::WriteSource(s, "text.txt", {"the house"});
    s.Press(keys::Enter).Click(50, 1);  // "der", then the "Wörterbuch" title at "house"
    ASSERT_TRUE(s.Run([this] { request = translation::TranslateText("text.txt", std::nullopt); }));
  }
  // The dialog for the requested word, with the keys queued so far.
  void EditEntries() {
    ASSERT_TRUE(s.Run([this] { changed = maintenance::EditEntries(request); }));
  }
  Session s;
  std::optional<translation::EntryRequest> request;
  std::optional<std::string> changed;
};

TEST_F(EntryRequest, TheChangedEntryGoesBackToTheTranslation) {
  ASSERT_TRUE(request);
  EXPECT_EQ(request->key, "house");
  EXPECT_EQ(request->direction, kEnglish);

  s.Check([] { EXPECT_EQ(Session::Text(4, 5, 19), "englisch······house"); });
  s.Press(keys::CtrlY).Type("Heim#alt/Zuhause").Press(keys::Enter).Press(keys::Enter);
  s.Press(keys::Esc);
  EditEntries();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"), (std::vector<std::string>{"house*0s*Heim#alt/Zuhause"}));

  s.Check([] { EXPECT_EQ(Session::Text(3, 11, 16), " Heim  Zuhause  "); });
  s.Press(keys::Right).Press(keys::Enter);
  translation_test::TranslateToEnd(s, translation::kContinuationName, changed);
  EXPECT_EQ(TranslationText(s), "der Zuhause");
}

// Nothing written (Esc), so the translation goes on with what it had.
TEST_F(EntryRequest, AnEntryLeftUnchangedKeepsTheStoredTranslations) {
  s.Press(keys::CtrlY).Type("Heim").Press(keys::Esc);
  EditEntries();
  EXPECT_FALSE(changed);
  s.Check([] { EXPECT_EQ(Session::Text(3, 11, 16), " Haus  Gebäude  "); });
  s.Press(keys::Enter);
  translation_test::TranslateToEnd(s, translation::kContinuationName, changed);
  EXPECT_EQ(TranslationText(s), "der Haus");
}

}  // namespace
