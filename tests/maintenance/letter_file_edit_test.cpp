#include "maintenance/entries/letter_file_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary_fixture.h"
#include "harness/session.h"
#include "platform/file_staging.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "ui/events.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

class EditLetterFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state::ProgramDirectory = "C:\\";
    dict.Letter('h', {"Haus*0s*house", "Hund*0s*dog", "Haustür*0s*front door", "hauen*0v*to hit"});
  }
  void Run() {
    EXPECT_TRUE(s.Run(maintenance::EditLetterFile));
    EXPECT_TRUE(s.ScriptDone());
  }
  Session s;
  dictionary_test::Dictionary dict{s};
};

// Digits and punctuation are passed over; a capital opens the file of its small letter.
TEST_F(EditLetterFileTest, TheInitialPromptTakesLettersOnly) {
  s.Type("1").Type(",").Type("H").Check([] {
    EXPECT_EQ(state::EditorTitle, "dic.h");
    EXPECT_EQ(Session::Text(3, 4, 17), "hauen*0v*to hit  ");
    EXPECT_TRUE(state::EditingDictionaryFile);
  });
  s.Press(keys::Esc);
  Run();
  EXPECT_FALSE(state::EditingDictionaryFile);
  EXPECT_TRUE(store::SharedLineList.IsEmpty());
}

TEST_F(EditLetterFileTest, EscOrAMissingLetterFileEndsTheCommand) {
  s.Press(keys::Esc);
  Run();
  EXPECT_EQ(ui::EventCode, 0);
  s.Type("z");
  Run();
  EXPECT_NE(Session::Row(24).find("Wörterbuchdatei nicht auffindbar"), std::string::npos);
  // English to German has no letter file of ü; the key is taken all the same.
  state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
  s.Type("ü");
  Run();
  EXPECT_NE(Session::Row(24).find("Wörterbuchdatei nicht auffindbar"), std::string::npos);
}

// The whole road: a mask in the dialog of F9, a changed translation, F2, leaving.
TEST_F(EditLetterFileTest, ASelectionThroughTheDialogAndF2KeepEveryEntry) {
  std::string before = s.Dir().Read("wb/dic.h");
  s.Type("h").Press(keys::F(9)).Type("s").Type("Haus*").Press(keys::Enter).Press(keys::Enter);
  s.Check([] {
    EXPECT_EQ(Session::Text(3, 4, 20), "Haus*0s*house       ");
    EXPECT_EQ(Session::Text(3, 5, 22), "Haustür*0s*front door ");
    EXPECT_EQ(Session::Text(3, 6, 10), "          ");
  });
  s.Press(keys::End).Type("/home").Press(keys::F(2)).Press(keys::Esc);
  Run();
  std::string after = s.Dir().Read("wb/dic.h");
  EXPECT_EQ(std::count(after.begin(), after.end(), '\r'),
            std::count(before.begin(), before.end(), '\r'));
  EXPECT_TRUE(dict.Lookup("Haus"));
  EXPECT_EQ(dictionary_test::Dictionary::Translations(), "house/home");
  EXPECT_TRUE(dict.Lookup("Hund"));
}

// Another program writing the dictionary: neither F2 nor leaving with a save writes the
// letter file; the busy message is shown and the changed text stays in the editor, to
// be saved once the other program is done.
TEST_F(EditLetterFileTest, ABusyDictionaryKeepsTheChangesInTheEditor) {
  const platform::KeyEvent kJ = platform::TypedKey('j');
  struct Case {
    const char* what;
    std::vector<platform::KeyEvent> save;
  } cases[] = {
      {"F2", {keys::F(2)}},
      {"leaving", {keys::Esc, kJ}},
  };
  for (const Case& c : cases) {
    dict.Letter('h', {"Haus*0s*house", "Hund*0s*dog"});
    const std::string before = s.Dir().Read("wb/dic.h"), index = s.Dir().Read("wb/dic.idx");
    platform::DirectoryLock other;
    ASSERT_TRUE(other.Take("C:\\wb\\")) << c.what;
    s.Type("h").Press(keys::End).Type("/home");
    for (platform::KeyEvent key : c.save) s.Press(key);
    s.CheckDuringPause([&] {
      EXPECT_NE(Session::Row(24).find("Wörterbuch wird von einem anderen Programm bearbeitet"),
                std::string::npos)
          << c.what << Session::Row(24);
    });
    s.Check([&] {
      EXPECT_EQ(s.Dir().Read("wb/dic.h"), before) << c.what;
      EXPECT_EQ(s.Dir().Read("wb/dic.idx"), index) << c.what;
      EXPECT_TRUE(state::EditingDictionaryFile) << c.what;
      EXPECT_EQ(Session::Text(3, 4, 18), "Haus*0s*house/home") << c.what << Session::Dump();
      other.Release();
    });
    for (platform::KeyEvent key : c.save) s.Press(key);
    if (c.save.size() == 1) s.Press(keys::Esc);
    Run();
    EXPECT_TRUE(dict.Lookup("Haus")) << c.what;
    EXPECT_EQ(dictionary_test::Dictionary::Translations(), "house/home") << c.what;
  }
}

}  // namespace
