// The line list's use of the string store: space reuse on replacement and the undoing
// of additions the store refuses.
#include <gtest/gtest.h>

#include "line_list_fixture.h"
#include "platform/memory.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "store/xms_store.h"

namespace {

using store::XmsStore;
using store_test::Texts;
using Lines = std::vector<std::string>;

class StoredLines : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetProgramState();
    list.Init();
    ASSERT_TRUE(store::XmsInUse);
  }
  void TearDown() override {
    list.Clear();
    platform::ResetProgramState();
  }
  // Appends lines until the next one makes the block grow; the budget then holds no more.
  void FillToTheGrowthPoint() {
    for (int i = 0; XmsStore.handle == 0 || XmsStore.nextFree + store::kMaxLineText + 1 <= XmsStore.capacity; ++i)
      list.Append("line " + std::to_string(i) + std::string(90, '.'));
    platform::SetExtendedBudget(XmsStore.capacity + 1);
  }
  store::LineList list;
};

TEST_F(StoredLines, ReplaceReusesTheLastTextsSpaceAndAppendsOtherwise) {
  for (const char* line : {"one", "two", "three"}) list.Append(line);
  ASSERT_EQ(XmsStore.nextFree, 14u);
  list.GoLast();
  list.ReplaceCurrent("three and more");  // last in the store: stored again at 8
  EXPECT_EQ(XmsStore.nextFree, 8u + 15);
  list.GoFirst();
  list.ReplaceCurrent("longer one");  // not last: appended
  EXPECT_EQ(XmsStore.nextFree, 23u + 11);
  list.GoTo(2);
  list.ReplaceCurrent("tw");  // shorter: written over the old text
  EXPECT_EQ(XmsStore.nextFree, 34u);
  list.GoLast();
  list.ReplaceCurrent("x");                // the old text's length no longer reaches next free ...
  list.ReplaceCurrent("three and more!");  // ... so this one is appended
  EXPECT_EQ(XmsStore.nextFree, 34u + 16);
  EXPECT_FALSE(state::FailureFlag);
  EXPECT_EQ(Texts(list), (Lines{"longer one", "tw", "three and more!"}));
}

// Typing and deleting on the line stored last (the editor's cursor line after its first
// change) never grows the store, also after the line was shorter for a while.
TEST_F(StoredLines, TheLastTextShrinksAndGrowsInItsOwnPlace) {
  for (const char* line : {"one", "two"}) list.Append(line);
  list.GoFirst();
  list.ReplaceCurrent("one!");  // appended once: it is now the text stored last
  uint32_t after = XmsStore.nextFree;
  for (int i = 0; i < 1000; ++i) {
    list.ReplaceCurrent("one");
    list.ReplaceCurrent("one!");
  }
  EXPECT_EQ(XmsStore.nextFree, after);
  EXPECT_EQ(Texts(list), (Lines{"one!", "two"}));
}

TEST_F(StoredLines, TheFirstLineFailsWithoutABlock) {
  platform::SetExtendedBudget(1024);
  list.Append("x");
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.Index(), 0u);
  list.Prepend("x");
  EXPECT_TRUE(state::FailureFlag);
  list.InsertBefore("x");
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(platform::HeapInUse(), 0u);
}

TEST_F(StoredLines, RefusedAdditionsAreUndone) {
  FillToTheGrowthPoint();
  Lines before = Texts(list);
  size_t heap = platform::HeapInUse();
  struct Case {
    const char* what;
    void (store::LineList::*add)(std::string_view);
    size_t index;  // where the undo leaves the position
  };
  for (auto c : std::initializer_list<Case>{{"Append", &store::LineList::Append, before.size()},
                                            {"Prepend", &store::LineList::Prepend, 1},
                                            {"InsertBefore", &store::LineList::InsertBefore, 3}}) {
    list.GoTo(3);
    (list.*c.add)("refused");
    EXPECT_TRUE(state::FailureFlag) << c.what;
    EXPECT_EQ(list.Index(), c.index) << c.what;
    EXPECT_EQ(Texts(list), before) << c.what;
    EXPECT_EQ(platform::HeapInUse(), heap) << c.what;
  }
  // A longer replacement of a line that is not the last one fails the same way.
  list.GoTo(2);
  list.ReplaceCurrent(std::string(200, 'r'));
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_EQ(Texts(list), before);
  list.Append("still fits nowhere");
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_EQ(Texts(list), before);
}

TEST_F(StoredLines, TheLastLineGrowsIntoItsOwnSpaceWithoutANewBlock) {
  FillToTheGrowthPoint();
  list.GoLast();
  uint32_t offset = XmsStore.lastOffset;
  uint32_t capacity = XmsStore.capacity;
  list.ReplaceCurrent(std::string(3000, 'r'));
  EXPECT_FALSE(state::FailureFlag);
  EXPECT_EQ(XmsStore.capacity, capacity);
  EXPECT_EQ(XmsStore.nextFree, offset + store::kMaxLineText + 1);
  EXPECT_EQ(list.CurrentString(), std::string(255, 'r'));
  list.GoFirst();
  EXPECT_EQ(list.CurrentString().substr(0, 7), "line 0.");
}

TEST_F(StoredLines, SwitchingTheStoreOffKeepsEachLineWhereItIs) {
  list.Append("in the store");
  store::XmsInUse = false;
  list.Append("on the heap");
  list.GoFirst();
  list.ReplaceCurrent("now on the heap too");
  EXPECT_EQ(Texts(list), (Lines{"now on the heap too", "on the heap"}));
  store::XmsInUse = true;
  list.Clear();
  EXPECT_EQ(platform::HeapInUse(), 0u);
}

TEST(ProgramState, ResetEmptiesTheSharedListAndTheStore) {
  platform::ResetProgramState();
  store::SharedLineList.Init();
  store::SharedLineList.Append("a line");
  ASSERT_NE(XmsStore.handle, 0);
  platform::ResetProgramState();
  EXPECT_TRUE(store::SharedLineList.IsEmpty());
  EXPECT_EQ(store::SharedLineList.Index(), 0u);
  EXPECT_FALSE(store::XmsInUse);
  EXPECT_EQ(XmsStore.handle, 0);
  EXPECT_EQ(XmsStore.nextFree, 0u);
  EXPECT_EQ(platform::HeapInUse(), 0u);
}

}  // namespace
