#include "dictionary/lookup.h"

#include <gtest/gtest.h>

#include "dictionary_fixture.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::Joined;
using testing_support::Session;

struct Case {
  const char* word;
  bool inflected;
  const char* key;  // empty: not found
};

void ExpectLookups(Dictionary& dict, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + (c.inflected ? " (inflected)" : ""));
    bool found = dict.Lookup(c.word, c.inflected);
    EXPECT_EQ(found, *c.key != '\0');
    if (found) {
      EXPECT_EQ(Dictionary::Key(), c.key);
    }
  }
}

TEST(Lookup, LongestKeyAtAWordBoundaryAndTheInflectionAllowance) {
  Session s;
  Dictionary dict(s, state::Direction::EnglishToGerman);
  dict.Letter('h', {"house of cards*0s*Kartenhaus", "house of*0w*Haus von", "house o*0w*Haus o",
                    "house*0s*Haus", "housewife*0s*Hausfrau", "hous*0w*hous", "ho*0j*ho"});
  dict.Letter('c', {"cat*0s*Katze"});
  ExpectLookups(dict, {
                          {"house of cards is great", false, "house of cards"},
                          {"house of commons", false, "house of"},
                          {"house off", false, "house"},  // the key "house o" ends inside a word
                          {"house", false, "house"},
                          {"HOUSE", false, "house"},
                          {"house, the", false, "house"},
                          {"houses", false, ""},
                          {"houses", true, "houses"},  // house, met before hous; the word's key
                          {"housewives", true, ""},    // no key within three letters of it
                          {"housewifes", true, "housewifes"},
                          {"hovels", true, ""},  // ho: 1 + 2 < 5
                          {"ho ho", false, "ho"},
                          {"hou", false, ""},
                          {"cats", true, ""},  // a four-letter word takes no allowance
                          {"cat's", false, "cat"},
                      });
  dict.Lookup("houses", true);
  EXPECT_EQ(Dictionary::Translations(), "Haus");
}

// A shorter key fits an inflected form only when the letters left over are an ending of
// the source language: German forms of Ente, erlangen and Haus, English ones of look.
TEST(Lookup, TheAllowanceTakesOnlyEndingsOfTheLanguage) {
  Session s;
  Dictionary german(s);
  german.Letter('e', {"erlangen*0v*to attain", "Erlan*0s*skarn", "Ente*0s*duck"});
  german.Letter('h', {"Haus*0s*house"});
  ExpectLookups(german, {{"ENTER", true, ""},  // "r" is no ending
                         {"Enten", true, "Enten"},
                         {"erlangst", true, ""},  // not Erlan + "gst"
                         {"Hauses", true, "Hauses"},
                         {"Hausen", true, "Hausen"},
                         {"Hausel", true, ""}});
  Dictionary english(s, state::Direction::EnglishToGerman);
  english.Letter('l', {"look*0v*schauen", "lookout*0s*Ausguck"});
  ExpectLookups(english, {{"looked", true, "looked"},
                          {"looking", true, "looking"},
                          {"lookup", true, ""},  // "up" is no ending
                          {"lookers", true, ""}});  // "ers" is no ending
}

TEST(Lookup, GermanCaseFoldingOfUmlautsButNotOfSharpS) {
  Session s;
  Dictionary dict(s);
  dict.Letter(Cp("ä")[0], {"Ärger*0s*trouble"});
  dict.Letter('s', {"Straße*0s*street", "Strasse*0s*Swiss street"});
  ExpectLookups(dict, {{"ärger", false, "Ärger"},
                       {"ÄRGER", false, "Ärger"},
                       {"straße", false, "Straße"},
                       {"STRASSE", false, "Strasse"}});
  dict.Lookup("straße");
  EXPECT_EQ(Dictionary::Translations(), "street");
}

// Keys in every kind of run: a second character above Z outside the letter table (£),
// the first line of the ü run, the ä run after it (the index bounds give no window, so
// the scan starts at the first line), second letters that are no letters, and the
// one-character key at the end.
TEST(Lookup, EveryRunOfALetterFile) {
  Session s;
  Dictionary dict(s);
  dict.Letter('h',
              {"h£*0s*pound", "hübsch*0a*pretty", "hätte*0v*would have", "häuslich*0a*domestic",
               "hut*0s*hat", "haus*0s*house", "h-milch*0s*long-life milk", "h*0s*h", "hä*0j*eh?"});
  ExpectLookups(dict, {{"h£", false, "h£"},
                       {"hübsch", false, "hübsch"},
                       {"hätte", false, "hätte"},
                       {"häuslich", false, "häuslich"},
                       {"hä?", false, "hä"},
                       {"hut", false, "hut"},
                       {"haus", false, "haus"},
                       {"h-milch", false, "h-milch"},
                       {"h-moll", false, "h"},
                       {"h", false, "h"},
                       {"hz", false, ""}});
}

// A one-letter word is its one-character key or nothing, also where the letter file ends
// in the middle of its run: the empty line read at the end is never the word's entry.
TEST(Lookup, OneLetterWords) {
  Session s;
  Dictionary dict(s, state::Direction::EnglishToGerman);
  dict.Letter('a', {"able*0a*fähig", "a*0t*ein"});
  dict.Letter('b', {"bed*0s*Bett", "blue*0a*blau"});
  dict.Letter('c', {"can*0v*können", "c*0s*c"});
  ExpectLookups(dict,
                {{"a", false, "a"}, {"b", false, ""}, {"c", false, "c"}, {"a b", false, "a"}});
  dict.Lookup("a");
  EXPECT_EQ(Dictionary::Translations(), "ein");
}

// Accented second letters sort between the runs of letters; their run is not the one the
// index records for second-letter index 1, so the whole file is searched for them.
TEST(Lookup, AccentedSecondLetters) {
  Session s;
  Dictionary dict(s);
  dict.Letter('d', {"début*0s*debut", "dévot*0a*devout", "dz*0w*dz", "dame*0s*lady",
                    "d-zug*0s*express train"});
  ExpectLookups(dict, {{"début", false, "début"},
                       {"dévot und", false, "dévot"},
                       {"dame", false, "dame"},
                       {"démodé", false, ""}});
  dict.Lookup("début");
  EXPECT_EQ(Dictionary::Position(), s.Dir().Read("wb/dic.d").find(Cp("début*")));
}

// The position is always the start of the current line: the found line, or the line
// before which the word belongs.
TEST(Lookup, EntryPositionIsTheStartOfTheCurrentLine) {
  Session s;
  Dictionary dict(s, state::Direction::EnglishToGerman);
  struct PositionCase {
    std::string file;
    const char* word;
    int64_t position;
  };
  std::string longLine = "hut*0s*" + std::string(600, 'x');
  std::string hutHouseHat = "hut*0s*Hut\rhouse*0s*Haus\rhat*0s*Hut";  // 0, 11, 25; 35 bytes
  for (const PositionCase& c : std::initializer_list<PositionCase>{
           {hutHouseHat, "hut", 0},
           {hutHouseHat, "house", 11},
           {hutHouseHat, "hzz", 0},
           {hutHouseHat, "hoa", 25},  // after every line of its run: the next run's first line
           {hutHouseHat, "haa", 36},  // after every line of the file: its size + 1
           {"", "house", 1},
           {"hut*0s*Hut\r\nhouse*0s*Haus\r\nhat*0s*Hut", "house", 12},
           {"hut*0s*Hut\r\nhouse*0s*Haus\r\nhat*0s*Hut", "hoa", 27},
           {longLine + "\rhouse*0s*Haus", "house", 608},
           {longLine + "\rhouse*0s*Haus", "hzz", 0},
           {"hut*0s*Hut\r\rhat*0s*Hut", "hob", 11},  // the empty line ends the entries
           {"hut*0s*Hut\r", "hut", 0},
           {"hut*0s*Hut\r", "hob", 11},
           {"hut*0s*Hut\r\n", "hob", 12},
       }) {
    SCOPED_TRACE(std::string(c.word) + " in " + c.file.substr(0, 40));
    dict.WriteRaw('h', c.file);
    dict.Lookup(c.word);
    EXPECT_EQ(Dictionary::Position(), c.position);
  }
}

TEST(Lookup, AnEmptyLetterFileHasNothingAndPositionOne) {
  Session s;
  Dictionary dict(s);
  dict.WriteRaw('q', "");
  EXPECT_FALSE(dict.Lookup("Qualle"));
  EXPECT_EQ(Dictionary::Position(), 1);
}

TEST(Lookup, NotFoundKeepsTheEntryAndClosesTheFile) {
  Session s;
  Dictionary dict(s);
  dict.Letter('h', {"Haus*0ss#nur Sg.*house/home#fig."});
  ASSERT_TRUE(dict.Lookup("Haus"));
  EXPECT_FALSE(dict.Lookup("Hund"));
  EXPECT_EQ(Dictionary::Key(), "Haus");
  EXPECT_EQ(dictionary::CurrentEntry.EntryNote, "nur Sg.");
  EXPECT_EQ(dictionary::LetterFile().mode, platform::FileMode::Closed);
}

TEST(Lookup, MissingLetterFileIsMessageTwo) {
  Session s;
  Dictionary dict(s);
  EXPECT_TRUE(dictionary_test::DrawsNothing(s, [] {
    EXPECT_EQ(dictionary::OpenLetterFile('x').error, dictionary::DictionaryError::LetterFileMissing);
  }));
  EXPECT_FALSE(translation::OpenLetterFileOrShowError('x'));
  EXPECT_EQ(Session::Text(9, 24, 34), "Wörterbuchdatei nicht auffindbar !");
}

}  // namespace
