#include "store/line_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "line_list_fixture.h"
#include "platform/memory.h"
#include "state/run_state.h"
#include "store/xms_store.h"

namespace {

using store::LineList;
using store_test::ListTest;
using store_test::Texts;
using Lines = std::vector<std::string>;

using Positions = ListTest;

TEST_P(Positions, OperationsMoveTheCursorAsDocumented) {
  struct Case {
    const char* what;
    Lines lines;
    std::function<void(LineList&)> ops;
    size_t index;
    bool atEnd;
    const char* text;
    Lines after;
  };
  const Lines abc = {"a", "b", "c"};
  std::vector<Case> cases = {
      {"fresh empty list", {}, [](LineList&) {}, 0, true, "", {}},
      {"GoFirst on empty", {}, [](LineList& l) { l.GoFirst(); }, 1, true, "", {}},
      {"first appended line is current", abc, [](LineList&) {}, 1, false, "a", abc},
      {"GoLast", abc, [](LineList& l) { l.GoLast(); }, 3, false, "c", abc},
      {"GoNext from the last line",
       abc, [](LineList& l) { l.GoLast(); l.GoNext(); }, 4, true, "", abc},
      {"GoNext past the end stays",
       abc, [](LineList& l) { l.GoLast(); l.GoNext(); l.GoNext(); }, 4, true, "", abc},
      {"GoPrev from past the end",
       abc, [](LineList& l) { l.GoLast(); l.GoNext(); l.GoPrev(); }, 3, false, "c", abc},
      {"GoPrev on the first line", abc, [](LineList& l) { l.GoPrev(); }, 1, false, "a", abc},
      {"GoTo(0) does nothing", abc, [](LineList& l) { l.GoLast(); l.GoTo(0); }, 3, false, "c", abc},
      {"GoTo on empty does nothing", {}, [](LineList& l) { l.GoTo(3); }, 0, true, "", {}},
      {"GoTo a middle line", abc, [](LineList& l) { l.GoTo(2); }, 2, false, "b", abc},
      {"GoTo past the end", abc, [](LineList& l) { l.GoTo(8); }, 4, true, "", abc},
      {"GoTo back from past the end",
       abc, [](LineList& l) { l.GoTo(8); l.GoTo(2); }, 2, false, "b", abc},
      {"GoTo backwards",
       {"a", "b", "c", "d", "e"}, [](LineList& l) { l.GoTo(4); l.GoTo(2); }, 2, false, "b",
       {"a", "b", "c", "d", "e"}},
      {"DeleteCurrent on the last line",
       abc, [](LineList& l) { l.GoLast(); l.DeleteCurrent(); }, 2, false, "b", {"a", "b"}},
      {"DeleteCurrent in the middle",
       abc, [](LineList& l) { l.GoTo(2); l.DeleteCurrent(); }, 2, false, "c", {"a", "c"}},
      {"DeleteCurrent on the first line",
       abc, [](LineList& l) { l.DeleteCurrent(); }, 1, false, "b", {"b", "c"}},
      {"DeleteCurrent on the only line", {"a"}, [](LineList& l) { l.DeleteCurrent(); }, 0, true, "", {}},
      {"DeleteCurrent past the end",
       abc, [](LineList& l) { l.GoTo(9); l.DeleteCurrent(); }, 4, true, "", abc},
      {"a list emptied by deletion takes new lines",
       {"a"}, [](LineList& l) { l.DeleteCurrent(); l.Append("n"); }, 1, false, "n", {"n"}},
      {"Append keeps the position",
       abc, [](LineList& l) { l.GoTo(2); l.Append("d"); }, 2, false, "b", {"a", "b", "c", "d"}},
      {"Append after GoFirst on empty", {}, [](LineList& l) { l.GoFirst(); l.Append("x"); }, 1, false, "x", {"x"}},
      {"Prepend keeps the current line",
       abc, [](LineList& l) { l.GoTo(2); l.Prepend("z"); }, 3, false, "b", {"z", "a", "b", "c"}},
      {"Prepend past the end stays past the end",
       abc, [](LineList& l) { l.GoTo(9); l.Prepend("z"); }, 5, true, "", {"z", "a", "b", "c"}},
      {"Prepend to empty", {}, [](LineList& l) { l.Prepend("x"); }, 1, false, "x", {"x"}},
      {"InsertBefore takes the current place",
       abc, [](LineList& l) { l.GoTo(2); l.InsertBefore("x"); }, 2, false, "x", {"a", "x", "b", "c"}},
      {"InsertBefore the first line",
       abc, [](LineList& l) { l.InsertBefore("x"); }, 1, false, "x", {"x", "a", "b", "c"}},
      {"InsertBefore past the end appends",
       abc, [](LineList& l) { l.GoTo(9); l.InsertBefore("x"); }, 4, false, "x", {"a", "b", "c", "x"}},
      {"InsertBefore on empty", {}, [](LineList& l) { l.InsertBefore("x"); }, 1, false, "x", {"x"}},
      {"ReplaceCurrent keeps the position",
       abc, [](LineList& l) { l.GoTo(2); l.ReplaceCurrent("bee"); }, 2, false, "bee", {"a", "bee", "c"}},
      {"ReplaceCurrent past the end does nothing",
       abc, [](LineList& l) { l.GoTo(9); l.ReplaceCurrent("x"); }, 4, true, "", abc},
      {"Clear", abc, [](LineList& l) { l.GoTo(2); l.Clear(); }, 0, true, "", {}},
  };
  for (const auto& c : cases) {
    list.Clear();
    Fill(c.lines);
    c.ops(list);
    EXPECT_EQ(list.Index(), c.index) << c.what;
    EXPECT_EQ(list.AtEnd(), c.atEnd) << c.what;
    EXPECT_STREQ(list.CurrentText(), c.text) << c.what;
    EXPECT_EQ(list.IsEmpty(), c.after.empty()) << c.what;
    EXPECT_EQ(Texts(list), c.after) << c.what;
  }
}

TEST_P(Positions, GoToFromAnywhereReachesTheLine) {
  for (int i = 1; i <= 40; ++i) list.Append(std::to_string(i));
  for (size_t from : {1, 3, 20, 38, 40, 41}) {
    for (size_t to = 1; to <= 40; ++to) {
      list.GoTo(from);
      list.GoTo(to);
      ASSERT_EQ(list.Index(), to);
      ASSERT_EQ(list.CurrentString(), std::to_string(to)) << from << " -> " << to;
    }
  }
}

using LineTexts = ListTest;

TEST_P(LineTexts, ReplaceKeepsEveryOtherLine) {
  struct Case {
    size_t line;
    const char* text;
  };
  for (auto c : std::initializer_list<Case>{{1, "ab"},
                                            {1, "abcd"},
                                            {1, "a much longer text"},
                                            {2, ""},
                                            {2, "wxyz"},
                                            {2, "grown beyond its old length"},
                                            {3, "x"},
                                            {3, "a much longer last text"}}) {
    list.Clear();
    Fill({"abc", "abcd", "xyz"});
    Lines expected = {"abc", "abcd", "xyz"};
    list.GoTo(c.line);
    list.ReplaceCurrent(c.text);
    EXPECT_FALSE(state::FailureFlag);
    expected[c.line - 1] = c.text;
    EXPECT_EQ(Texts(list), expected) << c.line << " := " << c.text;
    list.Append("after");  // the store's next text must not touch the replaced ones
    expected.push_back("after");
    EXPECT_EQ(Texts(list), expected) << c.line << " := " << c.text;
  }
}

TEST_P(LineTexts, LongAndEmptyTexts) {
  std::string longText(600, 'x');
  Fill({"", longText, "next"});
  EXPECT_STREQ(list.CurrentText(), "");
  list.GoNext();
  EXPECT_EQ(std::string(list.CurrentText()), longText.substr(0, 511));
  EXPECT_EQ(list.CurrentString(), longText.substr(0, 255));
  list.GoNext();
  EXPECT_STREQ(list.CurrentText(), "next");
  list.GoTo(2);
  list.ReplaceCurrent("");
  EXPECT_EQ(Texts(list), (Lines{"", "", "next"}));
}

TEST_P(LineTexts, SwapTextsExchangesOnlyTexts) {
  Fill({"a", "b", "c"});
  list.GoTo(2);
  list.SwapTexts(list.FirstNode(), list.LastNode());
  EXPECT_EQ(Texts(list), (Lines{"c", "b", "a"}));
  EXPECT_EQ(list.Index(), 2u);
  EXPECT_STREQ(list.CurrentText(), "b");
}

TEST_P(LineTexts, ReverseSwapsFromBothEnds) {
  struct Case {
    Lines lines;
    size_t at;
    Lines reversed;
  };
  for (const auto& c : std::vector<Case>{{{}, 0, {}},
                                         {{"a"}, 1, {"a"}},
                                         {{"a", "b"}, 1, {"b", "a"}},
                                         {{"a", "b", "c", "d", "e"}, 2, {"e", "d", "c", "b", "a"}}}) {
    list.Clear();
    Fill(c.lines);
    list.GoTo(c.at);
    list.Reverse();
    EXPECT_EQ(list.Index(), c.at);  // the position keeps its node, which has another text
    if (c.at > 0) {
      EXPECT_EQ(list.CurrentString(), c.reversed[c.at - 1]);
    }
    EXPECT_EQ(Texts(list), c.reversed);
  }
}

using LineMemory = ListTest;

TEST_P(LineMemory, ARefusedAdditionLeavesTheListUnchanged) {
  struct Case {
    const char* what;
    size_t at;
    std::function<void(LineList&)> add;
  };
  for (const auto& c : std::vector<Case>{
           {"Append", 2, [](LineList& l) { l.Append("x"); }},
           {"Prepend", 2, [](LineList& l) { l.Prepend("x"); }},
           {"InsertBefore", 2, [](LineList& l) { l.InsertBefore("x"); }},
           {"InsertBefore past the end", 4, [](LineList& l) { l.InsertBefore("x"); }}}) {
    list.Clear();
    platform::SetHeapBudget(size_t{1} << 30);
    Fill({"a", "b", "c"});
    list.GoTo(c.at);
    platform::SetHeapBudget(platform::HeapInUse() + 499);
    c.add(list);
    EXPECT_TRUE(state::FailureFlag) << c.what;
    EXPECT_EQ(list.Index(), c.at) << c.what;
    EXPECT_EQ(Texts(list), (Lines{"a", "b", "c"})) << c.what;
    platform::SetHeapBudget(platform::HeapInUse() + 500);
    c.add(list);
    EXPECT_FALSE(state::FailureFlag) << c.what;
    EXPECT_EQ(list.Count(), 4u) << c.what;
  }
}

TEST_P(LineMemory, TheFirstLineOfAnEmptyListNeedsNoReserve) {
  platform::SetHeapBudget(0);
  list.Append("first");
  EXPECT_FALSE(state::FailureFlag);
  list.Append("second");
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_EQ(Texts(list), (Lines{"first"}));
}

TEST_P(LineMemory, EveryLineIsChargedToTheHeapAndGivenBack) {
  size_t before = platform::HeapInUse();
  list.Append(std::string(200, 'x'));
  size_t charged = platform::HeapInUse() - before;
  EXPECT_GT(charged, 0u);
  // A heap copy of the text is charged as well; in the store only the node is.
  if (GetParam())
    EXPECT_LT(charged, 200u);
  else
    EXPECT_GT(charged, 200u);
  list.Append("y");
  list.GoFirst();
  list.ReplaceCurrent(std::string(300, 'z'));
  list.Clear();
  EXPECT_EQ(platform::HeapInUse(), before);
}

TEST_P(LineMemory, EmptyingAListReleasesTheStore) {
  Fill({"a", "b"});
  EXPECT_EQ(store::XmsStore.handle != 0, GetParam());
  list.DeleteCurrent();
  EXPECT_EQ(store::XmsStore.handle != 0, GetParam());
  list.DeleteCurrent();
  EXPECT_EQ(store::XmsStore.handle, 0);
  Fill({"c"});
  list.Clear();
  EXPECT_EQ(store::XmsStore.handle, 0);
  EXPECT_EQ(list.Index(), 0u);
}

INSTANTIATE_TEST_SUITE_P(StoreOnAndOff, Positions, ::testing::Bool(), store_test::StoreName);
INSTANTIATE_TEST_SUITE_P(StoreOnAndOff, LineTexts, ::testing::Bool(), store_test::StoreName);
INSTANTIATE_TEST_SUITE_P(StoreOnAndOff, LineMemory, ::testing::Bool(), store_test::StoreName);

}  // namespace
