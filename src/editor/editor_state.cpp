// The editor's per-run state and the cursor-line operations shared by all its commands.
#include "editor/editor_state.h"

#include <algorithm>

#include "editor/editor_modes.h"
#include "editor/editor_screen.h"
#include "platform/cp437.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "ui/errors.h"

namespace editor {

using store::SharedLineList;

// Holds the editor's shared state and turns screen columns into bytes of a line and back. The
// cursor is stored as a window cell plus the scroll offsets, so moving it may change either part.
// The text itself sits in the shared line list, whose current line also moves while drawing and
// searching; code that edits the cursor line therefore goes back to it first.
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
// In the wide window, 21 rows from screen row 2 end at row 22, just above the lower rule on row
// 23.
int EditorRows() { return state::Settings.WideEditorWindow ? 21 : 17; }

bool Utf8Lines() { return CurrentMode() != EditorMode::LetterFile; }

size_t ColumnCount(std::string_view line) {
  return Utf8Lines() ? platform::CountUtf8(line) : line.size();
}

// `column` is 1-based and must not be 0, which would wrap round in the single-byte case. A column
// behind the end gives the line's size.
size_t ByteOfColumn(std::string_view line, size_t column) {
  if (!Utf8Lines()) return std::min(column - 1, line.size());
  size_t pos = 0;
  for (size_t c = 1; c < column && pos < line.size(); ++c) platform::TakeUtf8(line, pos);
  return pos;
}

size_t ColumnOfByte(std::string_view line, size_t byte) {
  return ColumnCount(line.substr(0, byte)) + 1;
}

std::string ColumnText(std::string_view line, size_t column, size_t count) {
  size_t start = ByteOfColumn(line, column);
  // The end is the column after the piece, counted from its start: for "abcdef", column 3 and
  // count 2, start is 2 and end 4, giving "cd". Short lines just give less.
  size_t end = start + ByteOfColumn(line.substr(start), count + 1);
  return std::string(line.substr(start, end - start));
}

std::string Cp437Columns(std::string_view line) {
  if (!Utf8Lines()) return std::string(line);
  std::string columns;
  columns.reserve(line.size());
  for (size_t pos = 0; pos < line.size();) {
    int c = platform::UnicodeToCp437(platform::TakeUtf8(line, pos));
    // One byte for each character, even an unmappable one, keeps byte index + 1 equal to the
    // column, which the folded search relies on.
    columns += c >= 0 ? static_cast<char>(c) : '?';
  }
  return columns;
}

std::string InLinesForm(const std::string& cp437) {
  return Utf8Lines() ? platform::Cp437ToUtf8(cp437) : cp437;
}

bool IsWordLetter(char32_t u) {
  if (u < 0x80) return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
  // Latin letters without the multiplication and division signs, then Greek and Cyrillic.
  return (u >= 0xC0 && u < 0x250 && u != 0xD7 && u != 0xF7) || (u >= 0x370 && u < 0x530);
}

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

void ReportLineTooLong() { ui::ShowErrorText("Zeile zu lang: hier nicht ersetzt"); }

bool ReplaceCursorLine(const std::string& text) {
  GoToCursorLine();
  // Copied before the replacement, since the keys are compared afterwards.
  std::string old = SharedLineList.CurrentText();
  SharedLineList.ReplaceCurrent(text);
  // On failure the modified mark, `KeysChanged` and `LineLength` stay as they were.
  if (state::FailureFlag) {
    ReportMemoryLimit();
    return false;
  }
  state::TextModified = true;
  if (state::EditingDictionaryFile && KeyPart(old) != KeyPart(text)) Editor.KeysChanged = true;
  Editor.LineLength = ColumnCount(text);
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
    // With width 72, column 100 gives offset 28 and window column 72.
    Editor.LeftColumnOffset = column - EditorWidth();
  }
}

// Signed: a short line far left of a scrolled window would wrap round in unsigned
// arithmetic and put the cursor far behind the line's end.
void ClampColumn() {
  long length = static_cast<long>(ColumnCount(CursorLineText()));
  long offset = static_cast<long>(Editor.LeftColumnOffset);
  long column = Editor.WindowColumn;
  if (column > length - offset + 1) column = length - offset + 1;
  // Length 5 with offset 40 gives 5 - 40 + 1 = -34; offset 5 and window column 1 then put the
  // cursor on column 6, just behind the text.
  if (column < 1) {
    column = 1;
    Editor.LeftColumnOffset = static_cast<size_t>(length);
  }
  Editor.WindowColumn = static_cast<int>(column);
}

// Does not look at the number of lines, so the caller must know that a next line exists.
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
