// The editor's per-run state and the cursor-line operations shared by all its commands.
#include "editor/editor_state.h"

#include "editor/editor_modes.h"
#include "editor/editor_screen.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "ui/errors.h"

namespace editor {

using store::SharedLineList;

EditorState Editor;

namespace {

// The part of a letter-file line that holds its key: up to and including the first "*",
// or the whole line when it has none.
std::string KeyPart(const std::string& line) {
  size_t star = line.find('*');
  return star == std::string::npos ? line : line.substr(0, star + 1);
}

[[maybe_unused]] const bool registered = platform::RegisterStateReset([] {
  Editor = EditorState{};
});

}  // namespace

int EditorWidth() { return state::Settings.WideEditorWindow ? 80 : 72; }
int EditorRows() { return state::Settings.WideEditorWindow ? 21 : 17; }

void GoToCursorLine() { SharedLineList.GoTo(CursorLine()); }

std::string CursorLineText() {
  GoToCursorLine();
  return SharedLineList.CurrentText();
}

bool IsPageBreak(const std::string& line) { return !line.empty() && line[0] == kFormFeed; }

void ReportMemoryLimit() {
  ui::ShowError(ui::error::MemoryLimit);
  ShowStatusLine();
}

bool ReplaceCursorLine(const std::string& text) {
  GoToCursorLine();
  std::string old = SharedLineList.CurrentText();
  SharedLineList.ReplaceCurrent(text);
  if (state::FailureFlag) {
    ReportMemoryLimit();
    return false;
  }
  state::TextModified = true;
  if (state::EditingDictionaryFile && KeyPart(old) != KeyPart(text)) Editor.KeysChanged = true;
  Editor.LineLength = text.size();
  return true;
}

void ResetCursor() {
  Editor.WindowColumn = Editor.WindowRow = 1;
  Editor.LeftColumnOffset = Editor.TopLineOffset = 0;
  Editor.BlockMarked = false;
  SharedLineList.GoFirst();
}

void MoveCursorToColumn(size_t column) {
  if (column > Editor.LeftColumnOffset && column - Editor.LeftColumnOffset <=
                                               static_cast<size_t>(EditorWidth())) {
    Editor.WindowColumn = static_cast<int>(column - Editor.LeftColumnOffset);
    return;
  }
  if (column <= Editor.LeftColumnOffset) {
    Editor.LeftColumnOffset = column - 1;
    Editor.WindowColumn = 1;
  } else {
    Editor.WindowColumn = EditorWidth();
    Editor.LeftColumnOffset = column - EditorWidth();
  }
}

// Signed: a short line far left of a scrolled window would wrap round in unsigned
// arithmetic and put the cursor far behind the line's end.
void ClampColumn() {
  long length = static_cast<long>(CursorLineText().size());
  long offset = static_cast<long>(Editor.LeftColumnOffset);
  long column = Editor.WindowColumn;
  if (column > length - offset + 1) column = length - offset + 1;
  if (column < 1) {
    column = 1;
    Editor.LeftColumnOffset = static_cast<size_t>(length);
  }
  Editor.WindowColumn = static_cast<int>(column);
}

void CursorRowDown() {
  if (Editor.WindowRow < EditorRows())
    ++Editor.WindowRow;
  else
    ++Editor.TopLineOffset;
}

void CursorRowUp() {
  if (Editor.WindowRow > 1)
    --Editor.WindowRow;
  else if (Editor.TopLineOffset > 0)
    --Editor.TopLineOffset;
}

}  // namespace editor
