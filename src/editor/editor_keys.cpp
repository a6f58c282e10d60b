// The editor's keys that deliver a character: typing, Enter, Ctrl+Enter, Backspace, Tab,
// Ctrl+Y, Ctrl+W and the dispatch of the block and translation keys.
#include <string>

#include "dictionary/letters.h"
#include "editor/editor_commands.h"
#include "editor/editor_modes.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/line_layout.h"
#include "editor/translation_commands.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "ui/events.h"

namespace editor {

using store::SharedLineList;

namespace {

namespace typed = platform::typed;
constexpr size_t kTabBlanks = 9;

// The cursor one column right (typing) or `n` columns right.
void AdvanceCursor(size_t n, bool lineOnly) {
  if (Editor.WindowColumn + static_cast<int>(n) <= EditorWidth()) {
    Editor.WindowColumn += static_cast<int>(n);
    if (lineOnly) {
      DrawLine();
      return;
    }
  } else {
    Editor.LeftColumnOffset += n;
  }
  DrawText();
}

// `character` is one character in the lines' form.
void TypeCharacter(const std::string& character) {
  if (Editor.LineLength >= EditorLineLimit) return;
  std::string line = CursorLineText();
  size_t at = ByteOfColumn(line, CursorColumn());
  if (Editor.InsertMode || at >= line.size())
    line.insert(at, character);
  else
    line.replace(at, ByteOfColumn(line.substr(at), 2), character);
  if (!ReplaceCursorLine(line)) return;
  AdvanceCursor(1, true);
}

// Splits the cursor line at the cursor: the rest goes onto a new line below, inserted
// before the line is shortened, so that a refusal changes nothing. With `pageBreak` a
// page-break line goes between the two halves. The cursor stays on the first half.
bool SplitCursorLine(bool pageBreak) {
  std::string line = CursorLineText();
  size_t at = ByteOfColumn(line, CursorColumn());
  std::string rest = line.substr(at);
  SharedLineList.GoNext();
  SharedLineList.InsertBefore(rest);
  if (state::FailureFlag) {
    GoToCursorLine();
    ReportMemoryLimit();
    return false;
  }
  if (pageBreak) {
    SharedLineList.InsertBefore(std::string(1, kFormFeed));
    if (state::FailureFlag) {
      SharedLineList.GoTo(CursorLine() + 1);
      SharedLineList.DeleteCurrent();
      GoToCursorLine();
      ReportMemoryLimit();
      return false;
    }
  }
  // The line's end now follows the rest. A shorter text always fits where the longer
  // one was.
  TakeLineBreak(CursorLine() + (pageBreak ? 2 : 1), CursorLine(), !rest.empty());
  return ReplaceCursorLine(line.substr(0, at));
}

void ToNewLineStart() {
  Editor.LeftColumnOffset = 0;
  Editor.WindowColumn = 1;
}

void Enter() {
  if (!SplitCursorLine(false)) return;
  Editor.KeysChanged = true;
  Editor.BlockMarked = false;
  state::TextModified = true;
  ToNewLineStart();
  CursorRowDown();
  GoToCursorLine();
  DrawText();
}

void InsertPageBreak() {
  if (!CurrentTraits().tabAndPageBreak) return;
  Editor.BlockMarked = false;
  if (CursorColumn() > 1) {
    if (!SplitCursorLine(true)) return;
    CursorRowDown();
  } else {
    GoToCursorLine();
    SharedLineList.InsertBefore(std::string(1, kFormFeed));
    if (state::FailureFlag) {
      GoToCursorLine();
      ReportMemoryLimit();
      return;
    }
  }
  state::TextModified = true;
  ToNewLineStart();
  CursorRowDown();
  GoToCursorLine();
  DrawText();
}

void Backspace() {
  std::string line = CursorLineText();
  if (CursorColumn() == 1 || IsPageBreak(line)) return;
  size_t removed = ByteOfColumn(line, CursorColumn() - 1);
  line.erase(removed, ByteOfColumn(line.substr(removed), 2));
  if (!ReplaceCursorLine(line)) return;
  if (Editor.WindowColumn > 1)
    --Editor.WindowColumn;
  else
    --Editor.LeftColumnOffset;
  if (Editor.WindowColumn <= 2)
    DrawText();
  else
    DrawLine();
}

void Tab() {
  if (!CurrentTraits().tabAndPageBreak) return;
  if (Editor.LineLength + kTabBlanks > EditorLineLimit) return;
  std::string line = CursorLineText();
  size_t at = ByteOfColumn(line, CursorColumn());
  if (Editor.InsertMode) {
    line.insert(at, kTabBlanks, ' ');
  } else {
    size_t covered = ByteOfColumn(line.substr(at), kTabBlanks + 1);
    line.replace(at, covered, kTabBlanks, ' ');
  }
  if (!ReplaceCursorLine(line)) return;
  AdvanceCursor(kTabBlanks, true);
}

void DeleteLine() {
  Editor.BlockMarked = false;
  if (SharedLineList.Count() == 1) {
    ReplaceCursorLine("");
  } else {
    size_t line = CursorLine();
    if (line == SharedLineList.Count()) CursorRowUp();
    SharedLineList.GoTo(line);
    SharedLineList.DeleteCurrent();
    state::TextModified = true;
  }
  ToNewLineStart();
  GoToCursorLine();
  DrawText();
}

// The columns of the cursor line for Ctrl+W, one byte a column: a CP437 line itself. In a
// UTF-8 line a word letter beyond ASCII stands as "a"; ASCII keeps its byte; anything else
// is "?".
std::string WordColumns(const std::string& line) {
  if (!Utf8Lines()) return line;
  std::string columns;
  columns.reserve(line.size());
  for (size_t pos = 0; pos < line.size();) {
    char32_t u = platform::TakeUtf8(line, pos);
    columns += u < 0x80 ? static_cast<char>(u) : IsWordLetter(u) ? 'a' : '?';
  }
  return columns;
}

bool IsLetterAt(const std::string& columns, size_t position) {
  return position >= 1 && position <= columns.size() &&
         dictionary::IsLetter(static_cast<uint8_t>(columns[position - 1]));
}

// Ctrl+W: the word under the cursor, with a blank or "/" before it, or at the start of
// the line the blank after it. Positions are 1-based columns and never read past the line.
void DeleteWord() {
  std::string line = CursorLineText();
  std::string columns = WordColumns(line);
  size_t cursor = CursorColumn();
  if (cursor > columns.size() || !IsLetterAt(columns, cursor)) return;
  size_t a = cursor, b = cursor;
  while (a > 1 && IsLetterAt(columns, a)) --a;
  while (b <= columns.size() && IsLetterAt(columns, b)) ++b;
  char atA = columns[a - 1];
  if (!IsLetterAt(columns, a) && atA != '/' && atA != ' ') ++a;
  if (a == 1 && b <= columns.size() && columns[b - 1] == ' ') ++b;
  if (a >= b) return;
  size_t from = ByteOfColumn(line, a);
  line.erase(from, ByteOfColumn(line, b) - from);
  if (!ReplaceCursorLine(line)) return;
  if (Editor.LeftColumnOffset >= a) {
    Editor.LeftColumnOffset = a - 1;
    Editor.WindowColumn = 1;
  } else {
    Editor.WindowColumn = static_cast<int>(a - Editor.LeftColumnOffset);
  }
  DrawText();
}

void ChooseAlternative() {
  if (CurrentMode() != EditorMode::Translation || state::Settings.SelectionMode != state::selection::All)
    return;
  ChooseAlternativeAtCursor();
}

}  // namespace

void TypeText(char32_t u) {
  std::string character;
  platform::AppendUtf8(character, u);
  TypeCharacter(character);
}

void HandleCharacterKey() {
  uint8_t c = ui::EventChar;
  if (c >= 32) {
    TypeCharacter(InLinesForm(std::string(1, static_cast<char>(c))));
    return;
  }
  switch (c) {
    case typed::Enter: Enter(); break;
    case typed::LineFeed:
      if (ui::EventCode == platform::key::Enter) InsertPageBreak();
      break;
    case typed::Backspace: Backspace(); break;
    case typed::Tab:
      if (ui::EventCode == platform::key::Tab) Tab();
      break;
    case typed::CtrlY: DeleteLine(); break;
    case typed::CtrlW: DeleteWord(); break;
    case typed::CtrlA: ChooseAlternative(); break;
    case typed::CtrlT:
      if (CurrentMode() == EditorMode::Translation) OfferFromMemory();
      break;
    case typed::CtrlB: MarkBlockStart(); break;
    case typed::CtrlE: MarkBlockEnd(); break;
    case typed::CtrlK: CopyBlock(); break;
    case typed::CtrlV: MoveBlock(); break;
    case typed::CtrlL: DeleteBlock(); break;
    case typed::CtrlZ: UndoLastStep(); break;
    case typed::CtrlR: RedoLastStep(); break;
    default: break;  // other control characters do nothing
  }
}

}  // namespace editor
