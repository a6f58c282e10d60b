// The editor's keys without a character: cursor and page keys, Ins, Del and the function
// keys.
#include <algorithm>
#include <string>

#include "editor/editor_commands.h"
#include "editor/editor_modes.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/editor_undo.h"
#include "editor/line_layout.h"
#include "editor/translation_commands.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "ui/events.h"

namespace editor {

using store::SharedLineList;
namespace key = platform::key;

namespace {


// Turns one key code at a time into a cursor move, an edit or a command: HandleExtendedKey reads
// ui::EventCode and calls the matching helper. The helpers share the global Editor state, in which
// the cursor's line is TopLineOffset plus WindowRow and its column LeftColumnOffset plus
// WindowColumn, both counted from 1. A move therefore changes the window position, the scroll
// offset or both, and calls DrawText when the visible part scrolls. The text itself is in
// SharedLineList, whose current position has to be brought back to the cursor line after other
// lines were visited.
size_t Count() { return SharedLineList.Count(); }

void Down() {
  if (CursorLine() >= Count()) return;
  CursorRowDown();
  ClampColumn();
  DrawText();
}

// Moves the cursor within the window while it can; from the top row the text scrolls instead. The
// first test ensures that TopLineOffset is above 0 when it is decremented.
void Up() {
  if (CursorLine() <= 1) return;
  if (Editor.WindowRow > 1)
    --Editor.WindowRow;
  else
    --Editor.TopLineOffset;
  ClampColumn();
  DrawText();
}

void ToColumnOne() {
  Editor.LeftColumnOffset = 0;
  Editor.WindowColumn = 1;
}

void PageDown() {
  if (CursorLine() >= Count()) return;
  size_t n = std::min<size_t>(EditorRows(), Count() - CursorLine());
  Editor.TopLineOffset += n;
  ToColumnOne();
  DrawText();
}

void PageUp() {
  if (CursorLine() <= 1) return;
  size_t rows = static_cast<size_t>(EditorRows());
  if (CursorLine() > rows) {
    if (Editor.TopLineOffset < rows) {
      Editor.WindowRow = static_cast<int>(CursorLine() - rows);
      Editor.TopLineOffset = 0;
    } else {
      Editor.TopLineOffset -= rows;
    }
  } else {
    Editor.TopLineOffset = 0;
    Editor.WindowRow = 1;
  }
  ToColumnOne();
  DrawText();
}

void ToLastLine() {
  if (CursorLine() >= Count()) return;
  // Keeps the window row and scrolls the last line under it. The difference cannot go negative, as
  // the cursor line, already at least WindowRow, is below Count() here.
  Editor.TopLineOffset = Count() - static_cast<size_t>(Editor.WindowRow);
  ToColumnOne();
  DrawText();
}

void ToFirstLine() {
  if (CursorLine() <= 1) return;
  Editor.TopLineOffset = 0;
  Editor.WindowRow = 1;
  ToColumnOne();
  DrawText();
}

void Right() {
  // The cursor may stand one column behind the last character, where text is appended, but no
  // further.
  if (CursorColumn() > Editor.LineLength) return;
  if (Editor.WindowColumn < EditorWidth()) {
    ++Editor.WindowColumn;
    return;
  }
  ++Editor.LeftColumnOffset;
  DrawText();
}

void Left() {
  if (CursorColumn() <= 1) return;
  if (Editor.WindowColumn > 1) {
    --Editor.WindowColumn;
    return;
  }
  --Editor.LeftColumnOffset;
  DrawText();
}

void Home() {
  if (CursorColumn() <= 1) return;
  Editor.WindowColumn = 1;
  if (Editor.LeftColumnOffset > 0) {
    Editor.LeftColumnOffset = 0;
    DrawText();
  }
}

void End() {
  size_t length = Editor.LineLength;
  if (CursorColumn() > length) return;
  if (length < static_cast<size_t>(EditorWidth())) {
    Editor.WindowColumn = static_cast<int>(length + 1);
    if (Editor.LeftColumnOffset != 0) {
      Editor.LeftColumnOffset = 0;
      DrawText();
    }
    return;
  }
  Editor.WindowColumn = EditorWidth();
  // Puts the column behind the text at the right edge: for length 100 and width 78 the offset
  // becomes 23, and 23 + 78 is column 101.
  Editor.LeftColumnOffset = length - EditorWidth() + 1;
  DrawText();
}

// The first separator right of the cursor: in a letter file the first "*", else the
// first "/"; otherwise the first WordSeparator. 0 when there is none.
size_t SeparatorRightOf(const std::string& line, size_t cursor) {
  auto find = [&](char c) {
    size_t at = line.find(c, ByteOfColumn(line, cursor + 1));  // after the cursor
    return at == std::string::npos ? 0 : ColumnOfByte(line, at);
  };
  if (CurrentMode() == EditorMode::LetterFile) {
    size_t star = find('*');
    return star != 0 ? star : find('/');
  }
  return find(Editor.WordSeparator);
}

// Mirror of SeparatorRightOf with the preference reversed: in a letter file any "/" to the left
// wins over a nearer "*". In "a/b*c" with the cursor at column 5 the result is 2, not 4. Returns 0
// when there is none.
size_t SeparatorLeftOf(const std::string& line, size_t cursor) {
  auto find = [&](char c) {
    if (cursor < 2) return size_t{0};
    size_t at = line.rfind(c, ByteOfColumn(line, cursor - 1));  // before the cursor
    return at == std::string::npos ? 0 : ColumnOfByte(line, at);
  };
  if (CurrentMode() == EditorMode::LetterFile) {
    size_t slash = find('/');
    return slash != 0 ? slash : find('*');
  }
  return find(Editor.WordSeparator);
}

void WordRight() {
  if (CursorColumn() > Editor.LineLength) return;
  std::string line = CursorLineText();
  size_t target = SeparatorRightOf(line, CursorColumn());
  if (target == 0) target = ColumnCount(line) + 1;
  // Never negative: a separator found lies right of the cursor, and the substitute target is the
  // column behind the text.
  size_t d = target - CursorColumn();
  if (Editor.WindowColumn + d <= static_cast<size_t>(EditorWidth())) {
    Editor.WindowColumn += static_cast<int>(d);
    return;
  }
  // The target is outside the window, so the text scrolls by the whole distance and the cursor
  // keeps its window column.
  Editor.LeftColumnOffset += d;
  DrawText();
}

void WordLeft() {
  if (CursorColumn() <= 1) return;
  size_t t = SeparatorLeftOf(CursorLineText(), CursorColumn());
  if (t == 0) t = 1;
  if (t > Editor.LeftColumnOffset) {
    Editor.WindowColumn = static_cast<int>(t - Editor.LeftColumnOffset);
  } else {
    // The target is hidden to the left. The window column is kept unless the target is smaller,
    // which would make the offset negative: from offset 40 and window column 10, target 25 gives
    // offset 15, while target 4 gives window column 4 and offset 0.
    Editor.WindowColumn = static_cast<int>(std::min<size_t>(Editor.WindowColumn, t));
    Editor.LeftColumnOffset = t - Editor.WindowColumn;
  }
  DrawText();
}

void ToggleInsertMode() {
  Editor.InsertMode = !Editor.InsertMode;
  ShowInsertMode();
}

// Del: the character at the cursor, or behind the end the next line joined to this one
// (not beyond EditorLineLimit). A page break loses its form feed first, so Del on an
// empty one pulls the next line up into its place.
void Delete() {
  state::TextModified = true;
  std::string line = CursorLineText();
  if (IsPageBreak(line)) {
    ToColumnOne();
    // Text behind the form feed stays on the line.
    if (line.size() > 1) {
      ReplaceCursorLine(line.substr(1));
      DrawText();
      return;
    }
    // With the line taken as empty, column 1 is behind its end, so the joining branch below runs.
    line.clear();
  }
  if (CursorColumn() > ColumnCount(line)) {
    if (CursorLine() < Count()) {
      SharedLineList.GoNext();
      std::string joined = line + SharedLineList.CurrentText();
      if (ColumnCount(joined) > EditorLineLimit) {
        // GoNext moved the list to the following line; the refused join has to return it to the
        // cursor line.
        GoToCursorLine();
        DrawText();
        return;
      }
      Editor.BlockMarked = false;
      // The next line is deleted only after the joined text was accepted; otherwise its text would
      // be lost.
      if (!ReplaceCursorLine(joined)) return;
      TakeLineBreak(CursorLine(), CursorLine() + 1, joined.size() > line.size());
      SharedLineList.DeleteCurrent();
      GoToCursorLine();
    } else {
      // There is no line to join, but an empty page break on the last line still has to lose its
      // form feed.
      ReplaceCursorLine(line);
    }
  } else {
    size_t at = ByteOfColumn(line, CursorColumn());
    // Columns count characters and erase counts bytes: the byte position of column 2 in the rest
    // of the line is the size of the character at the cursor, such as 2 for "ü" in UTF-8.
    line.erase(at, ByteOfColumn(line.substr(at), 2));
    ReplaceCursorLine(line);
  }
  DrawText();
}

// Calls a letter-file hook, if one is registered, while the UnrecordedListWork object is alive; it
// ends when the function returns.
void RunHook(void (*hook)()) {
  UnrecordedListWork selecting;
  if (hook != nullptr) hook();
}

}  // namespace

// Expects ui::EventCode to hold the key. Keys that the current mode's traits switch off are
// ignored without a message.
void HandleExtendedKey() {
  const ModeTraits& traits = CurrentTraits();
  switch (ui::EventCode) {
    case key::Down: Down(); break;
    case key::Up: Up(); break;
    case key::PgDn: PageDown(); break;
    case key::PgUp: PageUp(); break;
    case key::CtrlPgDn: ToLastLine(); break;
    case key::CtrlPgUp: ToFirstLine(); break;
    case key::Right: Right(); break;
    case key::Left: Left(); break;
    case key::Home: Home(); break;
    case key::End: End(); break;
    case key::CtrlRight: WordRight(); break;
    case key::CtrlLeft: WordLeft(); break;
    case key::Ins: ToggleInsertMode(); break;
    case key::Del: Delete(); break;
    case key::F1:
      ShowHelp();
      DrawEditorScreen();
      break;
    case key::F2: SaveWithF2(); break;
    case key::F3:
      state::Settings.WideEditorWindow = !state::Settings.WideEditorWindow;
      DrawEditorScreen();
      break;
    case key::F4:
      if (traits.translateTextKey) TranslateEditedText();
      break;
    case key::F5:
      if (traits.translateWordKey) TranslateWordAtCursor();
      break;
    // Function key codes with a modifier are consecutive, so ShiftF1 + 4 is Shift+F5; likewise + 6
    // below means F7 and + 7 means F8.
    case key::ShiftF1 + 4:
      if (traits.enterWordKey) EnterWordToTranslate();
      break;
    case key::F6: SwapWordsAtCursor(); break;
    case key::F7: SearchText(); break;
    case key::ShiftF1 + 6: SearchTextBackward(); break;
    case key::CtrlF1 + 6: ToggleSearchCase(); break;
    case key::AltF1 + 6: ReplaceText(); break;
    case key::F8:
      if (traits.printing) PrintText();
      break;
    case key::CtrlF1 + 7: ToggleSpellingMarks(); break;
    case key::AltF1 + 7: CorrectNextMisspelt(); break;
    case key::F9:
      if (CurrentMode() == EditorMode::LetterFile) RunHook(LetterFileHooks().SelectEntries);
      break;
    case key::D:
    case key::E:
      ui::EventChar = platform::typed::Esc;  // Alt+D and Alt+E leave like Esc
      break;
    default: break;  // Alt+W and Alt+Ü end the loop; other keys do nothing
  }
}

}  // namespace editor
