/*
 * Plays a scripted user through the dialog that turns the words of unbek.lst into dictionary
 * entries, then compares the files it leaves behind. A test sets up dictionaries and list, queues
 * key presses on the session and only then calls Run, which plays them back. ScriptDone afterwards
 * shows whether the dialog took all the queued keys, so a script has to match the words and fields
 * exactly as they are offered.
 */
#include "maintenance/entries/word_list_extension.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "maintenance/maintenance_fixture.h"
#include "platform/file_staging.h"
#include "translation/unknown_words.h"
#include "ui/events.h"

namespace {

using namespace maintenance_test;

class WordListExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::MousePresent = true;
    state::Settings.OfferReverseEntries = true;  // never offered in this mode
    // Gives the English side two entries under h and the German side none; tests that need another
    // start build the dictionaries again.
    BuildDictionaries(s, {"house*0s*Haus", "home*0s*Heim"}, {});
  }
  Session s;
};

// Three words answered in every way the dialog allows: the exact word list left behind
// and what the dictionary gained or lost.
TEST_F(WordListExtensionTest, WordsLeaveTheListOnlyWhenTheirEntryWasDealtWith) {
  struct Case {
    const char* what;
    std::function<void(Session&)> answers;
    const char* list;
    std::vector<std::string> h, z;
  };
  const std::vector<std::string> h = {"house*0s*Haus", "home*0s*Heim"};
  // An empty code field is a valid answer: "s" stores zebra*0s*Zebra, while "" stores
  // zebra*0w*Zebra.
  auto add = [](Session& s, const char* translation, const char* codes) {
    s.Type(translation).Press(keys::Enter).Type(codes).Press(keys::Enter);
  };
  // Enter on an empty translation passes over a word without an entry, and the word stays in the
  // list.
  auto skip = [](Session& s) { s.Press(keys::Enter); };
  // For a word that has an entry, its translation and codes are already filled in, so two Enters
  // accept them; the entry stays the same and the word leaves the list.
  auto same = [](Session& s) { s.Press(keys::Enter).Press(keys::Enter); };
  for (const Case& c : std::vector<Case>{
           {"given, unchanged, left empty",
            [&](Session& s) { add(s, "Zebra", "s"), same(s), skip(s); },
            "hog", h, {"zebra*0s*Zebra"}},
           {"all dealt with", [&](Session& s) { add(s, "Zebra", ""), same(s), add(s, "Schwein", "s"); },
            "", {"house*0s*Haus", "home*0s*Heim", "hog*0s*Schwein"}, {"zebra*0w*Zebra"}},
           {"Esc in the translations", [](Session& s) { s.Press(keys::Esc); },
            "hog\rhome\rzebra", h, {}},
           {"Esc in the codes", [](Session& s) { s.Type("Zebra").Press(keys::Enter).Press(keys::Esc); },
            "hog\rhome\rzebra", h, {}},
           {"an existing entry deleted",
            [&](Session& s) {
              // Ctrl-Y, Enter and the answer j remove the entry of home, yet home stays in the
              // list because it now has no translation.
              skip(s), s.Press(keys::CtrlY).Press(keys::Enter).Type("j"), add(s, "Schwein", "s");
            },
            "home\rzebra", {"house*0s*Haus", "hog*0s*Schwein"}, {}},
       }) {
    // Every case changes the dictionary and the list, so both are set up afresh.
    BuildDictionaries(s, {"house*0s*Haus", "home*0s*Heim"}, {});
    // The scripts answer zebra first, then home, then hog, while the list left behind is expected
    // in alphabetical order and without the blank line.
    s.Dir().Write("unbek.lst", "zebra\rhome\r\rhog");
    c.answers(s);
    ASSERT_TRUE(s.Run(maintenance::ExtendFromWordList)) << c.what;
    EXPECT_TRUE(s.ScriptDone()) << c.what;
    EXPECT_EQ(s.Dir().Read("unbek.lst"), c.list) << c.what;
    EXPECT_EQ(LetterLines(s, kEnglish, "h"), c.h) << c.what;
    EXPECT_EQ(LetterLines(s, kEnglish, "z"), c.z) << c.what;
    EXPECT_FALSE(state::GermanToEnglish()) << c.what;
  }
}

// Each direction is offered the words of its source language, and those of an older list
// that did not mark them; the others stay in the list for the other direction.
TEST_F(WordListExtensionTest, OnlyTheWordsOfTheDirectionsSourceLanguageAreOffered) {
  struct Case {
    state::Direction direction;
    // Counts the unmarked hog as well: English gets hog, color and file, German gets hog, Hund and
    // Katze.
    int offered;
    const char* left;
    // Lines are expected in descending order regardless of case, so the new hog stands between
    // Hund and Haus.
    std::vector<std::string> h, c, k;  // of the direction's letter files
  };
  for (const Case& c : std::vector<Case>{
           {kEnglish, 3, "[Deutsch]\rHund\rKatze", {"house*0s*Haus", "hog*0w*X"}, {"color*0w*X"}, {}},
           {kGerman, 3, "[Englisch]\rcolor\rfile", {"Hund*0w*X", "hog*0w*X", "Haus*0s*house"}, {},
            {"Katze*0w*X"}}}) {
    BuildDictionaries(s, {"house*0s*Haus"}, {"Haus*0s*house"});
    state::Settings.TranslationDirection = c.direction;
    s.Dir().Write("unbek.lst", "hog\r[Deutsch]\rHund\rKatze\r[Englisch]\rcolor\rfile");
    // The two Enters after X leave the codes empty, hence 0w in the new entries.
    for (int i = 0; i < c.offered; ++i) s.Type("X").Press(keys::Enter).Press(keys::Enter);
    ASSERT_TRUE(s.Run(maintenance::ExtendFromWordList));
    EXPECT_TRUE(s.ScriptDone());
    EXPECT_EQ(s.Dir().Read("unbek.lst"), c.left);
    EXPECT_EQ(LetterLines(s, c.direction, "h"), c.h);
    EXPECT_EQ(LetterLines(s, c.direction, "c"), c.c);
    EXPECT_EQ(LetterLines(s, c.direction, "k"), c.k);
    EXPECT_EQ(state::Settings.TranslationDirection, c.direction);
  }

  // Only words of the other language: nothing to offer, and the list stays as it is.
  state::Settings.TranslationDirection = kEnglish;
  s.Dir().Write("unbek.lst", "[Deutsch]\rHund");
  ASSERT_TRUE(s.Run(maintenance::ExtendFromWordList));
  EXPECT_EQ(Session::Text(2, 24, 18), "Wortliste ist leer");
  EXPECT_EQ(s.Dir().Read("unbek.lst"), "[Deutsch]\rHund");
}

TEST_F(WordListExtensionTest, AWriteThatFailsKeepsTheWord) {
  namespace fs = std::filesystem;
  s.Dir().Write("unbek.lst", "zebra\rhog");
  // The read-only letter file makes storing zebra fail. This call throws if the file is missing,
  // so it relies on BuildDictionaries having created one for z although no entry starts with z.
  fs::permissions(s.Dir().path() + "/" + LetterFileName(kEnglish, "z"), fs::perms::owner_read);
  // There are keys for zebra alone, so the run has to end after the failed write without an answer
  // for hog.
  s.Type("Zebra").Press(keys::Enter).Press(keys::Enter);
  ASSERT_TRUE(s.Run(maintenance::ExtendFromWordList));
  EXPECT_TRUE(s.ScriptDone());
  EXPECT_EQ(s.Dir().Read("unbek.lst"), "hog\rzebra");
  EXPECT_EQ(LetterBytes(s, kEnglish, "z"), "");
}

// A word whose entry finds the dictionary busy stays the current word, with its typed
// translation offered again; Esc then leaves it in the list.
TEST_F(WordListExtensionTest, ABusyDictionaryKeepsTheWordAndItsTranslation) {
  for (bool confirmed : {true, false}) {
    BuildDictionaries(s, {"house*0s*Haus", "home*0s*Heim"}, {});
    s.Dir().Write("unbek.lst", "zebra\rhog");
    platform::DirectoryLock other;
    // Holds the dictionary's directory as another user would, so that the first attempt to store
    // zebra finds it busy.
    ASSERT_TRUE(other.Take("C:\\wb\\"));
    s.Type("Zebra").Press(keys::Enter).Type("s").Press(keys::Enter);
    // Runs in the middle of the script, once the keys before it are taken: nothing may be written
    // yet, and the lock is freed for the second attempt.
    s.Check([&] {
      EXPECT_EQ(LetterBytes(s, kEnglish, "z"), "");
      other.Release();
    });
    // Two Enters suffice for the retry because both typed fields are offered again, which the
    // expected zebra*0s*Zebra proves; the last Esc is for hog.
    if (confirmed)
      s.Press(keys::Enter).Press(keys::Enter).Press(keys::Esc);
    else
      s.Press(keys::Esc);
    ASSERT_TRUE(s.Run(maintenance::ExtendFromWordList)) << confirmed;
    EXPECT_TRUE(s.ScriptDone()) << confirmed;
    EXPECT_EQ(LetterLines(s, kEnglish, "z"),
              confirmed ? std::vector<std::string>{"zebra*0s*Zebra"} : std::vector<std::string>{})
        << confirmed;
    EXPECT_EQ(s.Dir().Read("unbek.lst"), confirmed ? "hog" : "hog\rzebra") << confirmed;
  }
}

TEST_F(WordListExtensionTest, AMissingOrEmptyWordList) {
  ASSERT_TRUE(s.Run(maintenance::ExtendFromWordList));
  EXPECT_EQ(Session::Text(2, 24, 26), "Wortliste nicht auffindbar");
  // A list of nothing but line ends counts as empty, and it must not be rewritten.
  s.Dir().Write("unbek.lst", "\r\r\n");
  ASSERT_TRUE(s.Run(maintenance::ExtendFromWordList));
  EXPECT_EQ(Session::Text(2, 24, 18), "Wortliste ist leer");
  EXPECT_EQ(s.Dir().Read("unbek.lst"), "\r\r\n");
}

}  // namespace
