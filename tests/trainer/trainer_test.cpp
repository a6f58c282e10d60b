#include "trainer/trainer.h"

#include <gtest/gtest.h>

#include <set>

#include "dictionary/dictionary_fixture.h"
#include "dictionary/lookup.h"
#include "harness/session.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "trainer/text_words.h"
#include "trainer/trainer_parts.h"
#include "ui/events.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::Utf;
using testing_support::Session;
namespace keys = testing_support::keys;

TEST(Trainer, AnAnswerIsRightOnlyAsOneOfTheTranslationsExactly) {
  struct Case {
    const char* answer;
    bool right;
  } cases[] = {
      {"Haus", true},      {"haus", false},  {"Haus ", false}, {"Heim", true},
      {"Zuhause", true},   {"Zuhaus", false}, {"", false},
  };
  for (auto c : cases)
    EXPECT_EQ(trainer::AnswerIsRight(c.answer, "Haus/Heim/Zuhause#ugs."), c.right) << c.answer;
  EXPECT_FALSE(trainer::AnswerIsRight("", "Haus//Heim"));
}

TEST(Trainer, TheQuestionAndTheStemFormsOfIrregularVerbs) {
  struct Case {
    const char* line;
    const char* prompt;
    const char* stems;
  } cases[] = {
      {"awake*0aavvvvv#unregelm. (awake, awoke/awaked, awoken/awaked)*wach/munter/wecken/"
       "erwecken/aufwecken/aufwachen/erwachen",
       "wecken/erwecken/aufwecken", "awake, awoke/awaked, awoken/awaked"},
      // Fewer translations than types: the question stops at the last one.
      {"breast-feed*0v#unregelm. (breast-feed, breast-fed, breast-fed)*stillen#ein Baby", "stillen",
       "breast-feed, breast-fed, breast-fed"},
      {"go*0v#unregelm. (go, went, gone)*gehen/fahren#mit etw./ablaufen/laufen", "gehen/fahren/ablaufen",
       "go, went, gone"},
      {"read*0vv#unregelm. (read, read, read)*lesen/lesen vor", "lesen", "read, read, read"},
      {"take*0v#unregelm. (take, took, taken)*", "", "take, took, taken"},
      {"walk*0v*gehen", "gehen", ""},
  };
  for (auto c : cases) {
    dictionary::ParseEntryLine(c.line);
    EXPECT_EQ(trainer::IrregularVerbPrompt(dictionary::CurrentEntry), c.prompt) << c.line;
    EXPECT_EQ(trainer::StemForms(dictionary::CurrentEntry.EntryNote), c.stems) << c.line;
  }
}

class TrainerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    state::ProgramDirectory = "C:\\";
    ui::MousePresent = true;
    for (char c = 'a'; c <= 'z'; ++c) dict.WriteRaw(c, "");
    trainer::SetTrainerSeed(42);
  }
  Session s;
  Dictionary dict{s, state::Direction::EnglishToGerman};
};

TEST_F(TrainerRun, TheWordsOfATextToTheEndOfItsLastLine) {
  dict.Letter('h', {"house*0s*Haus", "house of cards*3s*Kartenhaus"});
  dict.Letter('c', {"cat*0s*Katze"});
  dict.Letter('d', {"dog*0s*Hund"});
  struct Case {
    const char* text;
    std::set<std::string> keys;
    size_t occurrences;
  } cases[] = {
      {"house cat dog", {"house", "cat", "dog"}, 3},
      {"dog, dog\r\nand a dog", {"dog"}, 3},
      {"a house of cards and a cat", {"house of cards", "cat"}, 2},
      // "Ödipus" has no letter file in English: passed over, the scan goes on.
      {"\xC3\x96" "dipus and his dog", {"dog"}, 1},
  };
  ASSERT_TRUE(dictionary::LoadIndex());
  for (const auto& c : cases) {
    s.Dir().Write("text.txt", c.text);
    trainer::TextWords words;
    ASSERT_TRUE(trainer::CollectTextWords("text.txt", words));
    std::set<std::string> keys;
    for (const auto& e : words.entries) keys.insert(e.EntryKey);
    EXPECT_EQ(keys, c.keys) << c.text;
    EXPECT_EQ(words.occurrences, c.occurrences) << c.text;
    EXPECT_FALSE(words.failed) << c.text;
  }
}

// The key of the question the trainer waits at: the last "key: " line of its window.
std::string AskedKey() {
  for (int row = 21; row >= 4; --row) {
    std::string text = Session::Row(row);
    size_t colon = text.find(": ");
    if (colon == std::string::npos || text.find("Übers.") != std::string::npos) continue;
    size_t from = text.find_first_not_of(" ║");
    return text.substr(from, colon - from);
  }
  return "";
}

TEST_F(TrainerRun, MissedWordsComeBackAndOnlyTheyAreAskedNextTime) {
  dict.Letter('h', {"house*0s*Haus"});
  dict.Letter('c', {"cat*0s*Katze"});
  dict.Letter('d', {"dog*0s*Hund"});
  dict.Letter('b', {"bird*0s*Vogel"});
  s.Dir().Write("text.txt", "house cat dog bird house");
  auto asked = std::make_shared<std::multiset<std::string>>();
  auto questions = [&](int n, const char* answer) {
    for (int i = 0; i < n; ++i) {
      s.Check([asked] { asked->insert(AskedKey()); });
      s.Type(answer).Press(keys::Enter);
    }
    s.Press(keys::Space);  // "zum Beenden Taste drücken"
  };
  state::FileManagerActive = true;  // the file is given: no file dialog
  state::CurrentFileName = "text.txt";
  questions(4, "Katze");  // right for "cat" only
  ASSERT_TRUE(s.Run(trainer::TrainFileWords));
  EXPECT_EQ(*asked, (std::multiset<std::string>{"bird", "cat", "dog", "house"}));
  std::string missed = s.Dir().Read("englisch.txt");
  EXPECT_EQ(std::multiset<std::string>({"bird", "dog", "house"}).size(), 3u);
  for (const char* key : {"house\r\n", "dog\r\n", "bird\r\n"})
    EXPECT_NE(missed.find(key), std::string::npos) << missed;
  EXPECT_EQ(missed.size(), std::string("house\r\ndog\r\nbird\r\n").size());

  // The missed-words file as the text: exactly its keys are asked; the file then holds the
  // keys missed again.
  asked->clear();
  state::CurrentFileName = "englisch.txt";
  questions(3, "Hund");
  ASSERT_TRUE(s.Run(trainer::TrainFileWords));
  EXPECT_EQ(*asked, (std::multiset<std::string>{"bird", "dog", "house"}));
  missed = s.Dir().Read("englisch.txt");
  EXPECT_TRUE(missed == "house\r\nbird\r\n" || missed == "bird\r\nhouse\r\n") << missed;
}

// The result after each answer keeps to its 40 cells from column 3, clear of the total
// at column 46; the closing text is the last result, then the request for a key.
TEST_F(TrainerRun, TheResultLeavesTheTotalAndEndsTheRun) {
  // Two verbs of the same stem forms, so that the answer is right in either order.
  dict.Letter('g', {"go*0v#unregelm. (go, went, gone)*gehen", "gx*0v#unregelm. (go, went, gone)*x"});
  auto answerRight = [&] { s.Type("go, went, gone").Press(keys::Enter); };
  answerRight();
  s.Check([] {
    EXPECT_EQ(Session::Text(2, 24, 43), "richtig angegeben: 1 von 1  (100%)         ");
    EXPECT_EQ(Session::Text(45, 24, 13), "gesamt: 2    ");
  });
  answerRight();
  s.Check([] {
    EXPECT_EQ(Session::Text(0, 24, 71),
              "  richtig angegeben: 2 von 2  (100%)          zum Beenden Taste drücken")
        << Session::Row(24);
  });
  s.Press(keys::Space);
  ASSERT_TRUE(s.Run(trainer::TrainIrregularVerbs));
  EXPECT_TRUE(s.ScriptDone());
}

TEST_F(TrainerRun, TooFewWordsAreNoTraining) {
  dict.Letter('d', {"dog*0s*Hund"});
  dict.Letter('c', {"cat*0s*Katze"});
  s.Dir().Write("text.txt", "a dog and a cat");
  s.Dir().Write("englisch.txt", "alt\r\n");
  state::FileManagerActive = true;
  state::CurrentFileName = "text.txt";
  s.CheckDuringPause([] { EXPECT_NE(Session::Row(24).find("Zuwenig Wörter gefunden."), std::string::npos) << Session::Row(24); });
  ASSERT_TRUE(s.Run(trainer::TrainFileWords));
  EXPECT_EQ(s.Dir().Read("englisch.txt"), "alt\r\n");
}

TEST_F(TrainerRun, RandomWordsEndWhenNothingPassesAndNeverRepeatAKey) {
  std::vector<std::string> lines;
  for (int i = 0; i < 60; ++i) lines.push_back("word" + std::to_string(100 + i) + "*0s*Wort");
  dict.Letter('w', lines);
  dict.Letter('v', {"verb*0v*Verb", "goes*0v*geht", "ing*0i*Partizip"});
  // Nothing passes the search mask: the run ends at once with its text.
  s.Press(platform::TypedKey('s')).Type("zzz*").Press(keys::Enter).Press(keys::Enter);
  s.CheckDuringPause([] {
    EXPECT_NE(Session::Row(24).find("Keine passenden Wörter gefunden."), std::string::npos);
  });
  ASSERT_TRUE(s.Run(trainer::TrainDictionaryWords));

  for (uint32_t seed : {1u, 2u, 3u}) {
    trainer::SetTrainerSeed(seed);
    auto asked = std::make_shared<std::set<std::string>>();
    s.Press(keys::Enter);  // the preset masks
    for (int i = 0; i < 61; ++i) {
      s.Check([asked] {
        std::string key = AskedKey();
        EXPECT_TRUE(asked->insert(key).second) << key << " asked twice";
      });
      s.Press(platform::TypedKey('x')).Press(keys::Enter);
    }
    ASSERT_TRUE(s.Run(trainer::TrainDictionaryWords)) << seed;
    EXPECT_NE(Session::Row(24).find("Keine passenden Wörter gefunden."), std::string::npos);
    // 60 words and "verb"; "goes" (a verb form in "s") and the participle never come.
    EXPECT_EQ(asked->size(), 61u) << seed;
    EXPECT_FALSE(asked->count("goes"));
    EXPECT_FALSE(asked->count("ing"));
  }
}

}  // namespace
