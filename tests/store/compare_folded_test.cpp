#include <gtest/gtest.h>

#include "store/line_list.h"

namespace {

using store::CompareFolded;
using store::CompareFoldedMax;

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(CompareFolded, FoldsLettersAndUmlautsOnly) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  for (auto c : std::initializer_list<Case>{
           {"haus", "HAUS", 0},
           {"\x84rger", "\x8ERGER", 0},  // ärger / ÄRGER
           {"\x94l", "\x99L", 0},        // öl / ÖL
           {"\x81"
            "ber",
            "\x9A"
            "BER",
            0},                        // über / ÜBER
           {"zebra", "\x84rger", -1},  // umlauts after Z
           {"\x9A"
            "ber",
            "\xE1", -1},         // ß after the umlauts
           {"\xE1", "\xE1", 0},  // ß keeps its value and is not folded
           {"a", "b", -1},
           {"B", "a", 1},
           {"haus", "hausboot", -1},          // the shorter text first
           {"haus\x01x", "haus am see", -1},  // code 1 below the blank
           {"[", "a", 1},                     // other bytes by value: '[' above 'A'
           {"", "", 0},
       }) {
    EXPECT_EQ(Sign(CompareFolded(c.a, c.b)), c.sign) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(CompareFolded(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
  }
}

TEST(CompareFolded, ReturnsTheFoldedDifference) {
  EXPECT_EQ(CompareFolded("abc", "ABD"), 'C' - 'D');
  EXPECT_EQ(CompareFolded("\x84", "z"), 0x8E - 'Z');
}

TEST(CompareFoldedMax, ComparesAtMostMaxCharactersCountingTheNul) {
  EXPECT_EQ(CompareFoldedMax("hausboot", "HAUSTIER", 4), 0);
  EXPECT_LT(CompareFoldedMax("hausboot", "HAUSTIER", 5), 0);
  // b's NUL counts: a longer a differs at b's end unless max stops before it.
  EXPECT_GT(CompareFoldedMax("hausboot", "haus", 5), 0);
  EXPECT_EQ(CompareFoldedMax("hausboot", "haus", 4), 0);
  EXPECT_LT(CompareFoldedMax("ha", "haus", 80), 0);
  EXPECT_EQ(CompareFoldedMax("anything", "else", 0), 0);
}

}  // namespace
