// The line blocks against a model of lines: every block of a short text with the cursor
// before, inside and after it, and the marking keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "platform/memory.h"

namespace {

using namespace editor_test;
using editor::Editor;
using Lines = std::vector<std::string>;

Lines Numbered(size_t n) {
  Lines lines;
  for (size_t i = 1; i <= n; ++i) lines.push_back("Zeile " + std::to_string(i));
  return lines;
}

struct Result {
  Lines lines;
  size_t cursor;
};

// What each block key must do, on plain vectors.
Result Model(char key, Lines lines, size_t start, size_t end, size_t cursor) {
  size_t last = std::min(end, lines.size());
  Lines block(lines.begin() + static_cast<long>(start - 1), lines.begin() + static_cast<long>(last));
  size_t length = block.size();
  switch (key) {
    case 'k':
      lines.insert(lines.begin() + static_cast<long>(cursor - 1), block.begin(), block.end());
      return {lines, cursor};
    case 'v': {
      if (cursor >= start && cursor <= last) return {lines, cursor};
      std::string target = lines[cursor - 1];
      lines.erase(lines.begin() + static_cast<long>(start - 1),
                  lines.begin() + static_cast<long>(last));
      auto at = std::find(lines.begin(), lines.end(), target);
      lines.insert(at, block.begin(), block.end());
      return {lines, cursor > last ? cursor - length : cursor};
    }
    default: {
      lines.erase(lines.begin() + static_cast<long>(start - 1),
                  lines.begin() + static_cast<long>(last));
      size_t after = cursor < start ? cursor : cursor > last ? cursor - length : start;
      if (lines.empty()) lines.push_back("");
      return {lines, std::min(after, lines.size())};
    }
  }
}

Result RunBlockKey(char key, const Lines& text, size_t start, size_t end, size_t cursor) {
  Session s;
  FillList(text);
  Seen seen;
  s.Check([&] {
    for (size_t n = 1; n < cursor; ++n) editor::CursorRowDown();
    editor::GoToCursorLine();
    Editor.BlockMarked = true;
    Editor.BlockStart = start;
    Editor.BlockEnd = end;
  });
  s.Press(Ctrl(key)).Check(Capture(seen)).Check([] { state::TextModified = false; });
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::RunEditor(); }));
  return {seen.lines, seen.line};
}

TEST(EditorBlocks, CopyMoveAndDeleteAgainstAModel) {
  const Lines text = {"A", "B", "C", "D", "E", "F"};
  for (char key : {'k', 'v', 'l'}) {
    for (size_t start = 1; start <= 6; ++start) {
      // A block end past the last line (lines deleted since it was marked) is clamped.
      for (size_t end = start; end <= 8; ++end) {
        for (size_t cursor = 1; cursor <= 6; ++cursor) {
          Result want = Model(key, text, start, end, cursor);
          Result got = RunBlockKey(key, text, start, end, cursor);
          std::string where = std::string("Ctrl+") + key + " block " + std::to_string(start) +
                              "-" + std::to_string(end) + " cursor " + std::to_string(cursor);
          ASSERT_EQ(got.lines, want.lines) << where;
          ASSERT_EQ(got.cursor, want.cursor) << where;
        }
      }
    }
  }
  // The copy of a block around the cursor is the block as it was.
  Result inside = RunBlockKey('k', text, 2, 5, 3);
  EXPECT_EQ(inside.lines, (Lines{"A", "B", "B", "C", "D", "E", "C", "D", "E", "F"}));
}

// In a scrolled window the cursor stays in its row and the rows show the right lines.
TEST(EditorBlocks, TheWindowShowsTheMovedLines) {
  Session s;
  FillList(Numbered(40));
  s.Press(keys::PgDn).Press(keys::Down).Press(keys::Down);  // line 20, in row 3
  s.Check([] {
    Editor.BlockMarked = true;
    Editor.BlockStart = 2;
    Editor.BlockEnd = 4;
  });
  s.Press(Ctrl('v')).Check([] {
    EXPECT_EQ(editor::CursorLine(), 17u);
    EXPECT_EQ(Editor.TopLineOffset, 16u);
    EXPECT_EQ(Session::Text(3, 4, 8), "Zeile 2 ");
    EXPECT_EQ(Session::Text(3, 7, 8), "Zeile 20");
  });
  s.Press(keys::Esc).Type("n");
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

TEST(EditorBlocks, MarkingKeys) {
  Session s;
  FillList(Numbered(8));
  s.Press(Ctrl('b')).Press(Ctrl('b')).Check([] { EXPECT_FALSE(Editor.BlockMarked); });
  for (int i = 0; i < 4; ++i) s.Press(keys::Down);
  s.Press(Ctrl('b'));
  for (int i = 0; i < 3; ++i) s.Press(keys::Up);
  s.Press(Ctrl('e')).Check([] {
    EXPECT_TRUE(Editor.BlockMarked);
    EXPECT_EQ(Editor.BlockStart, 2u);
    EXPECT_EQ(Editor.BlockEnd, 5u);
    EXPECT_EQ(Session::Attr(3, 5), 0x71);  // line 2 in blue
    EXPECT_EQ(Session::Attr(3, 4), 0x70);
  });
  s.Press(keys::Enter).Check([] { EXPECT_FALSE(Editor.BlockMarked); });
  s.Press(keys::Esc).Type("n");
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// Short of memory, Enter, Ctrl+Enter and Ctrl+K change nothing: message 5 with its tone.
// (The Del join adds no line; its longer text replaces the old one or, refused by the
// string store, leaves it.)
TEST(EditorBlocks, RefusalsForLackOfMemoryChangeNothing) {
  struct Case {
    const char* name;
    platform::KeyEvent key;
    size_t column;
    size_t budget;  // heap left: below the 500 bytes a line needs, or enough for one line
  };
  for (const Case& c : {Case{"enter", keys::Enter, 3, 100},
                        Case{"ctrl+enter, the page break refused", keys::CtrlEnter, 2, 520},
                        Case{"ctrl+k, the second copy refused", Ctrl('k'), 1, 520}}) {
    Session s;
    FillList({"abc", "def", "ghi"});
    Seen seen;
    s.Check([&] {
      editor::MoveCursorToColumn(c.column);
      Editor.BlockMarked = true;
      Editor.BlockStart = 2;
      Editor.BlockEnd = 3;
      platform::SetHeapBudget(platform::HeapInUse() + c.budget);
    });
    s.Press(c.key).Check(Capture(seen)).Check([&] {
      ASSERT_FALSE(s.Tones().empty()) << c.name;
      EXPECT_EQ(s.Tones().back().hz, 2000) << c.name;
      platform::ResetMemoryBudget();
      state::TextModified = false;
    });
    s.Press(keys::Esc);
    ASSERT_TRUE(s.Run([] { editor::RunEditor(); })) << c.name;
    EXPECT_EQ(seen.lines, (Lines{"abc", "def", "ghi"})) << c.name;
    EXPECT_EQ(seen.column, c.column) << c.name;
  }
}

}  // namespace
