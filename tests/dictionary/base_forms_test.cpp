#include "dictionary/base_forms.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "dictionary/compound_words.h"
#include "dictionary/letter_files.h"
#include "dictionary_fixture.h"
#include "platform/morphology.h"

namespace {

using dictionary_test::Dictionary;
using testing_support::Session;

// A word the lookup does not find, looked up by its Hunspell base forms: the base form
// must be a key of its own, and the key taken is the word as it stands in the text.
TEST(BaseForms, InflectedWordsAreFoundByTheirBaseForm) {
  if (!platform::MorphologyAvailable(platform::MorphologyLanguage::German) ||
      !platform::MorphologyAvailable(platform::MorphologyLanguage::English))
    GTEST_SKIP() << "Hunspell or its German and English dictionaries are not installed";
  Session s;
  Dictionary german(s, state::Direction::GermanToEnglish);
  german.Letter('h', {"Haus*0s*house", "Hand*0s*hand", "Handbuch*0s*manual"});
  german.Letter('l', {"lizenzieren*0v*to license"});
  german.Letter('e', {"erlangen*0v*to obtain", "einbetten*0v*to embed"});
  german.Letter('w', {"weiß*0a*white"});
  german.Letter('a', {"aufrufen*0v*to call up", "Absatz*0s*paragraph"});
  german.Letter('b', {"Buch*0s*book"});
  struct Case {
    const char* text;
    const char* key;  // empty: not found
    const char* translations;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Häusern wohnen", "Häusern", "house"},
           {"lizenziert", "lizenziert", "to license"},
           {"erlangst du", "erlangst", "to obtain"},
           // A zu-infinitive without its "zu", the Swiss "ss" for "ß".
           {"einzubetten", "einzubetten", "to embed"},
           {"aufzurufen", "aufzurufen", "to call up"},
           {"weiss", "weiss", "white"},
           // Without "zu", only a verb counts: "Abzusatz" is no form of Absatz.
           {"Abzusatzen", "", ""},
           // A part of a compound is no base form of it, and a base form that is no key
           // (Hausboot) does not count.
           {"Handbuchseite", "", ""},
           {"Hausboote", "", ""},
       }) {
    SCOPED_TRACE(c.text);
    bool found =
        german.Lookup(c.text, true) || dictionary::LookupBaseForms(dictionary_test::Cp(c.text), {});
    EXPECT_EQ(found, *c.key != 0);
    if (found) {
      EXPECT_EQ(Dictionary::Key(), c.key);
      EXPECT_EQ(Dictionary::Translations(), c.translations);
    }
  }
  // Only with the inflection allowance.
  EXPECT_FALSE(german.Lookup("Häusern", false));
  EXPECT_FALSE(dictionary::LookupBaseForms(dictionary_test::Cp("Häusern"), {}));

  Dictionary english(s, state::Direction::EnglishToGerman);
  english.Letter('c', {"copy*0s*Kopie"});
  english.Letter('s', {"study*0v*studieren"});
  EXPECT_FALSE(english.Lookup("copies of it", true));
  ASSERT_TRUE(dictionary::LookupBaseForms("copies of it", {}));
  EXPECT_EQ(Dictionary::Key(), "copies");
  EXPECT_EQ(Dictionary::Translations(), "Kopie");
  EXPECT_FALSE(english.Lookup("studied", true));
  ASSERT_TRUE(dictionary::LookupBaseForms("studied", {}));
  EXPECT_EQ(Dictionary::Translations(), "studieren");
}

// Threads looking up side by side find by base forms and compound parts in the prepared
// letter files what the ordinary lookup finds, all at once and each word many times.
TEST(BaseForms, LookupsSideBySideFindWhatTheOrdinaryLookupFinds) {
  if (!platform::MorphologyAvailable(platform::MorphologyLanguage::German))
    GTEST_SKIP() << "Hunspell or its German dictionary is not installed";
  Session s;
  Dictionary german(s, state::Direction::GermanToEnglish);
  german.Letter('h', {"Haus*0s*house", "Hand*0s*hand", "Handbuch*0s*manual"});
  german.Letter('l', {"lizenzieren*0v*to license"});
  german.Letter('s', {"Seite*0s*page"});
  state::Settings.InflectedForms = true;
  const std::vector<std::string> words = {dictionary_test::Cp("Häusern"), "lizenziert",
                                          "Handbuchseiten", "Hausboote", "Seiten"};
  auto shown = [](const dictionary::DictionaryEntry& e) {
    return e.EntryKey + "|" + e.EntryTypes + "|" + e.EntryNote + "|" + e.EntryTranslations;
  };
  std::vector<std::string> expected;
  for (const std::string& word : words) {
    ASSERT_TRUE(dictionary::LoadIndex());
    bool found = dictionary::LookupBaseForms(word, {}) || dictionary::LookupCompound(word, {});
    expected.push_back(found ? shown(dictionary::CurrentEntry) : "");
  }
  EXPECT_EQ(expected[0], dictionary_test::Cp("Häusern") + "|s||house");
  EXPECT_EQ(expected[2], "Handbuchseiten|s|Handbuch + Seiten|manual page");
  EXPECT_EQ(expected[3], "");

  ASSERT_TRUE(dictionary::LoadIndex());
  dictionary::PrepareLetterFiles();
  std::vector<std::vector<std::string>> got(4);
  std::vector<std::thread> threads;
  for (std::vector<std::string>& mine : got)
    threads.emplace_back([&words, &shown, &mine] {
      for (int round = 0; round < 20; ++round)
        for (const std::string& word : words) {
          dictionary::DictionaryEntry e;
          bool found = dictionary::LookupBaseFormsPrepared(word, e) ||
                       dictionary::LookupCompoundPrepared(word, e);
          if (round == 0) mine.push_back(found ? shown(e) : "");
        }
    });
  for (std::thread& t : threads) t.join();
  for (const std::vector<std::string>& mine : got) EXPECT_EQ(mine, expected);
}

}  // namespace
