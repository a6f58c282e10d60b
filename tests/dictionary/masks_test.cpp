/*
 * Checks the filters that narrow a dictionary search: a wildcard mask on the key, and masks for
 * type letters and the area character. The masks are globals set before each call. The key is
 * passed as an argument, while types and area come from the entry that ParseEntryLine read last.
 */
#include <gtest/gtest.h>

#include "dictionary/entry.h"
#include "dictionary/lookup.h"
#include "harness/session.h"

namespace {

TEST(Masks, SearchMask) {
  testing_support::Session s;
  struct Case {
    const char* mask;
    const char* key;
    bool matches;
  };
  // With two stars, the text after the second must end the key: a*b*c* needs the literal ending
  // "c*", so "abc*" matches and "abcd" does not.
  for (const Case& c : std::initializer_list<Case>{
           {"", "anything", true},        {"*", "anything", true},
           {"h?us", "haus", true},        {"h?us", "hous", true},
           {"h?us", "hausen", false},     {"h?us", "Haus", false},  // exact case
           {"*keit", "Heiterkeit", true}, {"*keit", "keit", true},
           {"*keit", "Keit", false},      {"ver*en", "verlaufen", true},
           {"ver*en", "veren", true},     {"ver*en", "verlauf", false},
           {"an*a*e", "anlage", true},    {"an*a*e", "anbe", true},  // the middle may be anywhere
           {"an*a*e", "anklet", false},   {"a**b", "ab", false},
           {"a**b", "axxb", false},       {"h*?*e", "house", false},  // "?" is literal inside
           {"h*?*e", "h?e", true},        {"a*b*c*", "abc*", true},   // a third star is literal
           {"a*b*c*", "abcd", false},     {"ab*", "a", false},
       }) {
    dictionary::SearchMask = c.mask;
    EXPECT_EQ(dictionary::MatchesSearchMask(c.key), c.matches) << c.mask << " / " << c.key;
  }
}

TEST(Masks, TypeAndAreaMasks) {
  testing_support::Session s;
  // The area is 3 and the types are v and s.
  dictionary::ParseEntryLine("laufen*3vs*run/walk");
  struct Case {
    const char *types, *areas;
    bool typeMatches, areaMatches;
  };
  // One shared character is enough: "av" meets "vs" in v. An empty mask accepts the entry.
  for (const Case& c : std::initializer_list<Case>{{"", "", true, true},
                                                   {"s", "3", true, true},
                                                   {"ad", "0129", false, false},
                                                   {"av", "23", true, true}}) {
    dictionary::TypeMask = c.types;
    dictionary::AreaMask = c.areas;
    EXPECT_EQ(dictionary::MatchesTypeMask(), c.typeMatches) << c.types;
    EXPECT_EQ(dictionary::MatchesAreaMask(), c.areaMatches) << c.areas;
  }
  dictionary::ParseEntryLine("x**y");  // no area character
  dictionary::AreaMask = "0";
  EXPECT_FALSE(dictionary::MatchesAreaMask());
}

}  // namespace
