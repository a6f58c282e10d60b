/*
 * Checks how texts are packed into one growing block of extended memory, read back, overwritten
 * and refused. The tests set the memory budget first, then store texts and compare the returned
 * offsets with the shared bookkeeping in XmsStore and with state::FailureFlag. Because that state
 * is global, every test begins and ends with a program reset, so the first text stored after it
 * starts a new block at offset 0.
 */
#include "store/xms_store.h"

#include <gtest/gtest.h>

#include "platform/memory.h"
#include "platform/reset.h"
#include "state/run_state.h"

namespace {

using store::XmsStore;

// The bytes of one read of a line: the longest text and its NUL.
constexpr uint32_t kRead = store::kMaxLineText + 1;

class Store : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetProgramState(); }
  void TearDown() override { platform::ResetProgramState(); }
  // StoreRead counts in two-byte units, hence kRead / 2 for a buffer of kRead bytes. The returned
  // string ends at the first NUL.
  std::string Read(uint32_t offset) {
    char buffer[kRead] = {};
    store::StoreRead(offset, kRead / 2, buffer);
    return buffer;
  }
};

TEST_F(Store, IsUsedFrom256KbFree) {
  struct Case {
    size_t freeKb;
    bool available;
  };
  // 255 and 256 pin the limit from both sides: exactly 256 KB is already enough.
  for (auto c : std::initializer_list<Case>{
           {0, false}, {255, false}, {256, true}, {40000, true}, {70000, true}}) {
    platform::SetExtendedBudget(c.freeKb * 1024);
    EXPECT_EQ(store::StoreAvailable(), c.available) << c.freeKb;
  }
}

TEST_F(Store, TextsArePackedFromOffsetZero) {
  // Each text takes its length plus a NUL: "abc" fills 0 to 3, "abcd" 4 to 8, and the empty text
  // still takes the byte at 9, so "x" lands at 10.
  EXPECT_EQ(store::StoreText("abc"), 0u);
  EXPECT_EQ(XmsStore.nextFree, 4u);
  // The capacity is the highest offset in the block, not its size: 16384 bytes give 16383.
  EXPECT_EQ(XmsStore.capacity, 16383u);
  EXPECT_NE(XmsStore.handle, 0);
  EXPECT_EQ(store::StoreText("abcd"), 4u);
  EXPECT_EQ(XmsStore.nextFree, 9u);
  EXPECT_EQ(XmsStore.lastOffset, 4u);
  EXPECT_EQ(store::StoreText(""), 9u);
  EXPECT_EQ(store::StoreText("x"), 10u);
  EXPECT_EQ(Read(0), "abc");
  EXPECT_EQ(Read(4), "abcd");
  EXPECT_EQ(Read(9), "");
  EXPECT_EQ(Read(10), "x");
  EXPECT_EQ(XmsStore.lastOffset, 10u);  // the line read last
}

TEST_F(Store, GrowsBy16KbBeforeTheLastReadsBytesAreReached) {
  const std::string text(99, 't');  // 100 bytes with its NUL
  uint32_t offset = 0;
  for (;;) {
    uint32_t capacity = XmsStore.capacity;
    offset = store::StoreText(text);
    ASSERT_FALSE(state::FailureFlag);
    ASSERT_LE(offset + kRead, XmsStore.capacity + 1);  // a whole line can be read here
    // The first text raises the capacity from 0, which is the first allocation and not yet growth.
    // At 14300 a whole read still fits (14300 + 2048 = 16348); at 14400 it would end at 16448,
    // beyond 16383.
    if (capacity != 0 && XmsStore.capacity != capacity) break;
  }
  EXPECT_EQ(XmsStore.capacity, 32767u);
  EXPECT_EQ(offset, 14400u);  // the first offset with fewer than 2048 bytes left after it
  EXPECT_EQ(Read(offset), text);
  // The text before the growth must have survived it.
  EXPECT_EQ(Read(offset - 100), text);
}

TEST_F(Store, RefusalsLeaveTheBookkeepingAlone) {
  // One byte less than the first 16 KB block needs.
  platform::SetExtendedBudget(16 * 1024 - 1);
  store::StoreText("x");
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_EQ(XmsStore.handle, 0);

  platform::SetExtendedBudget(16 * 1024);
  const std::string text(99, 't');
  while (XmsStore.nextFree + kRead <= 16383) {
    store::StoreText(text);
    ASSERT_FALSE(state::FailureFlag);
  }
  uint32_t nextFree = XmsStore.nextFree;
  store::StoreText(text);
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_EQ(XmsStore.nextFree, nextFree);
  EXPECT_EQ(XmsStore.capacity, 16383u);
  // Even a single NUL is refused here, because a whole read must fit behind every offset.
  store::StoreText("");
  EXPECT_TRUE(state::FailureFlag);
  platform::SetExtendedBudget(32 * 1024);
  // The retry gets the very offset that was refused, and its success clears the failure flag.
  EXPECT_EQ(store::StoreText(text), nextFree);
  EXPECT_FALSE(state::FailureFlag);
}

TEST_F(Store, AfterReleaseANewBlockStartsAtZero) {
  store::StoreText(std::string(300, 'a'));
  store::StoreText("b");
  store::StoreRelease();
  EXPECT_EQ(XmsStore.handle, 0);
  EXPECT_EQ(XmsStore.nextFree, 0u);
  EXPECT_EQ(store::StoreText("new"), 0u);
  EXPECT_EQ(XmsStore.capacity, 16383u);
  EXPECT_EQ(Read(0), "new");
  // The released block went back to the budget: a full 16 KB block can be had again.
  platform::SetExtendedBudget(32 * 1024);
  store::StoreRelease();
  store::StoreText("again");
  EXPECT_FALSE(state::FailureFlag);
}

TEST_F(Store, OverwriteStaysWithinTheOldText) {
  struct Case {
    const char* old;
    const char* text;
  };
  // The lengths are odd and even on purpose: XMS moves copy even byte counts, and "abcd" with its
  // NUL is five bytes, so a move rounded up would damage the first byte of "next".
  for (auto c : std::initializer_list<Case>{{"abcd", "wxyz"},
                                            {"abcd", "w"},
                                            {"abcd", ""},
                                            {"abc", "xyz"},
                                            {"abc", "xy"},
                                            {"a", "b"}}) {
    store::StoreRelease();
    uint32_t offset = store::StoreText(c.old);
    uint32_t next = store::StoreText("next");
    store::StoreOverwrite(offset, c.text, std::string(c.old).size());
    EXPECT_EQ(Read(offset), c.text) << c.old << " <- " << c.text;
    EXPECT_EQ(Read(next), "next") << c.old << " <- " << c.text;
  }
}

TEST_F(Store, TextsAreCutToWhatOneReadReturns) {
  uint32_t offset = store::StoreText(std::string(3000, 'L'));
  uint32_t next = store::StoreText("next");
  // The cut text still gets its NUL, so it takes exactly kRead bytes.
  EXPECT_EQ(next, offset + kRead);
  EXPECT_EQ(Read(offset), std::string(kRead - 1, 'L'));
  EXPECT_EQ(Read(next), "next");
}

TEST_F(Store, RealMemoryStaysNearTheBytesStored) {
  size_t stored = 0;
  for (int i = 0; i < 100000; ++i) {
    store::StoreText(std::string(40, 'a' + i % 26));
    stored += 41;
  }
  EXPECT_GE(store::StoreBytesAllocated(), size_t{XmsStore.capacity} + 1);
  EXPECT_LE(store::StoreBytesAllocated(), 2 * stored);
}

}  // namespace

namespace {

// A read stops at the text's end: a short line costs its own bytes, not a whole read.
TEST(StoreRead, CopiesTheTextAndItsNulOnly) {
  platform::ResetProgramState();
  uint32_t offset = store::StoreText("kurz");
  store::StoreText("danach");
  // The filler shows every byte the read touches; "danach" lies directly behind "kurz" and would
  // appear if the copy ran on.
  std::string buffer(kRead, '#');
  store::StoreRead(offset, kRead / 2, buffer.data());
  EXPECT_EQ(buffer.substr(0, 6), std::string("kurz\0#", 6));
  EXPECT_EQ(buffer.find_first_not_of('#', 5), std::string::npos);
  platform::ResetProgramState();
}

}  // namespace
