#include "dictionary/compound_words.h"

#include <gtest/gtest.h>

#include "dictionary_fixture.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using testing_support::Session;

// A German compound the dictionary lacks is translated from a first part that is a key
// and a last part the lookup finds, the longest first part first.
TEST(CompoundWords, GermanCompoundsFromTheirParts) {
  Session s;
  Dictionary german(s, state::Direction::GermanToEnglish);
  german.Letter('h', {"Handbuch*0s*manual/handbook", "Hand*0s*hand"});
  german.Letter('b', {"Buchseite*0s*book page"});
  german.Letter('s', {"Seite*0s*page#Buch", "suchen*0v*to search sth./to look for",
                      "Staat*0s*state", "Sonne*0s*sun"});
  german.Letter('p', {"Pfad*0s*path", "Prozess*0s*process"});
  german.Letter('n', {"Name*0s*name"});
  german.Letter('a', {"Amen*0s*amen"});
  german.Letter('v', {"Vertrag*0as*contract/treaty"});
  struct Case {
    const char* text;
    const char* translations;  // empty: no compound
    const char* note;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Handbuchseiten lesen", "manual page", "Handbuch + Seiten"},
           {"Suchpfad", "search path", "suchen + Pfad"},            // the stem of a verb
           {"Staatsvertrag", "state contract", "Staat + Vertrag"},  // a joining s
           {"Sonnenpfad", "sun path", "Sonne + Pfad"},              // a joining n
           // Parts as they stand before a joining element: not Prozess-n + Amen.
           {"Prozessnamen", "process name", "Prozess + Namen"},
           {"Sonnenbrille", "", ""},                                // no last part
           {"Xpfad", "", ""},                                       // too short a word
           {"Xylophonpfad", "", ""},                                // no first part
       }) {
    SCOPED_TRACE(c.text);
    state::Settings.InflectedForms = true;
    ASSERT_TRUE(dictionary::LoadIndex());
    bool found = dictionary::LookupCompound(Cp(c.text), {});
    EXPECT_EQ(found, *c.translations != 0);
    if (!found) continue;
    EXPECT_EQ(Dictionary::Translations(), c.translations);
    EXPECT_EQ(Dictionary::Key(), std::string(c.text).substr(0, std::string(c.text).find(' ')));
    EXPECT_EQ(dictionary_test::Utf(dictionary::CurrentEntry.EntryNote), c.note);
    EXPECT_EQ(dictionary::CurrentEntry.EntryTypes,
              std::string(c.note).find("Vertrag") != std::string::npos ? "a" : "s");
  }
  // Only with the inflection allowance, and only German to English.
  state::Settings.InflectedForms = false;
  EXPECT_FALSE(dictionary::LookupCompound("Suchpfad", {}));
  state::Settings.InflectedForms = true;
  Dictionary english(s, state::Direction::EnglishToGerman);
  english.Letter('s', {"search*0v*suchen"});
  english.Letter('p', {"path*0s*Pfad"});
  ASSERT_TRUE(dictionary::LoadIndex());
  EXPECT_FALSE(dictionary::LookupCompound("searchpath", {}));
}

}  // namespace
