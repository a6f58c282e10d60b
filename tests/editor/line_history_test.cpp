// The history of a line list under random changes of every kind the list makes: undo
// and redo come back to every earlier list byte for byte, texts and origins, with the
// place each step recorded; a change it did not see makes it forget.
#include "editor/line_history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "store/line_list.h"

namespace {

using editor::CursorPlace;
using editor::LineHistory;
using store::LineList;
using store::LineOrigin;
using store::SharedLineList;

// The texts and the origins of the list, each origin written out whole.
std::vector<std::string> Snapshot(LineList& list) {
  std::vector<std::string> lines;
  size_t index = list.Index();
  for (list.GoFirst(); !list.AtEnd(); list.GoNext()) {
    std::string line = list.CurrentText();
    if (const LineOrigin* o = LineList::OriginOf(list.CurrentNode())) {
      line += " |" + o->bytes + "|" + o->lineEnd + "|" + std::to_string(o->line) + "," +
              std::to_string(o->endLine) + "," + std::to_string(o->part) + "/" +
              std::to_string(o->parts) + (o->joinsNext ? "j" : "") + (o->textDiffers ? "d" : "") +
              (o->unchanged ? "u" : "");
    }
    lines.push_back(line);
  }
  list.GoTo(index);
  return lines;
}

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(engine_); }
  size_t Between(size_t a, size_t b) { return a + Below(b - a + 1); }
  // A few characters, some of them several bytes in UTF-8.
  std::string Text() {
    static const char* const kPieces[] = {"a", "b", " ", "ä", "€", "中", "\t", "xyz"};
    std::string text;
    for (size_t n = Below(4); n > 0; --n) text += kPieces[Below(std::size(kPieces))];
    return text;
  }
  LineOrigin Origin() {
    LineOrigin o;
    o.bytes = Text();
    o.lineEnd = Below(2) == 0 ? "\n" : "";
    o.line = Between(1, 9);
    o.endLine = o.line + Below(2);
    o.parts = static_cast<uint32_t>(Between(1, 3));
    o.part = static_cast<uint32_t>(Below(o.parts));
    o.joinsNext = Below(2) == 0;
    o.textDiffers = Below(2) == 0;
    return o;
  }

 private:
  std::mt19937 engine_;
};

// One random change of the list through its own operations.
void Change(LineList& list, Random& random) {
  list.GoTo(random.Between(1, list.Count()));
  switch (random.Below(7)) {
    case 0:
    case 1: {  // an edit inside the line: the same line changed again and again
      std::string text = list.CurrentText();
      size_t at = random.Below(text.size() + 1);
      text.erase(at, random.Below(3));
      list.ReplaceCurrent(text.insert(std::min(at, text.size()), random.Text()));
      break;
    }
    case 2:
      list.InsertBefore(random.Text());
      break;
    case 3:
      list.Append(random.Text());
      break;
    case 4:
      if (list.Count() > 1) list.DeleteCurrent();
      break;
    case 5: {
      size_t from = random.Between(1, list.Count());
      size_t to = random.Between(from, std::min(list.Count(), from + 2));
      size_t before = random.Between(1, list.Count() + 1);
      if (before < from || before > to + 1) list.MoveLines(from, to, before);
      break;
    }
    case 6: {
      LineOrigin origin = random.Origin();
      list.SetCurrentOrigin(random.Below(3) == 0 ? nullptr : &origin);
      break;
    }
  }
}

class LineHistoryTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    platform::ResetProgramState();
    SharedLineList.Init();
    store::XmsInUse = GetParam();
    for (const char* line : {"erste Zeile", "zwei", "", "drei ä €", "vier"}) {
      SharedLineList.Append(line);
    }
    LineOrigin read;
    read.bytes = "drei\tä €";
    read.line = read.endLine = 4;
    read.textDiffers = true;
    LineList::SetOrigin(SharedLineList.LastNode(), read);
  }
  void TearDown() override { platform::ResetProgramState(); }
};

TEST_P(LineHistoryTest, UndoAndRedoComeBackToEveryEarlierList) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SetUp();
    Random random(seed);
    LineHistory history(SharedLineList);
    history.MarkSaved();
    // The states the history can reach, the one the list holds, and the saved one.
    std::vector<std::vector<std::string>> states{Snapshot(SharedLineList)};
    std::vector<uint32_t> places{0};  // the place each step gives back when undone
    size_t at = 0, saved = 0, none = SIZE_MAX;
    for (uint32_t action = 1; action <= 600; ++action) {
      CursorPlace place;
      place.topLineOffset = action;
      size_t choice = random.Below(10);
      if (choice < 5) {
        history.BeginStep(place);
        history.SetRecording(true);
        SharedLineList.GoTo(random.Between(1, SharedLineList.Count()));
        SharedLineList.InsertBefore(random.Text());  // every step changes the list
        for (size_t n = random.Below(5); n > 0; --n) Change(SharedLineList, random);
        history.SetRecording(false);
        if (saved != none && saved > at) saved = none;
        states.resize(++at);
        places.resize(at);
        states.push_back(Snapshot(SharedLineList));
        places.push_back(action);
      } else if (choice < 7) {
        ASSERT_EQ(history.Undo(place), at > 0) << "seed " << seed << " action " << action;
        if (at > 0) {
          EXPECT_EQ(place.topLineOffset, places[at]) << "seed " << seed << " action " << action;
          places[at] = action;  // a redo goes back to where the undo was made
          --at;
        }
      } else if (choice < 9) {
        ASSERT_EQ(history.Redo(place), at + 1 < states.size())
            << "seed " << seed << " action " << action;
        if (at + 1 < states.size()) {
          ++at;
          EXPECT_EQ(place.topLineOffset, places[at]) << "seed " << seed << " action " << action;
          places[at] = action;
        }
      } else {
        history.MarkSaved();
        saved = at;
      }
      ASSERT_EQ(Snapshot(SharedLineList), states[at]) << "seed " << seed << " action " << action;
      EXPECT_EQ(history.AtSavedText(), saved == at) << "seed " << seed << " action " << action;
      EXPECT_FALSE(state::FailureFlag);
    }
    // All the way back, and forward again.
    CursorPlace place;
    while (history.Undo(place)) {
    }
    EXPECT_EQ(Snapshot(SharedLineList), states.front()) << "seed " << seed;
    while (history.Redo(place)) {
    }
    EXPECT_EQ(Snapshot(SharedLineList), states.back()) << "seed " << seed;
  }
}

TEST_P(LineHistoryTest, AChangeItDidNotSeeOrARebuiltListEndsTheHistory) {
  struct Case {
    const char* what;
    bool recording;  // while the change is made
    void (*change)();
  };
  for (const Case& c : {
           Case{"a replacement while not recording", false,
                [] {
                  SharedLineList.GoFirst();
                  SharedLineList.ReplaceCurrent("anders");
                }},
           Case{"a sort", true, [] { SharedLineList.Sort(); }},
           Case{"a reversed list", true, [] { SharedLineList.Reverse(); }},
           Case{"an emptied list", true, [] { SharedLineList.Clear(); }},
       }) {
    SetUp();
    LineHistory history(SharedLineList);
    history.SetRecording(true);
    SharedLineList.GoFirst();
    SharedLineList.ReplaceCurrent("neu");
    ASSERT_TRUE(history.CanUndo()) << c.what;
    history.SetRecording(c.recording);
    c.change();
    EXPECT_FALSE(history.CanUndo()) << c.what;
    EXPECT_FALSE(history.Recording()) << c.what;  // nor does the rest of the command count
  }
}

// Short of memory, a step is undone as far as the list takes its lines back: what was
// undone can be redone, the rest undone once memory is there again.
TEST_P(LineHistoryTest, AStepUndoneInPartShortOfMemoryLosesNothing) {
  LineHistory history(SharedLineList);
  std::vector<std::string> before = Snapshot(SharedLineList);
  CursorPlace place;
  history.BeginStep(place);
  history.SetRecording(true);
  SharedLineList.GoTo(3);
  SharedLineList.DeleteCurrent();
  SharedLineList.GoTo(1);
  SharedLineList.ReplaceCurrent("erste");
  history.SetRecording(false);
  std::vector<std::string> after = Snapshot(SharedLineList);

  platform::SetHeapBudget(platform::HeapInUse() + 100);  // no room to add a line
  EXPECT_FALSE(history.Undo(place));
  EXPECT_TRUE(state::FailureFlag);
  std::vector<std::string> half = after;
  half[0] = before[0];
  EXPECT_EQ(Snapshot(SharedLineList), half);

  platform::SetHeapBudget(size_t{1} << 30);
  EXPECT_TRUE(history.Undo(place));
  EXPECT_EQ(Snapshot(SharedLineList), before);
  EXPECT_FALSE(history.AtSavedText());
  EXPECT_TRUE(history.Redo(place));
  EXPECT_TRUE(history.Redo(place));
  EXPECT_EQ(Snapshot(SharedLineList), after);
  EXPECT_FALSE(history.Redo(place));
}

bool SamePlace(const CursorPlace& a, const CursorPlace& b) {
  return a.topLineOffset == b.topLineOffset && a.blockStart == b.blockStart &&
         a.blockEnd == b.blockEnd && a.leftColumnOffset == b.leftColumnOffset &&
         a.windowColumn == b.windowColumn && a.windowRow == b.windowRow &&
         a.blockMarked == b.blockMarked;
}

// Undo gives back every part of the place a step began at, and redo the place the undo
// was made from, from the plain one to every part at its largest.
TEST_P(LineHistoryTest, EveryPartOfTheCursorPlaceComesBack) {
  std::vector<CursorPlace> places(7);
  places[1].topLineOffset = 4;
  places[1].windowColumn = 80;
  places[1].windowRow = 25;
  places[2].blockMarked = true;
  places[3].leftColumnOffset = 1900;
  places[3].topLineOffset = 2;
  places[4].blockStart = 3;
  places[4].blockEnd = 70000;
  places[5].topLineOffset = UINT32_MAX;
  places[5].blockStart = UINT32_MAX;
  places[5].blockEnd = UINT32_MAX;
  places[5].leftColumnOffset = UINT16_MAX;
  places[5].windowColumn = UINT8_MAX;
  places[5].windowRow = UINT8_MAX;
  places[5].blockMarked = true;
  places[6].windowColumn = 2;
  LineHistory history(SharedLineList);
  for (size_t n = 0; n < places.size(); ++n) {
    history.BeginStep(places[n]);
    history.SetRecording(true);
    SharedLineList.GoTo(1 + n % 5);
    SharedLineList.ReplaceCurrent("Schritt " + std::to_string(n));
    history.SetRecording(false);
  }
  for (size_t n = places.size(); n-- > 0;) {
    CursorPlace place = places[(n + 3) % places.size()];
    ASSERT_TRUE(history.Undo(place));
    EXPECT_TRUE(SamePlace(place, places[n])) << "undo to step " << n;
  }
  for (size_t n = 0; n < places.size(); ++n) {
    CursorPlace place;
    ASSERT_TRUE(history.Redo(place));
    EXPECT_TRUE(SamePlace(place, places[(n + 3) % places.size()])) << "redo of step " << n;
  }
}

// Typing into a long line costs no copy of the line: 100,000 one-character steps in
// lines of 500 characters hold no more than a few bytes a step.
TEST_P(LineHistoryTest, AReplacedLineKeepsOnlyWhatDiffers) {
  SharedLineList.Clear();
  for (int n = 0; n < 1000; ++n) SharedLineList.Append(std::string(500, 'a' + n % 26));
  LineHistory history(SharedLineList);
  CursorPlace place;
  constexpr size_t kEdits = 100'000;
  for (size_t n = 0; n < kEdits; ++n) {
    history.BeginStep(place);
    history.SetRecording(true);
    SharedLineList.GoTo(1 + n % 1000);
    std::string text = SharedLineList.CurrentText();
    if (n % 2000 < 1000)
      text.insert(n % 400, "x");
    else
      text.erase(n % 400, 1);
    SharedLineList.ReplaceCurrent(text);
    history.SetRecording(false);
  }
  EXPECT_LT(history.MemoryBytes(), kEdits * 64);
  size_t undone = 0;
  while (history.Undo(place)) ++undone;
  EXPECT_EQ(undone, kEdits);
  for (int n = 0; n < 1000; ++n) {
    SharedLineList.GoTo(n + 1);
    ASSERT_EQ(SharedLineList.CurrentText(), std::string(500, 'a' + n % 26)) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(StoreOnAndOff, LineHistoryTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Store" : "Heap";
                         });

}  // namespace
