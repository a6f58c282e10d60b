// tests/store/line_list_fixture.h — a fresh list with the store on or off, and a look at
// its lines that does not move its position.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reset.h"
#include "store/line_list.h"

namespace store_test {

// The list's texts in order, and a check of the links both ways; the position is kept.
inline std::vector<std::string> Texts(store::LineList& list) {
  size_t index = list.Index();
  std::vector<std::string> texts;
  store::LineNode* previous = nullptr;
  size_t nodes = 0;
  for (store::LineNode* node = list.FirstNode(); node != nullptr;
       node = store::LineList::NextNode(node)) {
    EXPECT_EQ(store::LineList::PreviousNode(node), previous);
    previous = node;
    ++nodes;
  }
  EXPECT_EQ(previous, list.LastNode());
  EXPECT_EQ(nodes, list.Count());
  for (list.GoFirst(); !list.AtEnd(); list.GoNext()) texts.push_back(list.CurrentText());
  list.GoTo(index);
  return texts;
}

// A list after Init, with the store on (true) or off (false).
class ListTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    platform::ResetProgramState();
    list.Init();
    ASSERT_TRUE(store::XmsInUse);
    store::XmsInUse = GetParam();
  }
  void TearDown() override {
    list.Clear();
    platform::ResetProgramState();
  }
  void Fill(const std::vector<std::string>& lines) {
    for (const auto& line : lines) list.Append(line);
  }
  store::LineList list;
};

inline std::string StoreName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Store" : "Heap";
}

}  // namespace store_test
