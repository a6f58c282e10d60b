/*
 * Checks store::LineList by putting a list through its operations and comparing texts, position,
 * memory charge and observer calls with what each should leave behind. The parameterised tests run
 * twice, with the line texts in the XMS store and with them on the heap, and expect the same
 * behaviour from both apart from the memory they charge and the store handle they hold. Short
 * scripts drive the cursor and observer tests, while a long random run is compared with plain
 * vectors. The heap budget, the failure flag and the store handle are global state, so the fixture
 * resets the program state before and after each test, and tests that loop over cases empty the
 * list themselves.
 */
#include "store/line_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <map>
#include <random>
#include <sstream>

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

// The operations of a test script: a word, with ":text" or ":n" for those that take one.
using Operation = void (*)(LineList&, const std::string&);
// RunScript hands over whatever follows the first colon, or an empty string if there is none.
// Operations without an argument ignore it, but "goto" passes it to std::stoul, which throws if it
// does not begin with a number.
const std::map<std::string, Operation> kOperations = {
    {"first", [](LineList& l, const std::string&) { l.GoFirst(); }},
    {"last", [](LineList& l, const std::string&) { l.GoLast(); }},
    {"next", [](LineList& l, const std::string&) { l.GoNext(); }},
    {"prev", [](LineList& l, const std::string&) { l.GoPrev(); }},
    {"goto", [](LineList& l, const std::string& n) { l.GoTo(std::stoul(n)); }},
    {"delete", [](LineList& l, const std::string&) { l.DeleteCurrent(); }},
    {"clear", [](LineList& l, const std::string&) { l.Clear(); }},
    {"append", [](LineList& l, const std::string& text) { l.Append(text); }},
    {"prepend", [](LineList& l, const std::string& text) { l.Prepend(text); }},
    {"insert", [](LineList& l, const std::string& text) { l.InsertBefore(text); }},
    {"replace", [](LineList& l, const std::string& text) { l.ReplaceCurrent(text); }},
};

// Runs the operations of a script, separated by blanks.
void RunScript(LineList& list, const std::string& script) {
  // Splitting happens at white space, so a text in a script cannot contain a blank; tests that
  // need one call the list directly.
  std::istringstream words(script);
  for (std::string word; words >> word;) {
    size_t colon = word.find(':');
    auto operation = kOperations.find(word.substr(0, colon));
    // A failed ASSERT returns from this helper only, not from the calling test. It has to come
    // before the next line, which would otherwise dereference the end iterator for a misspelt
    // word.
    ASSERT_NE(operation, kOperations.end()) << word;
    operation->second(list, colon == std::string::npos ? "" : word.substr(colon + 1));
  }
}

// Positions count from 1. An empty list stands at 0, and Count() + 1 is the place past the end,
// where AtEnd() holds and the current text is empty. For example, "goto:8" on three lines stops at
// 4, "goto:0" leaves the position alone, and deleting the last line steps back to the one before
// it, while deleting any other line makes its successor current.
TEST_P(Positions, OperationsMoveTheCursorAsDocumented) {
  struct Case {
    Lines lines;
    const char* script;
    size_t index;
    bool atEnd;
    const char* text;
    Lines after;
  };
  const Lines abc = {"a", "b", "c"}, abcde = {"a", "b", "c", "d", "e"};
  const std::vector<Case> cases = {
      {{}, "", 0, true, "", {}},
      {{}, "first", 1, true, "", {}},
      {abc, "", 1, false, "a", abc},                      // the first line added is current
      {abc, "last", 3, false, "c", abc},
      {abc, "last next", 4, true, "", abc},
      {abc, "last next next", 4, true, "", abc},
      {abc, "last next prev", 3, false, "c", abc},
      {abc, "prev", 1, false, "a", abc},
      {abc, "last goto:0", 3, false, "c", abc},
      {{}, "goto:3", 0, true, "", {}},
      {abc, "goto:2", 2, false, "b", abc},
      {abc, "goto:8", 4, true, "", abc},
      {abc, "goto:8 goto:2", 2, false, "b", abc},
      {abcde, "goto:4 goto:2", 2, false, "b", abcde},
      {abc, "last delete", 2, false, "b", {"a", "b"}},
      {abc, "goto:2 delete", 2, false, "c", {"a", "c"}},
      {abc, "delete", 1, false, "b", {"b", "c"}},
      {{"a"}, "delete", 0, true, "", {}},
      {abc, "goto:9 delete", 4, true, "", abc},
      {{"a"}, "delete append:n", 1, false, "n", {"n"}},
      {abc, "goto:2 append:d", 2, false, "b", {"a", "b", "c", "d"}},
      {{}, "first append:x", 1, false, "x", {"x"}},
      {abc, "goto:2 prepend:z", 3, false, "b", {"z", "a", "b", "c"}},
      {abc, "goto:9 prepend:z", 5, true, "", {"z", "a", "b", "c"}},
      {{}, "prepend:x", 1, false, "x", {"x"}},
      {abc, "goto:2 insert:x", 2, false, "x", {"a", "x", "b", "c"}},
      {abc, "insert:x", 1, false, "x", {"x", "a", "b", "c"}},
      {abc, "goto:9 insert:x", 4, false, "x", {"a", "b", "c", "x"}},
      {{}, "insert:x", 1, false, "x", {"x"}},
      {abc, "goto:2 replace:bee", 2, false, "bee", {"a", "bee", "c"}},
      {abc, "goto:9 replace:x", 4, true, "", abc},
      {abc, "goto:2 clear", 0, true, "", {}},
  };
  for (const auto& c : cases) {
    list.Clear();
    Fill(c.lines);
    RunScript(list, c.script);
    SCOPED_TRACE(testing::PrintToString(c.lines) + " then \"" + c.script + "\"");
    // The index is compared before Texts runs, because Texts walks the list with GoFirst and
    // GoNext and then restores the position with GoTo. On an empty list GoFirst alone turns index
    // 0 into 1.
    EXPECT_EQ(list.Index(), c.index);
    EXPECT_EQ(list.AtEnd(), c.atEnd);
    EXPECT_STREQ(list.CurrentText(), c.text);
    EXPECT_EQ(list.IsEmpty(), c.after.empty());
    EXPECT_EQ(Texts(list), c.after);
  }
}

TEST_P(Positions, GoToFromAnywhereReachesTheLine) {
  for (int i = 1; i <= 40; ++i) list.Append(std::to_string(i));
  // The starting points lie at both ends, near them and in the middle, and 41 is the place past
  // the last of the 40 lines. A line's text is its own number, so an index that disagrees with its
  // node shows at once.
  for (size_t from : {1, 3, 20, 38, 40, 41}) {
    for (size_t to = 1; to <= 40; ++to) {
      list.GoTo(from);
      list.GoTo(to);
      ASSERT_EQ(list.Index(), to);
      ASSERT_EQ(list.CurrentString(), std::to_string(to)) << from << " -> " << to;
    }
  }
}

// Lines over many blocks of nodes, added, deleted and moved at random with nodes given
// back and taken again, and origins going with their texts: the list always holds what a
// plain vector holds after the same operations.
TEST_P(Positions, ManyLinesFollowAPlainModel) {
  // The fixed seed makes each run repeat the same steps, so a failure can be reproduced.
  std::mt19937 random(5);
  std::vector<std::string> model;
  std::vector<bool> withOrigin;
  for (int n = 0; n < 10000; ++n) {
    list.Append("L" + std::to_string(n));
    model.push_back("L" + std::to_string(n));
    bool origin = n % 7 == 0;
    // An append makes its line the last one, so LastNode() is the line just added. Every seventh
    // line gets an origin whose bytes equal its text, which lets the final check notice an origin
    // that ended up on the wrong line.
    if (origin) LineList::SetOrigin(list.LastNode(), store::LineOrigin{.bytes = model.back()});
    withOrigin.push_back(origin);
  }
  for (int step = 0; step < 2000; ++step) {
    // The line number is 1-based, hence the "at - 1" in the vector code below. The 2000 steps can
    // delete at most 2000 of the 10000 lines, so the model is never empty and the modulo never
    // divides by zero.
    size_t at = 1 + random() % model.size();
    list.GoTo(at);
    switch (random() % 4) {
      case 0:
        list.DeleteCurrent();
        model.erase(model.begin() + static_cast<long>(at - 1));
        withOrigin.erase(withOrigin.begin() + static_cast<long>(at - 1));
        break;
      case 1: {
        std::string text = "N" + std::to_string(step);
        list.InsertBefore(text);
        model.insert(model.begin() + static_cast<long>(at - 1), text);
        withOrigin.insert(withOrigin.begin() + static_cast<long>(at - 1), false);
        break;
      }
      default: {
        // Two of the four random values lead here, and a block covers up to 3000 lines, cut off at
        // the last line. The target "before" may be as high as the size plus one, which means
        // behind the last line.
        size_t to = std::min(model.size(), at + random() % 3000);
        size_t before = 1 + random() % (model.size() + 1);
        // A target from "at" to "to + 1" lies inside the block or directly at its edges, where
        // there is nothing to move, so the step is skipped for the list and the model alike.
        if (before >= at && before <= to + 1) break;
        list.MoveLines(at, to, before);
        auto rotate = [&](auto& v) {
          auto first = v.begin() + static_cast<long>(at - 1);
          auto last = v.begin() + static_cast<long>(to);
          auto target = v.begin() + static_cast<long>(before - 1);
          if (before < at)
            std::rotate(target, first, last);
          else
            std::rotate(first, last, target);
        };
        rotate(model);
        rotate(withOrigin);
      }
    }
  }
  ASSERT_EQ(Texts(list), model);
  size_t line = 0;
  for (store::LineNode* node = list.FirstNode(); node != nullptr;
       node = LineList::NextNode(node), ++line) {
    const store::LineOrigin* origin = LineList::OriginOf(node);
    // OriginOf gives null for a line without an origin, so the flag must agree before the bytes
    // are looked at.
    ASSERT_EQ(origin != nullptr, withOrigin[line]) << line;
    if (origin != nullptr) {
      EXPECT_EQ(origin->bytes, model[line]) << line;
    }
  }
}

using LineTexts = ListTest;
using LineTexts = ListTest;

// The new texts are shorter than, equal to or longer than the old ones, and they go to the first,
// middle and last line. Each could disturb its neighbours in a different way if the store wrote
// over the wrong bytes.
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
    // The flag would be up if the replacement had been refused for lack of memory, and the text
    // comparison below would then mislead.
    EXPECT_FALSE(state::FailureFlag);
    expected[c.line - 1] = c.text;
    EXPECT_EQ(Texts(list), expected) << c.line << " := " << c.text;
    list.Append("after");  // the store's next text must not touch the replaced ones
    expected.push_back("after");
    EXPECT_EQ(Texts(list), expected) << c.line << " := " << c.text;
  }
}

TEST_P(LineTexts, LongAndEmptyTexts) {
  std::string longText(3000, 'x');
  Fill({"", longText, "next"});
  EXPECT_STREQ(list.CurrentText(), "");
  list.GoNext();
  // The two accessors have different limits: CurrentText gives up to kMaxLineText characters,
  // while CurrentString gives at most 255.
  EXPECT_EQ(std::string(list.CurrentText()), longText.substr(0, store::kMaxLineText));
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
  // The nodes stay in place and only their contents change, so the position on the untouched
  // middle line must survive.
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
  for (const auto& c :
       std::vector<Case>{{{}, 0, {}},
                         {{"a"}, 1, {"a"}},
                         {{"a", "b"}, 1, {"b", "a"}},
                         {{"a", "b", "c", "d", "e"}, 2, {"e", "d", "c", "b", "a"}}}) {
    list.Clear();
    Fill(c.lines);
    list.GoTo(c.at);
    list.Reverse();
    EXPECT_EQ(list.Index(), c.at);  // the position keeps its node, which has another text
    // The empty list stands at 0, and "at - 1" would then index outside the expected lines.
    if (c.at > 0) {
      EXPECT_EQ(list.CurrentString(), c.reversed[c.at - 1]);
    }
    EXPECT_EQ(Texts(list), c.reversed);
  }
}

// A line's origin (what its file held) stays with its text: a replacement drops the kept
// bytes and marks the line changed, swapping, sorting and reversing carry it along.
TEST_P(LineTexts, AnOriginGoesWithItsTextUntilTheTextIsReplaced) {
  auto origin = [](const std::string& bytes) {
    store::LineOrigin o;
    o.bytes = bytes;
    o.textDiffers = true;
    return o;
  };
  auto bytesOf = [this] {
    Lines bytes;
    // A "-" stands for a line without an origin, and an empty string for an origin whose bytes
    // were dropped. The two must stay apart, since a replacement empties the bytes but keeps the
    // origin.
    for (store::LineNode* n = list.FirstNode(); n != nullptr; n = LineList::NextNode(n))
      bytes.push_back(LineList::OriginOf(n) != nullptr ? LineList::OriginOf(n)->bytes : "-");
    return bytes;
  };
  Fill({"b        x", "plain", "a        y"});
  LineList::SetOrigin(list.FirstNode(), origin("b\tx"));
  LineList::SetOrigin(list.LastNode(), origin("a\ty"));
  list.Sort();
  EXPECT_EQ(Texts(list), (Lines{"a        y", "b        x", "plain"}));
  EXPECT_EQ(bytesOf(), (Lines{"a\ty", "b\tx", "-"}));
  list.Reverse();
  EXPECT_EQ(bytesOf(), (Lines{"-", "b\tx", "a\ty"}));
  list.SwapTexts(list.FirstNode(), list.LastNode());
  EXPECT_EQ(bytesOf(), (Lines{"a\ty", "b\tx", "-"}));
  list.GoTo(2);
  list.ReplaceCurrent("b x");
  EXPECT_EQ(bytesOf(), (Lines{"a\ty", "", "-"}));
  // Only the replaced line loses its "unchanged" mark; the first line, merely moved about by
  // sorting, reversing and swapping, still has it.
  EXPECT_FALSE(LineList::OriginOf(list.CurrentNode())->unchanged);
  EXPECT_TRUE(LineList::OriginOf(list.FirstNode())->unchanged);
  list.GoFirst();
  list.ReplaceCurrent("a");  // shorter: written over the old text in the store
  EXPECT_FALSE(LineList::OriginOf(list.FirstNode())->unchanged);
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
    // The budget left by the previous case is too tight to fill the list again, so it is raised
    // first.
    platform::SetHeapBudget(size_t{1} << 30);
    Fill({"a", "b", "c"});
    list.GoTo(c.at);
    // Adding to a list that already has lines needs 500 free bytes. With 499 the call is refused,
    // raises the flag and leaves position and texts alone; with exactly 500 the same call goes
    // through and the flag is down again.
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
  // Even with no budget at all the first line is accepted; the reserve is demanded from the second
  // line on.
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
  store::LineOrigin origin;
  origin.bytes = std::string(100, 'o');
  origin.lineEnd = "\n";
  LineList::SetOrigin(list.LastNode(), origin);
  LineList::SetOrigin(list.FirstNode(), origin);
  // Two origins of 100 bytes each account for the 200, on top of the charge for the first line.
  EXPECT_GT(platform::HeapInUse() - before, charged + 200);  // the origins are charged too
  list.GoFirst();
  list.ReplaceCurrent(std::string(300, 'z'));
  list.Clear();
  // The charge has to return to the exact starting value even though a text was replaced by a
  // longer one and an origin was dropped from its bytes. Any part charged but not given back would
  // show here.
  EXPECT_EQ(platform::HeapInUse(), before);
  Fill({"a", "b"});
  // Init on a list that still holds lines gives their memory back too, just as Clear does.
  list.Init();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(platform::HeapInUse(), before);
}

TEST_P(LineMemory, EmptyingAListReleasesTheStore) {
  Fill({"a", "b"});
  // A handle is held only while the store is on and the list has lines. Deleting one of two lines
  // keeps it; removing the last one releases it, whether by DeleteCurrent or by Clear.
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

// Lists on the heap may hold lines side by side; emptying one leaves the other alone.
TEST(LineLists, ListsOnTheHeapAreIndependent) {
  // This is a plain TEST without the fixture, so it has to reset the program state itself.
  platform::ResetProgramState();
  LineList a, b;
  for (int i = 0; i < 3000; ++i) {
    a.Append("a" + std::to_string(i));
    b.Append("b" + std::to_string(i));
  }
  a.Clear();
  b.GoTo(2999);
  EXPECT_EQ(b.CurrentString(), "b2998");
  for (int i = 0; i < 10; ++i) a.Append("again");
  b.GoLast();
  EXPECT_EQ(b.CurrentString(), "b2999");
  EXPECT_EQ(b.Count(), 3000u);
  EXPECT_EQ(Texts(a).size(), 10u);
}

// What an observer is told: each change with the line it concerns and what reverses it;
// nothing for a change the list refuses or one that leaves the text as it was.
class Told : public store::LineListObserver {
 public:
  void Replaced(size_t line, std::string_view before, std::string_view after,
                const store::LineOrigin* origin) override {
    // The views are copied into a string at once. The origin in brackets is the one the line had
    // before the replacement.
    Add("replaced " + std::to_string(line) + " " + std::string(before) + ">" + std::string(after) +
        (origin != nullptr ? " [" + origin->bytes + "]" : ""));
  }
  void Inserted(size_t line) override { Add("inserted " + std::to_string(line)); }
  void Deleting(size_t line, std::string_view text, const store::LineOrigin*) override {
    Add("deleting " + std::to_string(line) + " " + std::string(text));
  }
  void Moved(size_t from, size_t to, size_t before) override {
    Add("moved " + std::to_string(from) + "-" + std::to_string(to) + ">" + std::to_string(before));
  }
  void OriginChanged(size_t line, const store::LineOrigin* before) override {
    // "none" means that the line had no origin, while "[]" means that it had one with empty bytes.
    Add("origin " + std::to_string(line) +
        (before != nullptr ? " [" + before->bytes + "]" : " none"));
  }
  void Rebuilt() override { Add("rebuilt"); }
  // Calls are joined with "; " in the order they arrive, so one comparison checks their number,
  // order and arguments.
  std::string told;

 private:
  void Add(const std::string& what) { told += (told.empty() ? "" : "; ") + what; }
};

using LineObserver = ListTest;

// Line numbers are those at the time of the change: with three lines, "append:d prepend:z" reports
// 4 and then 1. Replacing a text with itself reports nothing, and Clear reports one rebuild rather
// than a deletion for each line.
TEST_P(LineObserver, IsToldEveryChangeAndOnlyThose) {
  struct Case {
    const char* script;
    const char* told;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"goto:2 replace:x", "replaced 2 b>x"},
           {"goto:2 replace:b", ""},
           {"append:d prepend:z", "inserted 4; inserted 1"},
           {"goto:3 insert:y", "inserted 3"},
           {"goto:2 delete", "deleting 2 b"},
           {"clear", "rebuilt"},
       }) {
    list.Clear();
    Fill({"a", "b", "c"});
    Told observer;
    // The observer is attached after the list is filled, so the setup does not appear in its
    // record.
    list.SetObserver(&observer);
    RunScript(list, c.script);
    EXPECT_EQ(observer.told, c.told) << c.script;
    // The observer goes out of scope before the list is cleared again, so it must be detached
    // first or the list would call a destroyed object.
    list.SetObserver(nullptr);
  }
  list.Clear();
  Fill({"a", "b", "c"});
  Told observer;
  list.SetObserver(&observer);
  list.MoveLines(1, 2, 4);
  store::LineOrigin origin;
  origin.bytes = "c\tc";
  list.GoTo(1);
  list.SetCurrentOrigin(&origin);
  list.ReplaceCurrent("cc");
  list.SetCurrentOrigin(nullptr);
  list.Sort();
  // The replacement dropped the file's bytes from the origin; it is told as it was before.
  EXPECT_EQ(observer.told,
            "moved 1-2>4; origin 1 none; replaced 1 c>cc [c\tc]; origin 1 []; rebuilt");
  // Refused for lack of memory: the list is as it was, and nobody is told.
  observer.told.clear();
  // 100 free bytes are well below the 500 an addition needs, so all three calls are refused.
  platform::SetHeapBudget(platform::HeapInUse() + 100);
  list.Append("x");
  list.Prepend("x");
  list.InsertBefore("x");
  EXPECT_EQ(observer.told, "");
  list.SetObserver(nullptr);
}

// Each alias of ListTest is a suite name of its own and needs its own instantiation for its tests
// to run. Bool() supplies false and true, which StoreName turns into "Heap" and "Store" in the
// test names.
INSTANTIATE_TEST_SUITE_P(StoreOnAndOff, Positions, ::testing::Bool(), store_test::StoreName);
INSTANTIATE_TEST_SUITE_P(StoreOnAndOff, LineObserver, ::testing::Bool(), store_test::StoreName);
INSTANTIATE_TEST_SUITE_P(StoreOnAndOff, LineTexts, ::testing::Bool(), store_test::StoreName);
INSTANTIATE_TEST_SUITE_P(StoreOnAndOff, LineMemory, ::testing::Bool(), store_test::StoreName);

}  // namespace
