#include "dictionary/dictionary_search.h"

#include <gtest/gtest.h>

#include <random>

#include "dictionary_fixture.h"

namespace {

using dictionary::SearchField;
using dictionary::SearchKind;
using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::Utf;
using testing_support::Session;

struct Found {
  dictionary::SearchEnd end;
  std::vector<std::string> keys;  // UTF-8, in the order found
  std::string error;
};

Found Search(
    const std::string& utf8, SearchKind kind, SearchField field,
    std::function<bool()> interrupted = [] { return false; }) {
  Found f;
  dictionary::DictionaryEntry entry;
  auto hit = [&](std::string_view line) {
    dictionary::ParseEntryLine(line, entry);
    f.keys.push_back(Utf(entry.EntryKey));
    return true;
  };
  f.end = dictionary::SearchDictionary({Cp(utf8), kind, field}, hit, interrupted, {}, f.error);
  return f;
}

class DictionarySearch : public ::testing::Test {
 protected:
  void SetUp() override {
    Dictionary german(s, state::Direction::GermanToEnglish);
    german.Letter('h', {"Haus*0s#n., Pl. Häuser*house/home", "Hausboot*0s*houseboat", "Hund*7s*dog",
                        "Hütte*0s*hut/cabin#small house"});
    german.Letter(
        'd', {"das Haus hüten*0w*to stay at home", "Datei*0s*file#EDV", "Dateiname*0s*file name"});
    german.Letter('\x81', {"Übersetzung*0s*translation"});  // ü
    german.Letter('\x84', {"Ärger*0s*trouble/annoyance"});  // ä
    german.WriteRaw('x', "");
  }
  Session s;
};

TEST_F(DictionarySearch, TextWordAndPatternInKeysTranslationsOrBoth) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    SearchKind kind;
    SearchField field;
    V keys;
  };
  for (const Case& c : std::initializer_list<Case>{
           // Letter case aside, umlauts too; letters in table order (ü before ä), keys
           // ascending within a letter; the note "Pl. Häuser" is not searched.
           {"HAUS", SearchKind::Text, SearchField::Keys, {"das Haus hüten", "Haus", "Hausboot"}},
           {"häuser", SearchKind::Text, SearchField::All, {}},
           {"HOUSE", SearchKind::Text, SearchField::Translations, {"Haus", "Hausboot", "Hütte"}},
           {"ÄRGER", SearchKind::Text, SearchField::All, {"Ärger"}},
           {"ung", SearchKind::Text, SearchField::All, {"Übersetzung"}},
           // A translation's remark is part of the translations.
           {"edv", SearchKind::Text, SearchField::Translations, {"Datei"}},
           // Whole words: not inside Hausboot or houseboat; the key and the translations
           // are each a field of their own.
           {"haus", SearchKind::Word, SearchField::Keys, {"das Haus hüten", "Haus"}},
           {"house", SearchKind::Word, SearchField::All, {"Haus", "Hütte"}},
           {"file", SearchKind::Word, SearchField::All, {"Datei", "Dateiname"}},
           {"home", SearchKind::Word, SearchField::Keys, {}},
           // Patterns on each field alone, letter case aside.
           {"^h.*s$", SearchKind::Pattern, SearchField::Keys, {"Haus"}},
           {"^(dog|hut)", SearchKind::Pattern, SearchField::Translations, {"Hund", "Hütte"}},
           {"[[:digit:]]", SearchKind::Pattern, SearchField::All, {}},
           {"ü",
            SearchKind::Pattern,
            SearchField::Keys,
            {"das Haus hüten", "Hütte", "Übersetzung"}},
       }) {
    Found f = Search(c.text, c.kind, c.field);
    EXPECT_EQ(f.end, dictionary::SearchEnd::Complete) << c.text;
    EXPECT_EQ(f.keys, c.keys) << c.text;
  }
}

TEST_F(DictionarySearch, BadPatternsInterruptionsAndNoDictionary) {
  for (const char* bad : {"(", "a[b", "*x", "a{2,1}"}) {
    Found f = Search(bad, SearchKind::Pattern, SearchField::All);
    EXPECT_EQ(f.end, dictionary::SearchEnd::BadPattern) << bad;
    EXPECT_FALSE(f.error.empty()) << bad;
    EXPECT_TRUE(f.keys.empty()) << bad;
  }
  // Interrupted before the second letter file: only the first letter's hits came.
  int asked = 0;
  Found f = Search("a", SearchKind::Text, SearchField::All, [&] { return ++asked > 1; });
  EXPECT_EQ(f.end, dictionary::SearchEnd::Stopped);
  EXPECT_TRUE(f.keys.empty());  // no "a" in the letter a (it has no file)
  // Asked before each of a, b, c, d and e: stopped after d.
  asked = 0;
  f = Search("e", SearchKind::Text, SearchField::Keys, [&] { return ++asked > 4; });
  EXPECT_EQ(f.end, dictionary::SearchEnd::Stopped);
  EXPECT_EQ(f.keys, (std::vector<std::string>{"das Haus hüten", "Datei", "Dateiname"}));
  // The hit callback ends the search as well.
  std::string error;
  int hits = 0;
  EXPECT_EQ(dictionary::SearchDictionary(
                {"a", SearchKind::Text, SearchField::All},
                [&](std::string_view) { return ++hits < 2; }, [] { return false; }, {}, error),
            dictionary::SearchEnd::Stopped);
  EXPECT_EQ(hits, 2);

  state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
  EXPECT_EQ(Search("a", SearchKind::Text, SearchField::All).end,
            dictionary::SearchEnd::NoDictionary);
}

// A letter file that cannot be used is passed over: its fault goes to the caller, which
// shows it, and the search goes on in the other letters.
TEST_F(DictionarySearch, ADamagedLetterFileIsPassedOverAndReported) {
  s.Dir().Write("wb/dic.d", "no entry line at all");
  std::vector<dictionary::DictionaryFault> faults;
  std::vector<std::string> keys;
  dictionary::DictionaryEntry entry;
  std::string error;
  dictionary::SearchEnd end = dictionary::SearchEnd::Stopped;
  EXPECT_TRUE(dictionary_test::DrawsNothing(s, [&] {
    end = dictionary::SearchDictionary(
        {"haus", SearchKind::Text, SearchField::Keys},
        [&](std::string_view line) {
          dictionary::ParseEntryLine(line, entry);
          keys.push_back(Utf(entry.EntryKey));
          return true;
        },
        [] { return false; },
        [&](const dictionary::DictionaryFault& fault) { faults.push_back(fault); }, error);
  }));
  EXPECT_EQ(end, dictionary::SearchEnd::Complete);
  EXPECT_EQ(keys, (std::vector<std::string>{"Haus", "Hausboot"}));
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].error, dictionary::DictionaryError::LetterFileDamaged);
  EXPECT_EQ(faults[0].file, dictionary::LetterFilePath('d'));
}

TEST_F(DictionarySearch, ExactTranslations) {
  struct Case {
    const char* line;
    const char* word;
    bool exact;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Datei*0s*Akte/Datei#EDV", "datei", true},
           {"Datei*0s*Akte/ Datei #EDV/Ordner", "DATEI", true},
           {"Datei*0s*Computerdatei", "Datei", false},
           {"Datei*0s#Datei*Akte", "Datei", false},
           {"Haus*0s*house of cards", "house", false},
           {"Haus*0s*house of cards", "house of cards", true},
       }) {
    EXPECT_EQ(dictionary::HasTranslation(Cp(c.line), Cp(c.word)), c.exact) << c.line;
  }
}

// Over random entries, the search gives what reading every line of every letter file and
// comparing its fields gives: nothing lost, nothing more, in the same order.
TEST(DictionarySearchProperty, GivesWhatEveryLineReadGives) {
  Session s;
  Dictionary german(s, state::Direction::GermanToEnglish);
  std::mt19937 random(11);
  const std::string alphabet = Cp("abeHÄäü -");
  auto text = [&](size_t longest) {
    std::string t;
    size_t length = 1 + random() % longest;
    for (size_t i = 0; i < length; ++i) t += alphabet[random() % alphabet.size()];
    return t;
  };
  std::vector<std::string> all;
  for (char initial : std::string("ab") + Cp("ä")) {
    std::vector<std::string> lines;
    for (int i = 0; i < 150; ++i) {
      std::string line = initial + text(6) + "*0s#" + text(4) + "*" + text(8) + "/" + text(5);
      if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
    german.WriteRaw(initial, dictionary_test::Joined(dictionary_test::InFileOrder(lines)));
    std::vector<std::string> ascending = dictionary_test::InFileOrder(lines);
    all.insert(all.end(), ascending.rbegin(), ascending.rend());
  }
  auto folded = [](std::string t) {
    for (char& c : t) c = static_cast<char>(platform::UpperLetter(static_cast<uint8_t>(c)));
    return t;
  };
  for (int round = 0; round < 60; ++round) {
    std::string needle = text(2);
    for (SearchField field : {SearchField::Keys, SearchField::Translations, SearchField::All}) {
      std::vector<std::string> expected, found;
      for (const std::string& line : all) {
        size_t first = line.find('*'), second = line.find('*', first + 1);
        bool inKey = folded(line.substr(0, first)).find(folded(needle)) != std::string::npos;
        bool inTranslations =
            folded(line.substr(second + 1)).find(folded(needle)) != std::string::npos;
        if ((field != SearchField::Translations && inKey) ||
            (field != SearchField::Keys && inTranslations))
          expected.push_back(line);
      }
      std::string error;
      dictionary::SearchDictionary(
          {needle, SearchKind::Text, field},
          [&](std::string_view line) {
            found.emplace_back(line);
            return true;
          },
          [] { return false; }, {}, error);
      EXPECT_EQ(found, expected) << Utf(needle) << " in field " << static_cast<int>(field);
    }
  }
}

}  // namespace
