#include "dictionary/suggestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "dictionary_fixture.h"
#include "platform/morphology.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::Utf;
using testing_support::Session;

std::vector<std::string> Suggestions(const std::string& utf8Word) {
  std::vector<std::string> keys;
  for (const std::string& key : dictionary::SuggestKeys(Cp(utf8Word), {})) keys.push_back(Utf(key));
  return keys;
}

TEST(Suggestions, MisspeltWordsGetTheNearestKeysFirst) {
  Session s;
  Dictionary german(s, state::Direction::GermanToEnglish);
  german.Letter('w', {"Wörterbuch*0s*dictionary", "Wortbruch*0s*breach of promise", "Wort*0s*word",
                      "Wärter*0s*keeper"});
  german.Letter('s', {"Straße*0s*street", "Strasser*0s*a name", "Stress*0s*stress"});
  german.Letter('h', {"Häuser*0s*houses", "Haus*0s*house", "Hals*0s*neck"});
  german.Letter('a', {"Aal*0s*eel"});
  german.Letter('\x84', {"Ärger*0s*trouble"});  // ä
  german.Letter('u', {"Uhr*0s*clock"});
  struct Case {
    const char* word;
    std::vector<std::string> keys;
  };
  for (const Case& c : std::initializer_list<Case>{
           // An r put in and one left out; Wortbruch is two edits too but a letter shorter.
           {"Wörtebruch", {"Wörterbuch", "Wortbruch"}},
           // ss for ß costs less than a letter put in; the word itself is no suggestion.
           {"Strasse", {"Straße", "Strasser", "Stress"}},
           // Two replaced letters rank with two put in, the word's length deciding.
           {"STRASE", {"Straße", "Stress", "Strasser"}},
           {"Haeuser", {"Häuser"}},
           // A short word takes one edit only: Haus and Hals, not Häuser.
           {"Hsus", {"Haus"}},
           {"Hasu", {"Haus"}},
           // The umlaut partner's letter file, and the second letter's for a swapped initial.
           {"Arger", {"Ärger"}},
           {"hUr", {"Uhr"}},
           {"xyzzy", {}},
       }) {
    EXPECT_EQ(Suggestions(c.word), c.keys) << c.word;
  }
  // Only the first word of a text, and nothing for a text that begins with no letter.
  EXPECT_EQ(Suggestions("Hsus und Garten"), std::vector<std::string>{"Haus"});
  EXPECT_TRUE(Suggestions("3 Häuser").empty());
}

TEST(Suggestions, FewerEditsThenTheWordsLengthThenKeyOrder) {
  Session s;
  Dictionary english(s, state::Direction::EnglishToGerman);
  english.Letter('r', {"receive*0v*erhalten", "relieve*0v*entlasten", "recede*0v*zurückgehen",
                       "receiver*0s*Empfänger", "recipe*0s*Rezept"});
  // Two neighbours swapped is one edit, as one letter replaced; two edits each for the
  // rest, as long as the word but for one letter, in key order.
  EXPECT_EQ(Suggestions("recieve"),
            (std::vector<std::string>{"receive", "relieve", "recede", "receiver", "recipe"}));
  // Two edits each: the one as long as the word first.
  EXPECT_EQ(Suggestions("reciev"), (std::vector<std::string>{"recipe", "receive", "relieve"}));
}

// The keys within reach of a word, as a plain distance table over every key of the
// letters searched finds them: the search that passes over whole runs of keys loses none.
TEST(Suggestions, TheSearchFindsWhatEveryKeyComparedFinds) {
  Session s;
  Dictionary german(s, state::Direction::GermanToEnglish);
  std::mt19937 random(7);
  const std::string letters = "abcd";  // no s, e or umlaut: no other spelling applies
  auto randomWord = [&](size_t shortest, size_t longest) {
    std::string word;
    size_t length = shortest + random() % (longest - shortest + 1);
    for (size_t i = 0; i < length; ++i) word += letters[random() % letters.size()];
    return word;
  };
  std::map<char, std::vector<std::string>> keys;
  for (int i = 0; i < 600; ++i) {
    std::string key = randomWord(1, 8);
    auto& list = keys[key[0]];
    if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
  }
  for (auto& [letter, list] : keys) {
    std::vector<std::string> lines;
    for (const std::string& key : list) lines.push_back(key + "*0s*x");
    german.Letter(letter, lines);
  }
  // Optimal string alignment distance, the whole table.
  auto distance = [](const std::string& a, const std::string& b) {
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i)
      for (size_t j = 1; j <= b.size(); ++j) {
        d[i][j] = std::min(
            {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
          d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    return d[a.size()][b.size()];
  };
  for (int round = 0; round < 200; ++round) {
    std::string word = randomWord(2, 9);
    int most = word.size() <= 4 ? 1 : 2;
    struct Near {
      int edits;
      long lengthDifference;
      std::string key;
      bool operator<(const Near& o) const {
        return std::tie(edits, lengthDifference, key) <
               std::tie(o.edits, o.lengthDifference, o.key);
      }
    };
    std::vector<Near> near;
    std::string initials{word[0]};
    if (word[1] != word[0]) initials += word[1];
    for (char initial : initials)
      for (const std::string& key : keys[initial]) {
        int edits = distance(word, key);
        if (edits <= most && key != word)
          near.push_back({edits, std::labs(static_cast<long>(key.size() - word.size())), key});
      }
    std::sort(near.begin(), near.end());
    std::vector<std::string> expected;
    for (size_t i = 0; i < near.size() && i < dictionary::kMostSuggestions; ++i)
      expected.push_back(near[i].key);
    if (expected.empty()) continue;  // then Hunspell would be asked
    EXPECT_EQ(Suggestions(word), expected) << word;
  }
}

TEST(Suggestions, HunspellWhenNoKeyIsNearAndOnlyItsSuggestionsThatAreKeys) {
  if (!platform::MorphologyAvailable(platform::MorphologyLanguage::English))
    GTEST_SKIP() << "Hunspell or its English dictionary is not installed";
  Session s;
  Dictionary english(s, state::Direction::EnglishToGerman);
  // Hunspell has "sychology": psychology psychobiology conchology; a key is in another
  // letter than those searched.
  english.Letter('p', {"psychology*0s*Psychologie"});
  english.Letter('c', {"cat*0s*Katze"});
  english.Letter('s', {"sycamore*0s*Bergahorn"});
  auto hunspell = platform::SpellingSuggestions(platform::MorphologyLanguage::English, "sychology");
  ASSERT_NE(std::find(hunspell.begin(), hunspell.end(), "psychology"), hunspell.end());
  EXPECT_EQ(Suggestions("sychology"), std::vector<std::string>{"psychology"});
  // A word spelt right gets none from Hunspell.
  EXPECT_TRUE(Suggestions("biology").empty());
  EXPECT_EQ(dictionary::CurrentEntry.EntryKey, "");  // the lookups of the suggestions left it
}

}  // namespace
