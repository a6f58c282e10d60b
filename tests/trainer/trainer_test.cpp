/*
 * Checks how typed answers are judged, which words a trainer run asks and how the schedule decides
 * when a word returns. The plain tests call the judging, prompt and schedule functions directly.
 * The tests built on TrainerRun write dictionary and text files into a session, queue keystrokes
 * and checks, and then start the trainer with Run, which works through that script. What the
 * checks see goes into shared containers that are compared after the run, together with the files
 * the trainer wrote. Days pass by moving the session's clock between two runs.
 */
#include "trainer/trainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "dictionary/dictionary_fixture.h"
#include "dictionary/lookup.h"
#include "harness/session.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "trainer/schedule.h"
#include "trainer/text_words.h"
#include "trainer/trainer_parts.h"
#include "ui/events.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::Utf;
using testing_support::Session;
namespace keys = testing_support::keys;

// The translations are separated by "/", and a "#" starts a remark. A near miss is one slip in the
// whole answer: a letter missing, added, replaced or swapped with its neighbour. "SchmettrelING"
// has one swap and passes as a near miss, "Schmettrelign" has two and is wrong, and so is "Baeum
// haus" with one slip in each of its words.
TEST(Trainer, AnAnswerIsJudgedWithoutWhatALearnerWouldNotType) {
  using trainer::Verdict;
  // The stored text is the matching translation as the dictionary spells it, with its article,
  // placeholder and brackets but without the "#" remark. It is empty for a wrong answer.
  struct Case {
    const char* answer;
    const char* translations;
    const char* key;
    Verdict verdict;
    const char* stored;
  } cases[] = {
      {"Haus", "Haus/Heim/Zuhause#ugs.", "house", Verdict::Right, "Haus"},
      {"haus", "Haus/Heim/Zuhause#ugs.", "house", Verdict::Right, "Haus"},
      {"  Zuhause ", "Haus/Heim/Zuhause#ugs.", "house", Verdict::Right, "Zuhause"},
      {"", "Haus/Heim", "house", Verdict::Wrong, ""},
      {"  ", "Haus//Heim", "house", Verdict::Wrong, ""},
      // Placeholders, a leading "to", remarks and brackets are not typed.
      {"outwit", "to outwit sb.", "überlisten", Verdict::Right, "to outwit sb."},
      {"to outwit", "to outwit sb.", "überlisten", Verdict::Right, "to outwit sb."},
      {"jdn. überlisten", "jdn. überlisten/jdn. austricksen", "outwit", Verdict::Right,
       "jdn. überlisten"},
      {"austricksen", "jdn. überlisten/jdn. austricksen", "outwit", Verdict::Right,
       "jdn. austricksen"},
      {"take care of", "to take care of sth./sich um etw. kümmern", "sorgen", Verdict::Right,
       "to take care of sth."},
      {"Bank", "Bank (zum Sitzen)/Ufer", "bench", Verdict::Right, "Bank (zum Sitzen)"},
      {"Ufer", "Bank [Geld]/Ufer#eines Flusses", "bank", Verdict::Right, "Ufer"},
      // Articles count only where the key has one.
      {"das Haus", "Haus", "house", Verdict::Right, "Haus"},
      {"Haus", "das Haus", "house", Verdict::Right, "das Haus"},
      {"the house", "house", "Haus", Verdict::Right, "house"},
      {"Haus", "das Haus", "the house", Verdict::Wrong, ""},
      {"das Haus", "das Haus", "the house", Verdict::Right, "das Haus"},
      // Umlauts and sharp s spelt out, either way round.
      {"Muehle", "Mühle", "mill", Verdict::Right, "Mühle"},
      {"Strasse", "Straße", "street", Verdict::Right, "Straße"},
      {"Übung", "Uebung", "exercise", Verdict::Right, "Uebung"},
      // One letter off in a word of five or more: a near miss with the stored spelling.
      {"Schmeterling", "Schmetterling", "butterfly", Verdict::NearMiss, "Schmetterling"},
      {"Schmetterlinh", "Schmetterling", "butterfly", Verdict::NearMiss, "Schmetterling"},
      {"Schmetterlingg", "Schmetterling", "butterfly", Verdict::NearMiss, "Schmetterling"},
      {"SchmettrelING", "Schmetterling", "butterfly", Verdict::NearMiss, "Schmetterling"},
      {"Schmettrelign", "Schmetterling", "butterfly", Verdict::Wrong, ""},
      {"to outwitt", "to outwit sb.", "überlisten", Verdict::NearMiss, "to outwit sb."},
      {"Haus", "Hans", "Hans", Verdict::Wrong, ""},
      {"Schmeterlinh", "Schmetterling", "butterfly", Verdict::Wrong, ""},
      {"Baeum haus", "Bäume Hauss", "trees house", Verdict::Wrong, ""},
      {"Hose", "Haus/Hase", "house", Verdict::Wrong, ""},
      // A right translation wins over a near miss of an earlier one.
      {"Reiter", "Reuter/Reiter", "rider", Verdict::Right, "Reiter"},
  };
  for (const auto& c : cases) {
    trainer::Judgement j = trainer::JudgeAnswer(Cp(c.answer), Cp(c.translations), Cp(c.key));
    EXPECT_EQ(j.verdict, c.verdict) << c.answer << " | " << c.translations;
    EXPECT_EQ(j.stored, Cp(c.stored)) << c.answer << " | " << c.translations;
  }
}

TEST(Trainer, StemFormsAreJudgedWithEveryChoiceOfTheirAlternatives) {
  using trainer::Verdict;
  // One form, then two alternatives, then two more give 1 * 2 * 2 = 4 complete rows, the last form
  // changing fastest. They are joined by "/", the separator of translations, so JudgeAnswer can
  // take each row as one translation.
  const std::string stems = trainer::StemFormChoices("awake, awoke/awaked, awoken/awaked");
  EXPECT_EQ(stems,
            "awake, awoke, awoken/awake, awoke, awaked/awake, awaked, awoken/awake, awaked, awaked");
  struct Case {
    const char* answer;
    Verdict verdict;
  } cases[] = {
      {"awake, awoke, awoken", Verdict::Right},
      {"Awake,awaked,awaked", Verdict::Right},
      {"awake awoke awaked", Verdict::Right},
      {"awake, awoke, awoken/awaked", Verdict::Wrong},
      {"awake, awoke, awokn", Verdict::NearMiss},
      {"awake, awkoe, awoken", Verdict::NearMiss},
      {"awake, awoke", Verdict::Wrong},
  };
  // The commas between the forms may be left out, but all three forms are needed, and typing the
  // alternatives themselves with a "/" is wrong. The empty key means that no article is asked for.
  for (const auto& c : cases) EXPECT_EQ(trainer::JudgeAnswer(c.answer, stems, "").verdict, c.verdict) << c.answer;
  EXPECT_EQ(trainer::JudgeAnswer("go, went, gone", trainer::StemFormChoices("go, went, gone"), "").verdict,
            Verdict::Right);
}

// The prompt shows at most three translations and drops their "#" remarks. For "awake" the first
// two translations, which stand under the two type letters "a", are passed over, and the three
// verbs after them are taken. A verb without translations gives an empty prompt but still has its
// stem forms.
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
    // The parsed line lands in the shared CurrentEntry, which both calls below read, so each case
    // must be parsed before it is checked.
    dictionary::ParseEntryLine(c.line);
    EXPECT_EQ(trainer::IrregularVerbPrompt(dictionary::CurrentEntry), c.prompt) << c.line;
    EXPECT_EQ(trainer::StemForms(dictionary::CurrentEntry.EntryNote), c.stems) << c.line;
  }
}

// The session must be declared before the dictionary, since members are built in that order and
// the dictionary takes the session in its constructor.
class TrainerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    state::ProgramDirectory = "C:\\";
    ui::MousePresent = true;
    // Every letter starts with an empty file, so a test writes just the letters it needs.
    for (char c = 'a'; c <= 'z'; ++c) dict.WriteRaw(c, "");
    // A fixed seed makes the order of the questions the same in each test run.
    trainer::SetTrainerSeed(42);
    // With an empty schedule no word is due or already learned.
    s.Dir().Write("lernstand.txt", "");
  }
  Session s;
  Dictionary dict{s, state::Direction::EnglishToGerman};
};

// Each hit counts as an occurrence, while the keys are compared as a set: "dog, dog" and "and a
// dog" give one key and three occurrences. The longer key wins, so "house of cards" is one
// occurrence and its "house" is not reported as well. Most of the texts end without a line break,
// so the last word must be found at the end of the file too.
TEST_F(TrainerRun, TheWordsOfATextToTheEndOfItsLastLine) {
  dict.Letter('h', {"house*0s*Haus", "house of cards*3s*Kartenhaus"});
  dict.Letter('c', {"canon*0s*Kanon", "cat*0s*Katze"});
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
      // A word with a letter CP437 lacks is none of the dictionary's, never a look-alike
      // of it ("caňon" is no "canon"); signs CP437 lacks still part words.
      {"the ca\u0148on of a cat", {"cat"}, 1},
      {"\u201Ehouse\u201C \u2013 dog\u2026cat\u20ACdog", {"house", "dog", "cat"}, 4},
  };
  // The index is loaded after the letter files have been written.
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
  // Searching from the bottom row upwards finds the newest question first. Rows with "Übers." also
  // hold a colon but show no key, so they are skipped.
  for (int row = 21; row >= 4; --row) {
    std::string text = Session::Row(row);
    size_t colon = text.find(": ");
    if (colon == std::string::npos || text.find("Übers.") != std::string::npos) continue;
    // The frame character is several bytes in UTF-8, and this search treats each byte singly. That
    // does no harm with the ASCII keys used in these tests.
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
  // This queues input and runs nothing yet; the checks are carried out later, inside Run. The set
  // is held by a shared pointer that each check copies.
  auto questions = [&](int n, const char* answer) {
    for (int i = 0; i < n; ++i) {
      s.Check([asked] { asked->insert(AskedKey()); });
      s.Type(answer).Press(keys::Enter);
    }
    s.Press(keys::Space);  // "zum Beenden Taste drücken"
  };
  state::FileManagerActive = true;  // the file is given: no file dialog
  state::CurrentFileName = "text.txt";
  // The order of the questions is random, so the same answer is given to all four. It is right for
  // one of them whatever the order.
  questions(4, "Katze");  // right for "cat" only
  ASSERT_TRUE(s.Run(trainer::TrainFileWords));
  // "house" stands twice in the text but is asked once.
  EXPECT_EQ(*asked, (std::multiset<std::string>{"bird", "cat", "dog", "house"}));
  std::string missed = s.Dir().Read("englisch.txt");
  EXPECT_EQ(std::multiset<std::string>({"bird", "dog", "house"}).size(), 3u);
  for (const char* key : {"house\r\n", "dog\r\n", "bird\r\n"})
    EXPECT_NE(missed.find(key), std::string::npos) << missed;
  // The missed words may be written in any order. Each key was looked for above, and the total
  // size now shows that nothing else is in the file, "cat" included.
  EXPECT_EQ(missed.size(), std::string("house\r\ndog\r\nbird\r\n").size());

  // The missed-words file as the text: exactly its keys are asked; the file then holds the
  // keys missed again.
  asked->clear();
  state::CurrentFileName = "englisch.txt";
  questions(3, "Hund");
  ASSERT_TRUE(s.Run(trainer::TrainFileWords));
  EXPECT_EQ(*asked, (std::multiset<std::string>{"bird", "dog", "house"}));
  missed = s.Dir().Read("englisch.txt");
  // "Hund" was right for "dog", so that key is gone from the file and the other two remain, in
  // either order.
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
    // Columns count from 0 here: 43 cells from 2 reach up to the total at 45. The trailing blanks
    // are compared too, so leftovers of a longer text would show.
    EXPECT_EQ(Session::Text(2, 24, 43), "richtig angegeben: 1 von 1  (100%)         ");
    EXPECT_EQ(Session::Text(45, 24, 13), "gesamt: 2    ");
  });
  answerRight();
  s.Check([] {
    // After the last answer the result stays where it was, and the total has given way to the
    // request for a key.
    EXPECT_EQ(Session::Text(0, 24, 71),
              "  richtig angegeben: 2 von 2  (100%)          zum Beenden Taste drücken")
        << Session::Row(24);
  });
  s.Press(keys::Space);
  ASSERT_TRUE(s.Run(trainer::TrainIrregularVerbs));
  // Every queued key and check must have been used; a run that ended early would leave some over.
  EXPECT_TRUE(s.ScriptDone());
}

// Two words found are too few, while the three keys of the missed-words file are enough in the
// test above. A refused run must also keep the missed words of an earlier one, hence the old
// content of englisch.txt.
TEST_F(TrainerRun, TooFewWordsAreNoTraining) {
  dict.Letter('d', {"dog*0s*Hund"});
  dict.Letter('c', {"cat*0s*Katze"});
  s.Dir().Write("text.txt", "a dog and a cat");
  s.Dir().Write("englisch.txt", "alt\r\n");
  state::FileManagerActive = true;
  state::CurrentFileName = "text.txt";
  // The message is shown during a pause and not at a prompt, so an ordinary check queued between
  // keystrokes would not meet it.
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

  // Whether a key is drawn twice depends on the random order, so several seeds are tried.
  for (uint32_t seed : {1u, 2u, 3u}) {
    trainer::SetTrainerSeed(seed);
    s.Dir().Write("lernstand.txt", "");  // every run draws from all the words
    auto asked = std::make_shared<std::set<std::string>>();
    s.Press(keys::Enter);  // the preset masks
    // The 60 numbered words and "verb" make 61 questions.
    for (int i = 0; i < 61; ++i) {
      s.Check([asked] {
        std::string key = AskedKey();
        // The insertion reports false for a key already in the set. Every answer is wrong here, so
        // this also shows that a missed word does not return within the same round.
        EXPECT_TRUE(asked->insert(key).second) << key << " asked twice";
      });
      s.Press(platform::TypedKey('x')).Press(keys::Enter);
    }
    s.Press(keys::Space);  // the statistics of the round
    ASSERT_TRUE(s.Run(trainer::TrainDictionaryWords)) << seed;
    EXPECT_NE(Session::Row(24).find("Keine passenden Wörter gefunden."), std::string::npos);
    // 60 words and "verb"; "goes" (a verb form in "s") and the participle never come.
    EXPECT_EQ(asked->size(), 61u) << seed;
    EXPECT_FALSE(asked->count("goes"));
    EXPECT_FALSE(asked->count("ing"));
  }
}


// A day in milliseconds, 24 * 60 * 60 * 1000, the unit of the session's clock.
constexpr int64_t kDay = 86'400'000;

// The schedule file's line of a key, empty when it has none.
std::string LineOf(const std::string& file, const std::string& key) {
  for (size_t from = 0; from < file.size();) {
    size_t end = file.find('\n', from);
    std::string line = file.substr(from, end - from);
    // The key is the last field, so the end of the line is compared together with the tab before
    // it; "cat" then does not match a line ending in "bobcat". The size test comes first to keep
    // the start position from wrapping below zero.
    if (line.size() > key.size() && line.compare(line.size() - key.size() - 1, std::string::npos,
                                                 "\t" + key) == 0)
      return line;
    from = end + 1;
  }
  return "";
}

// A new word counts as being in box 1, so its first right answer puts it in box 2. After a right
// answer the wait doubles with the box: 2, 4 and 8 days for boxes 2, 3 and 4. A near miss goes
// back one box and a wrong answer goes to box 1, and both make the word due the next day.
TEST(TrainerSchedule, LeitnerBoxesMoveOutOnRightAndBackOnWrong) {
  trainer::Schedule schedule;
  const int64_t today = 20454;
  struct Step {
    trainer::Verdict verdict;
    int box;
    int64_t waits;
  } steps[] = {
      {trainer::Verdict::Right, 2, 2},    {trainer::Verdict::Right, 3, 4},
      {trainer::Verdict::Right, 4, 8},    {trainer::Verdict::NearMiss, 3, 1},
      {trainer::Verdict::Right, 4, 8},    {trainer::Verdict::Wrong, 1, 1},
  };
  int64_t day = today;
  for (const auto& step : steps) {
    schedule.Record('e', "house", step.verdict, day);
    const trainer::Card* card = schedule.Find('e', "house");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->box, step.box);
    EXPECT_EQ(card->due, day + step.waits);
    // A word is not listed the day before its date and is listed on the date itself.
    EXPECT_TRUE(schedule.Due('e', card->due - 1).empty());
    EXPECT_EQ(schedule.Due('e', card->due), std::vector<std::string>{"house"});
    // The next answer falls on the due day, so each wait is counted from the day of the answer.
    day = card->due;
  }
  // More right answers than there are boxes: the word stays in the last one.
  for (int i = 0; i < 10; ++i) schedule.Record('e', "house", trainer::Verdict::Right, day);
  EXPECT_EQ(schedule.Find('e', "house")->box, trainer::kBoxes);
  EXPECT_EQ(schedule.Find('d', "house"), nullptr);  // each direction has its own
}

TEST(TrainerSchedule, TheFileIsReadableAndADamagedLineIsPassedOver) {
  EXPECT_EQ(trainer::DateOfDay(20454), "2026-01-01");
  int64_t day = 0;
  // A day the month lacks, a month 13, a year of two digits and a letter in the day. The leap day
  // below is a real date and must survive both conversions.
  for (const char* bad : {"2026-02-30", "2026-13-01", "26-01-01", "2026-01-0x"})
    EXPECT_FALSE(trainer::DayOfDate(bad, day)) << bad;
  ASSERT_TRUE(trainer::DayOfDate("2028-02-29", day));
  EXPECT_EQ(trainer::DateOfDay(day), "2028-02-29");

  Session s;
  state::ProgramDirectory = "C:\\";
  // Four lines are damaged: box nine, 32 January, an unknown language and a missing key. The
  // remark is not counted among them. The two good lines are kept, one of them ending in CR LF.
  s.Dir().Write("lernstand.txt",
                "# remark\n"
                "de\t3\t2026-01-05\tM\xC3\xBChle\r\n"
                "en\t9\t2026-01-05\tbox nine\n"
                "en\t2\t2026-01-32\tbad date\n"
                "fr\t1\t2026-01-01\tlangue\n"
                "en\t1\t2026-01-02\n"
                "en\t1\t2026-01-02\tmill\n");
  trainer::Schedule schedule;
  EXPECT_EQ(schedule.Load(trainer::SchedulePath()), trainer::Schedule::Loaded::Damaged);
  EXPECT_EQ(schedule.Skipped(), 4u);
  EXPECT_EQ(schedule.Size(), 2u);
  // The file holds the key in UTF-8 and the schedule holds it in CP437, so the search needs the
  // converted form.
  ASSERT_NE(schedule.Find('d', Cp("Mühle")), nullptr);
  EXPECT_EQ(schedule.Find('d', Cp("Mühle"))->box, 3);
  ASSERT_TRUE(schedule.Save(trainer::SchedulePath()));
  std::string text = s.Dir().Read("lernstand.txt");
  EXPECT_EQ(LineOf(text, "M\xC3\xBChle"), "de\t3\t2026-01-05\tM\xC3\xBChle");
  EXPECT_EQ(LineOf(text, "mill"), "en\t1\t2026-01-02\tmill");
  trainer::Schedule again;
  // Saving wrote just the two good cards, so the same file now loads without damage.
  EXPECT_EQ(again.Load(trainer::SchedulePath()), trainer::Schedule::Loaded::Read);
  EXPECT_EQ(again.Text(), schedule.Text());
  std::filesystem::remove(std::filesystem::path(s.Dir().path()) / "lernstand.txt");
  // Loading a missing file also empties a schedule that held cards before.
  EXPECT_EQ(again.Load(trainer::SchedulePath()), trainer::Schedule::Loaded::Missing);
  EXPECT_EQ(again.Size(), 0u);
}


// The answers of one round of random words: each question's key is recorded, `answer` typed.
void QueueRound(Session& s, std::shared_ptr<std::vector<std::string>> asked, int questions,
                const char* answer, std::function<void()> atTheEnd) {
  s.Press(keys::Enter);  // the preset masks
  for (int i = 0; i < questions; ++i) {
    s.Check([asked] { asked->push_back(AskedKey()); });
    s.Type(answer).Press(keys::Enter);
  }
  // The check must be queued ahead of the key, because the key closes the statistics it looks at.
  s.Check(std::move(atTheEnd));
  s.Press(keys::Space);  // the statistics of the round
}

TEST_F(TrainerRun, DueWordsComeFirstAndTheScheduleFollowsTheDays) {
  dict.Letter('h', {"house*0s*Haus"});
  dict.Letter('c', {"cat*0s*Katze"});
  dict.Letter('d', {"dog*0s*Hund"});
  // With this level all words may be drawn, whether or not a frequency list names them.
  s.Dir().Write("trainer.cfg", "Niveau: alle\n");
  auto asked = std::make_shared<std::vector<std::string>>();
  auto row25 = std::make_shared<std::string>();
  // The bottom row is copied while the statistics stand there, since the trainer may write over it
  // before Run returns.
  auto keepRow = [row25] { *row25 = Session::Row(24); };
  // Day 1: all three are new; only "cat" is right.
  QueueRound(s, asked, 3, "Katze", keepRow);
  ASSERT_TRUE(s.Run(trainer::TrainDictionaryWords));
  EXPECT_EQ(std::set<std::string>(asked->begin(), asked->end()),
            (std::set<std::string>{"cat", "dog", "house"}));
  // "cat" was right and is due in two days; the two missed words are due tomorrow.
  EXPECT_NE(row25->find("gefragt 3 richtig 1 fast 0 morgen 2"), std::string::npos) << *row25;
  EXPECT_NE(row25->find("Keine passenden Wörter gefunden."), std::string::npos) << *row25;
  const int64_t day1 = s.Devices().Today();

  // Day 2: the two missed words are due and come first, in key order; "cat" waits a day
  // more, and nothing new is left.
  s.Devices().now += kDay;
  asked->clear();
  QueueRound(s, asked, 2, "Hund", keepRow);
  ASSERT_TRUE(s.Run(trainer::TrainDictionaryWords));
  // The keys are compared as a list, so their order counts here, unlike on day 1.
  EXPECT_EQ(*asked, (std::vector<std::string>{"dog", "house"}));
  // Tomorrow brings "house", missed today, and "cat", whose two days are then over; "dog" was
  // right and waits two days from today.
  EXPECT_NE(row25->find("gefragt 2 richtig 1 fast 0 morgen 2"), std::string::npos) << *row25;
  std::string file = s.Dir().Read("lernstand.txt");
  // "cat" was not asked on day 2, so it keeps its box and date. "dog" reached box 2 a day later
  // than "cat" and is due a day later. "house" was missed on day 2 and is due on day1 + 1 + 1.
  EXPECT_EQ(LineOf(file, "cat"), "en\t2\t" + trainer::DateOfDay(day1 + 2) + "\tcat") << file;
  EXPECT_EQ(LineOf(file, "dog"), "en\t2\t" + trainer::DateOfDay(day1 + 1 + 2) + "\tdog") << file;
  EXPECT_EQ(LineOf(file, "house"), "en\t1\t" + trainer::DateOfDay(day1 + 2) + "\thouse") << file;

  // Day 3: "cat" and "house" are due, "dog" a day later.
  s.Devices().now += kDay;
  asked->clear();
  QueueRound(s, asked, 2, "Haus", keepRow);
  ASSERT_TRUE(s.Run(trainer::TrainDictionaryWords));
  EXPECT_EQ(*asked, (std::vector<std::string>{"cat", "house"}));
}

// The number before a word in haeufig.lex is its class. The first level draws class 1, the second
// adds class 2, and "alle" continues with the words the list does not name. The level is
// recognised in upper or lower case, with extra blanks and below a remark line.
TEST_F(TrainerRun, TheLevelDrawsTheCommonWordsFirst) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("word" + std::to_string(100 + i) + "*0s*Wort");
  dict.Letter('w', lines);
  dict.Letter('c', {"cat*0s*Katze"});
  dict.Letter('d', {"dog*0s*Hund"});
  dict.Letter('h', {"house*0s*Haus"});
  dict.Letter('t', {"the*0r*der"});
  // "the" fails the type mask, "zebra" is no key: both are passed over.
  s.Dir().Write("haeufig.lex", "# list\n1 the\n1 dog\n1 cat\n1 zebra\n2 house\n");
  std::set<std::string> rest;
  for (int i = 0; i < 40; ++i) rest.insert("word" + std::to_string(100 + i));
  struct Case {
    const char* level;
    std::vector<std::set<std::string>> rounds;  // the keys in the order of their classes
  } cases[] = {
      {"Niveau: Grundwortschatz\n", {{"cat", "dog"}}},
      {"# Aufbau\nniveau:  AUFBAU \n", {{"cat", "dog"}, {"house"}}},
      {"Niveau: alle\n", {{"cat", "dog"}, {"house"}, rest}},
  };
  for (const auto& c : cases) {
    s.Dir().Write("trainer.cfg", c.level);
    // The answers of the case before would otherwise leave their words scheduled, and they would
    // not be new in this round.
    s.Dir().Write("lernstand.txt", "");
    auto asked = std::make_shared<std::vector<std::string>>();
    size_t questions = 0;
    for (const auto& round : c.rounds) questions += round.size();
    QueueRound(s, asked, static_cast<int>(questions), "x", [] {
      EXPECT_NE(Session::Row(24).find("Keine passenden Wörter gefunden."), std::string::npos);
    });
    ASSERT_TRUE(s.Run(trainer::TrainDictionaryWords)) << c.level;
    size_t at = 0;
    for (const auto& round : c.rounds) {
      ASSERT_LE(at + round.size(), asked->size()) << c.level;
      // The order within a class is random, so each slice of the questions is compared as a set;
      // the slices themselves must follow the order of the classes.
      EXPECT_EQ(std::set<std::string>(asked->begin() + at, asked->begin() + at + round.size()), round)
          << c.level;
      at += round.size();
    }
  }
  // Without a level file the core vocabulary is the default, and the file is written.
  std::filesystem::remove(std::filesystem::path(s.Dir().path()) / "trainer.cfg");
  s.Dir().Write("lernstand.txt", "");
  auto asked = std::make_shared<std::vector<std::string>>();
  QueueRound(s, asked, 2, "x", [] {});
  ASSERT_TRUE(s.Run(trainer::TrainDictionaryWords));
  EXPECT_EQ(std::set<std::string>(asked->begin(), asked->end()), (std::set<std::string>{"cat", "dog"}));
  EXPECT_NE(s.Dir().Read("trainer.cfg").find("Niveau: Grundwortschatz"), std::string::npos);
}

// The damaged schedule has one good line and one whose box is a word instead of a number. The good
// card must outlive the run, the damaged text must be kept unchanged in the backup, and the new
// answers must be added to the schedule.
TEST_F(TrainerRun, TextWordsFeedTheScheduleAndADamagedFileIsReportedAndKept) {
  dict.Letter('b', {"butterfly*0s*Schmetterling"});
  dict.Letter('c', {"cat*0s*Katze"});
  dict.Letter('d', {"dog*0s*Hund"});
  s.Dir().Write("text.txt", "butterfly cat dog");
  const std::string damaged = "en\t4\t2026-03-01\tmill\nen\tvier\t2026-03-01\tbad\n";
  s.Dir().Write("lernstand.txt", damaged);
  state::FileManagerActive = true;
  state::CurrentFileName = "text.txt";
  s.CheckDuringPause([] {
    EXPECT_NE(Session::Row(24).find("Lernstand beschädigt: 1 Zeile übergangen (alt: lernstand.bak) !"), std::string::npos)
        << Session::Row(24);
  });
  auto window = std::make_shared<std::string>();
  // The same misspelling is a near miss for "butterfly" and wrong for the other two, whatever the
  // order of the questions.
  for (int i = 0; i < 3; ++i) s.Type("Schmeterling").Press(keys::Enter);
  s.Check([window] {
    // The window is collected at the end of the round, so the line about the near miss can be
    // found wherever its question stood.
    for (int row = 4; row <= 21; ++row) *window += Session::Row(row) + "\n";
    // The near miss is counted apart from the right answers, yet its word is due tomorrow like the
    // two wrong ones, which makes three.
    EXPECT_NE(Session::Row(24).find("gefragt 3 richtig 0 fast 1 morgen 3"), std::string::npos)
        << Session::Row(24);
  });
  s.Press(keys::Space);
  ASSERT_TRUE(s.Run(trainer::TrainFileWords));
  EXPECT_NE(window->find("fast richtig: Schmetterling"), std::string::npos) << *window;
  EXPECT_EQ(s.Dir().Read("lernstand.bak"), damaged);
  std::string file = s.Dir().Read("lernstand.txt");
  EXPECT_EQ(LineOf(file, "mill"), "en\t4\t2026-03-01\tmill");
  // All three stay in box 1: a near miss on a new word has no lower box to go back to.
  for (const char* key : {"butterfly", "cat", "dog"})
    EXPECT_EQ(LineOf(file, key), "en\t1\t2026-01-02\t" + std::string(key)) << file;
  std::string missed = s.Dir().Read("englisch.txt");
  // A near miss also goes into the missed words, so the file has the size of all three keys.
  EXPECT_EQ(missed.size(), std::string("butterfly\r\ncat\r\ndog\r\n").size()) << missed;
}

}  // namespace
