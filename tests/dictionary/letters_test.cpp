/*
 * Checks which bytes the dictionary treats as letters, how it folds them and which may begin a
 * word in each direction, then how one entry line splits into fields. The case tables hold UTF-8
 * literals that Cp converts to one byte per character, so the first byte is the whole letter.
 * Direction and parsed entry are global state: a case sets the direction or parses its line just
 * before checking.
 */
#include "dictionary/letters.h"

#include <gtest/gtest.h>

#include "dictionary/entry.h"
#include "dictionary_fixture.h"

namespace {

using dictionary_test::Cp;

// Index 0 means "not a letter". Both cases of a letter share one index, and the umlauts and ß
// follow z as 27 to 30. Folding changes only letters with an index, so É stays É.
TEST(Letters, IndexAndFoldingFollowTheTable) {
  struct Case {
    const char* utf8;
    int index;
    const char* folded;
  };
  for (const Case& c : std::initializer_list<Case>{{"a", 1, "a"},
                                                   {"Z", 26, "z"},
                                                   {"ü", 27, "ü"},
                                                   {"Ü", 27, "ü"},
                                                   {"ä", 28, "ä"},
                                                   {"Ä", 28, "ä"},
                                                   {"ö", 29, "ö"},
                                                   {"Ö", 29, "ö"},
                                                   {"ß", 30, "ß"},
                                                   {"é", 0, "é"},
                                                   {"É", 0, "É"},
                                                   {"-", 0, "-"},
                                                   {"3", 0, "3"},
                                                   {"*", 0, "*"}}) {
    // The cast keeps codes above 127 positive, since char may be signed.
    auto c8 = static_cast<uint8_t>(Cp(c.utf8)[0]);
    EXPECT_EQ(dictionary::LetterIndex(c8), c.index) << c.utf8;
    EXPECT_EQ(dictionary::IsLetter(c8), c.index != 0) << c.utf8;
    EXPECT_EQ(dictionary::FoldLetter(c8), static_cast<uint8_t>(Cp(c.folded)[0])) << c.utf8;
  }
}

// ß is a letter (index 30) yet begins no word in either direction; umlauts do so only when German
// is the source.
TEST(Letters, InitialsOfEachDirection) {
  testing_support::Session s;
  struct Case {
    const char* utf8;
    bool germanToEnglish, englishToGerman;
  };
  for (const Case& c : std::initializer_list<Case>{{"a", true, true},
                                                   {"Q", true, true},
                                                   {"ü", true, false},
                                                   {"Ä", true, false},
                                                   {"ö", true, false},
                                                   {"ß", false, false},
                                                   {"é", false, false},
                                                   {"1", false, false}}) {
    auto c8 = static_cast<uint8_t>(Cp(c.utf8)[0]);
    state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
    EXPECT_EQ(dictionary::IsInitialLetter(c8), c.germanToEnglish) << c.utf8;
    state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
    EXPECT_EQ(dictionary::IsInitialLetter(c8), c.englishToGerman) << c.utf8;
  }
}

// The first star ends the key, one character gives the area, and types run up to "#" or the second
// star. Later marks are plain text: "x*0w#a#b*y*z" gives note "a#b" and translations "y*z".
// Without a second star even the area stays empty, as in "one*0s".
TEST(EntryLine, FieldsOfALine) {
  struct Case {
    std::string line;
    const char *key, *area, *types, *note, *translations;
  };
  std::string longKey(90, 'k');
  std::string longTranslations(300, 't');
  for (const Case& c : std::initializer_list<Case>{
           {"Haus*0ss#nur Sg.*house/home#fig.", "Haus", "0", "ss", "nur Sg.", "house/home#fig."},
           {"go*0v#unregelm. (go, went, gone)*gehen", "go", "0", "v", "unregelm. (go, went, gone)",
            "gehen"},
           {"a*0t*ein", "a", "0", "t", "", "ein"},
           {"x*3*", "x", "3", "", "", ""},
           {"x**y", "x", "", "", "", "y"},
           {"x*0w#a#b*y*z", "x", "0", "w", "a#b", "y*z"},
           {"no star", "no star", "", "", "", ""},
           {"one*0s", "one", "", "", "", ""},
           {longKey + "*0w*" + longTranslations, "", "0", "w", "", ""},
       }) {
    SCOPED_TRACE(c.line.substr(0, 40));
    dictionary::ParseEntryLine(c.line);
    const auto& e = dictionary::CurrentEntry;
    // Only the overlong line starts with k. Its limits are checked here: 90 key characters are cut
    // to 80, and 300 of translations to 255.
    if (c.line[0] == 'k') {
      EXPECT_EQ(e.EntryKey, longKey.substr(0, 80));
      EXPECT_EQ(e.EntryTranslations, longTranslations.substr(0, 255));
      continue;
    }
    EXPECT_EQ(e.EntryKey, c.key);
    EXPECT_EQ(e.EntryArea, c.area);
    EXPECT_EQ(e.EntryTypes, c.types);
    EXPECT_EQ(e.EntryNote, c.note);
    EXPECT_EQ(e.EntryTranslations, c.translations);
  }
}

// An entry may carry type w, but it has no display name, just like the unknown x.
TEST(EntryLine, WordTypeNames) {
  EXPECT_EQ(dictionary::WordTypeName('s'), "Subst.");
  EXPECT_EQ(dictionary::WordTypeName('r'), Cp("Präp."));
  EXPECT_EQ(dictionary::WordTypeName('o'), "Pron/Adv");
  EXPECT_EQ(dictionary::WordTypeName('w'), "");
  EXPECT_EQ(dictionary::WordTypeName('x'), "");
}

}  // namespace
