// The line blocks: Ctrl+B, Ctrl+E mark; Ctrl+K copies, Ctrl+V moves, Ctrl+L deletes.
#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "state/run_state.h"
#include "store/line_list.h"

namespace editor {

using store::SharedLineList;

namespace {

// The marked lines that still exist (lines may have been deleted since the block was
// marked); false when none of them does.
bool ExistingBlock(size_t& start, size_t& end) {
  start = Editor.BlockStart;
  end = std::min(Editor.BlockEnd, SharedLineList.Count());
  return Editor.BlockMarked && start >= 1 && start <= end;
}

// The cursor onto line `line`, keeping its window row where the window allows.
void CursorToLine(size_t line) {
  line = std::max<size_t>(1, std::min(line, SharedLineList.Count()));
  if (line <= Editor.TopLineOffset) {
    Editor.TopLineOffset = line - 1;
    Editor.WindowRow = 1;
  } else if (line - Editor.TopLineOffset > static_cast<size_t>(EditorRows())) {
    Editor.TopLineOffset = line - EditorRows();
    Editor.WindowRow = EditorRows();
  } else {
    Editor.WindowRow = static_cast<int>(line - Editor.TopLineOffset);
  }
}

}  // namespace

void MarkBlockStart() {
  if (Editor.BlockMarked && Editor.BlockStart == CursorLine()) {
    Editor.BlockMarked = false;
  } else {
    Editor.BlockStart = Editor.BlockEnd = CursorLine();
    Editor.BlockMarked = true;
  }
  DrawText();
}

void MarkBlockEnd() {
  if (!Editor.BlockMarked) return;
  Editor.BlockEnd = CursorLine();
  if (Editor.BlockEnd < Editor.BlockStart) std::swap(Editor.BlockStart, Editor.BlockEnd);
  DrawText();
}

// The block's texts are taken first and then inserted above the cursor line, so a cursor
// inside the block copies the block as it was. Short of memory, the copies made so far
// are taken out again.
void CopyBlock() {
  size_t start = 0, end = 0;
  if (!ExistingBlock(start, end)) return;
  std::vector<std::string> texts;
  texts.reserve(end - start + 1);
  SharedLineList.GoTo(start);
  for (size_t n = start; n <= end; ++n, SharedLineList.GoNext())
    texts.emplace_back(SharedLineList.CurrentText());
  GoToCursorLine();
  size_t inserted = 0;
  for (auto text = texts.rbegin(); text != texts.rend(); ++text, ++inserted) {
    SharedLineList.InsertBefore(*text);
    if (state::FailureFlag) break;
  }
  if (inserted < texts.size()) {
    for (; inserted > 0; --inserted) SharedLineList.DeleteCurrent();
    GoToCursorLine();
    ReportMemoryLimit();
    return;
  }
  Editor.BlockMarked = false;
  Editor.KeysChanged = true;
  GoToCursorLine();
  DrawText();
}

void MoveBlock() {
  size_t start = 0, end = 0;
  bool exists = ExistingBlock(start, end);
  Editor.BlockMarked = false;
  size_t cursor = CursorLine();
  if (!exists || (cursor >= start && cursor <= end)) {
    DrawText();
    return;
  }
  Editor.KeysChanged = true;
  SharedLineList.MoveLines(start, end, cursor);
  CursorToLine(cursor > end ? cursor - (end - start + 1) : cursor);
  GoToCursorLine();
  DrawText();
}

void DeleteBlock() {
  size_t start = 0, end = 0;
  if (ExistingBlock(start, end)) {
    size_t cursor = CursorLine();
    size_t length = end - start + 1;
    size_t target = cursor < start ? cursor : cursor > end ? cursor - length : start;
    SharedLineList.GoTo(start);
    for (size_t n = 0; n < length; ++n) {
      if (SharedLineList.Count() == 1) {
        SharedLineList.ReplaceCurrent("");
        break;
      }
      SharedLineList.DeleteCurrent();
    }
    // The cursor keeps its text line, moving up row by row as lines above it go.
    size_t up = cursor - std::min(target, SharedLineList.Count());
    size_t fromRow = std::min<size_t>(up, static_cast<size_t>(Editor.WindowRow - 1));
    Editor.WindowRow -= static_cast<int>(fromRow);
    Editor.TopLineOffset -= std::min(Editor.TopLineOffset, up - fromRow);
    state::TextModified = true;
  }
  Editor.BlockMarked = false;
  Editor.LeftColumnOffset = 0;
  Editor.WindowColumn = 1;
  GoToCursorLine();
  DrawText();
}

}  // namespace editor
