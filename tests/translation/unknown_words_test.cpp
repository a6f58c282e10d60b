#include "translation/unknown_words.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/memory.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;
using translation::UnknownWordList;

std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (const auto& e : UnknownWordList.words) texts.push_back(Utf8(e.text));
  return texts;
}

TEST(UnknownWords, WrittenSortedByByteValueWithSingleCrsAndReleased) {
  Session s;
  Configure({});
  for (const char* word : {"zebra", "Äpfel", "apfel*Apfel", "ab", "Apfel"})
    translation::AppendUnknownWord(Cp437(word));
  EXPECT_GT(platform::HeapInUse(), 0u);
  translation::WriteUnknownWords();
  EXPECT_EQ(UnknownWords(s), "Apfel\rab\rapfel*Apfel\rzebra\rÄpfel");
  EXPECT_EQ(UnknownWordList.words.size(), 0u);
  EXPECT_EQ(platform::HeapInUse(), 0u);

  translation::WriteUnknownWords();  // an empty list leaves the file as it is
  EXPECT_EQ(UnknownWords(s), "Apfel\rab\rapfel*Apfel\rzebra\rÄpfel");
}

// A fresh list starts empty; the file is replaced only when the list is written, even
// when it stays empty.
TEST(UnknownWords, LoadedLineByLineAndReplacedWhenFresh) {
  Session s;
  Configure({});
  s.Dir().Write("unbek.lst", "\rzebra\r" + std::string(130, 'x') + "\r\n\rab*cd");
  ASSERT_TRUE(translation::LoadUnknownWords(false));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"zebra", std::string(120, 'x'), "ab*cd"}));
  translation::AppendUnknownWord("");
  translation::WriteUnknownWords();  // never an empty line
  EXPECT_EQ(s.Dir().Read("unbek.lst"), "ab*cd\r" + std::string(120, 'x') + "\rzebra");
  ASSERT_TRUE(translation::LoadUnknownWords(false));
  ASSERT_TRUE(translation::LoadUnknownWords(true));
  EXPECT_TRUE(Texts().empty());
  EXPECT_NE(s.Dir().Read("unbek.lst"), "");
  translation::WriteUnknownWords();
  EXPECT_EQ(s.Dir().Read("unbek.lst"), "");
}

TEST(UnknownWords, AWordIsFoundAsItselfOrWithItsTranslationOnly) {
  Session s;
  for (const char* word : {"words", "word*Wort", "word", "wor"})
    translation::AppendUnknownWord(word);
  ASSERT_NE(translation::FindUnknownWord("word"), nullptr);
  EXPECT_EQ(translation::FindUnknownWord("word")->text, "word*Wort");
  EXPECT_EQ(translation::FindUnknownWord("wo"), nullptr);
  UnknownWordList.current = translation::FindUnknownWord("word");
  translation::RemoveCurrentUnknownWord();
  EXPECT_EQ(translation::FindUnknownWord("word")->text, "word");
  EXPECT_EQ(UnknownWordList.current->text, "word");
  EXPECT_EQ(UnknownWordList.words.size(), 3u);
}

// Each element needs 500 bytes of reserve before it is added: message 5, and the
// translation does not start.
TEST(UnknownWords, ATranslationDoesNotStartWhenTheListDoesNotFit) {
  Session s;
  Configure({});
  BuildDictionary(s, {"car*0s*Auto"});
  WriteSource(s, "text.txt", {"car"});
  s.Dir().Write("unbek.lst", "zebra\rgnu");
  platform::SetHeapBudget(platform::HeapInUse() + 520);  // room for the first only
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  EXPECT_EQ(s.Row(24).substr(2, 32), "ERROR: Speichergrenze erreicht !");
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_EQ(UnknownWordList.words.size(), 0u);
  EXPECT_FALSE(state::TranslationExists);
  EXPECT_EQ(s.Dir().Read("unbek.lst"), "zebra\rgnu");
}

// A list that cannot be read to its end would lose its other words when the translation
// writes it back: the translation does not start (reading /proc/self/mem fails with EIO).
TEST(UnknownWords, ATranslationDoesNotStartWhenTheListCannotBeRead) {
  Session s;
  Configure({});
  BuildDictionary(s, {"car*0s*Auto"});
  WriteSource(s, "text.txt", {"car"});
  ASSERT_EQ(symlink("/proc/self/mem", (s.Dir().path() + "/unbek.lst").c_str()), 0);
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  EXPECT_EQ(s.Row(24).substr(2, 41), "ERROR: Wortliste unbek.lst nicht lesbar !");
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_FALSE(state::TranslationExists);
}

// A German text may hold English words ("user"): a German→English translation neither
// takes the translation typed for the English word nor counts it as collected, but
// collects the German one; the words of an older list, which did not say their language,
// serve every translation; each word keeps its part of the file.
TEST(UnknownWords, ATranslationUsesAndCollectsTheWordsOfItsSourceLanguage) {
  Session s;
  Options german;
  german.germanToEnglish = true;
  Configure(german);
  BuildDictionary(s, {"das*0t*the"});
  WriteSource(s, "text.txt", {"das user gnu"});
  s.Dir().Write("unbek.lst", "gnu*Gnu\r[Englisch]\ruser*Benutzer");
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "the user Gnu");
  EXPECT_EQ(UnknownWords(s), "gnu*Gnu\r[Deutsch]\ruser\r[Englisch]\ruser*Benutzer");
}

TEST(UnknownWords, WordsOfEarlierTranslationsAreKeptUnlessTheListIsFresh) {
  for (bool fresh : {false, true}) {
    Session s;
    Options o;
    o.fresh = fresh;
    Configure(o);
    BuildDictionary(s, {"car*0s*Auto"});
    WriteSource(s, "one.txt", {"car zebra"});
    WriteSource(s, "two.txt", {"car gnu"});
    TranslateToEnd(s, "one.txt");
    s.Press(keys::Enter);  // yes, the unsaved translation may go
    TranslateToEnd(s, "two.txt");
    EXPECT_EQ(UnknownWords(s), fresh ? "[Englisch]\rgnu" : "[Englisch]\rgnu\rzebra") << fresh;
  }
}

}  // namespace
