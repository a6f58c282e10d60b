#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "line_list_fixture.h"
#include "store/line_list.h"

namespace {

using store_test::ListTest;
using store_test::Texts;
using Lines = std::vector<std::string>;

using Sorting = ListTest;

// The sort key of a letter-file line: its first 80 characters, the first "*" as code 1.
std::string Key(const std::string& line) {
  std::string key = line.substr(0, 80);
  size_t star = key.find('*');
  if (star != std::string::npos) key[star] = '\x01';
  return key;
}

TEST_P(Sorting, GermanCollation) {
  struct Case {
    Lines lines;
    // Groups in order; the lines within a group compare equal and may come in any order.
    std::vector<Lines> groups;
  };
  for (const auto& c : std::vector<Case>{
           // b, A, ä, a, a*x
           {{"b", "A", "\x84", "a", "a*x"}, {{"a", "A"}, {"a*x"}, {"b"}, {"\x84"}}},
           // ß after Ü, Ü after Z; ö, Ö and ü fold, ß does not
           {{"\xE1",
             "\x9A"
             "ber",
             "zoo",
             "\x81"
             "bel",
             "\x94l", "\x99L"},
            {{"zoo"},
             {"\x99L", "\x94l"},
             {"\x81"
              "bel"},
             {"\x9A"
              "ber"},
             {"\xE1"}}},
           // the headword before its continuations: code 1 below the blank and the letters
           {{"Hausboot*s*houseboat", "Haus am See*s*x", "Haus*s*house", "haus*adj*y"},
            {{"haus*adj*y"}, {"Haus*s*house"}, {"Haus am See*s*x"}, {"Hausboot*s*houseboat"}}},
           // only the first "*" is code 1
           {{"a**", "a*"}, {{"a*"}, {"a**"}}},
       }) {
    list.Clear();
    for (const auto& line : c.lines) list.Append(line);
    list.GoLast();
    list.Sort();
    EXPECT_EQ(list.Index(), 1u);
    EXPECT_FALSE(list.AtEnd());
    Lines sorted = Texts(list);
    ASSERT_EQ(sorted.size(), c.lines.size());
    size_t at = 0;
    for (Lines group : c.groups) {
      Lines got(sorted.begin() + at, sorted.begin() + at + group.size());
      std::sort(group.begin(), group.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, group) << "group at " << at;
      at += group.size();
    }
  }
}

TEST_P(Sorting, OnlyTheFirst80CharactersCount) {
  const std::string p(79, 'm');
  // Equal in their first 80 characters: they must stay together between the others.
  list.Append(p + "b*z");
  list.Append("zz");
  list.Append(p + "b" + "a");
  list.Append("aa");
  list.Append(p + "a");
  list.Sort();
  Lines sorted = Texts(list);
  EXPECT_EQ(sorted[0], "aa");
  EXPECT_EQ(sorted[1], p + "a");
  EXPECT_EQ(sorted[4], "zz");
  EXPECT_EQ(Key(sorted[2]), p + "b");
  EXPECT_EQ(Key(sorted[3]), p + "b");
  EXPECT_EQ(store::CompareFoldedMax(Key(p + "b*z").c_str(), Key(p + "ba").c_str(), 80), 0);
}

TEST_P(Sorting, AgreesWithCompareFoldedMaxOnRandomLines) {
  // Letters of both cases, umlauts, ß, stars, blanks and some lines beyond 80 characters.
  const std::string alphabet = std::string("aAbBzZ*  ") + "\x84\x8E\x94\x99\x81\x9A\xE1" + "-.";
  std::mt19937 random(7);
  Lines lines;
  for (int i = 0; i < 3000; ++i) {
    size_t length = random() % 6 == 0 ? 75 + random() % 20 : random() % 8;
    std::string line(i % 3 == 0 ? 76 : 0, 'k');
    for (size_t k = 0; k < length; ++k) line += alphabet[random() % alphabet.size()];
    lines.push_back(line);
    list.Append(line);
  }
  list.Sort();
  Lines sorted = Texts(list);
  for (size_t i = 1; i < sorted.size(); ++i)
    ASSERT_LE(store::CompareFoldedMax(Key(sorted[i - 1]).c_str(), Key(sorted[i]).c_str(), 80), 0)
        << i;
  std::sort(lines.begin(), lines.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, lines);
}

TEST_P(Sorting, ShortListsAndThePosition) {
  list.GoTo(1);
  list.Sort();
  EXPECT_EQ(list.Index(), 1u);
  EXPECT_TRUE(list.AtEnd());
  list.Append("only");
  list.GoNext();
  list.Sort();
  EXPECT_EQ(list.Index(), 1u);
  EXPECT_STREQ(list.CurrentText(), "only");
}

INSTANTIATE_TEST_SUITE_P(StoreOnAndOff, Sorting, ::testing::Bool(), store_test::StoreName);

}  // namespace
