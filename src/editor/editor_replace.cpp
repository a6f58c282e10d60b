// Alt+F7: search and replace, from the cursor to the end of the text, each hit confirmed
// or all of them at once.
#include <string>

#include "editor/editor_commands.h"
#include "editor/editor_screen.h"
#include "editor/editor_search.h"
#include "editor/editor_state.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace editor {

using store::SharedLineList;

namespace {

enum class Answer { Replace, Skip, All, Stop };

Answer Ask() {
  ui::ShowStatus("Ersetzen ?  J: ja   N: nein   A: Alle   Esc: Ende");
  for (;;) {
    ui::WaitEvent();
    if (ui::MouseClicked) continue;
    switch (ui::EventChar) {
      case 'j':
      case 'J':
        return Answer::Replace;
      case 'n':
      case 'N':
        return Answer::Skip;
      case 'a':
      case 'A':
        return Answer::All;
      case platform::typed::Esc:
        return Answer::Stop;
      default:
        break;
    }
  }
}

// The next hit at or behind `column` of `line`, on in the following lines: false when
// there is none; otherwise `line` and `column` are the hit's.
bool NextHit(size_t& line, size_t& column) {
  for (; line <= SharedLineList.Count(); ++line, column = 1) {
    SharedLineList.GoTo(line);
    std::string_view text = SharedLineList.CurrentText();
    if (column > ColumnCount(text) + 1) continue;
    size_t hit = HitAtOrBehind(text, column);
    if (hit != 0) {
      column = hit;
      return true;
    }
  }
  return false;
}

// "3 Stellen ersetzt.", and how many lines stayed because a replacement would have made
// them too long. Short enough to leave the cursor position on the status line alone.
std::string Summary(size_t replaced, size_t refusedLines) {
  std::string text =
      std::to_string(replaced) + (replaced == 1 ? " Stelle" : " Stellen") + " ersetzt";
  if (refusedLines > 0)
    text += "; " + std::to_string(refusedLines) + (refusedLines == 1 ? " Zeile" : " Zeilen") +
            " zu lang";
  return text + ".";
}

}  // namespace

void ReplaceText() {
  std::string search = Editor.SearchString;
  bool asked = AskOnStatusLine("Suchen nach: ", search) && !search.empty();
  if (asked) {
    Editor.SearchString = search;
    asked = AskOnStatusLine("Ersetzen durch: ", Editor.ReplaceString);
  }
  state::FailureFlag = false;
  if (!asked) {
    GoToCursorLine();
    ShowStatusLine();
    ui::FlushEvents();
    return;
  }
  std::string replacement = Editor.ReplaceString;
  if (!Utf8Lines() && !platform::Utf8ToCp437Exactly(Editor.ReplaceString, replacement)) {
    // The first character the CP437 lines cannot hold follows those converted.
    size_t at = 0;
    for (size_t i = 0; i < replacement.size(); ++i) platform::TakeUtf8(Editor.ReplaceString, at);
    ui::ShowUnrepresentableCharacter(platform::TakeUtf8(Editor.ReplaceString, at));
    platform::Delay(1500);
    GoToCursorLine();
    ShowStatusLine();
    ui::FlushEvents();
    return;
  }
  const size_t hitColumns = HitColumns();
  size_t line = CursorLine(), column = CursorColumn();
  size_t replaced = 0, refusedLines = 0, hits = 0;
  bool all = false;
  while (NextHit(line, column)) {
    ++hits;
    ShowHitAt(line, column);
    if (!all) {
      DrawText();
      ColorColumns(Editor.WindowRow, column, hitColumns, kHitAttr);
      Answer answer = Ask();
      if (answer == Answer::Stop) break;
      if (answer == Answer::Skip) {
        column += hitColumns;
        continue;
      }
      all = answer == Answer::All;
    }
    std::string text = CursorLineText();
    size_t from = ByteOfColumn(text, column);
    text.replace(from, ByteOfColumn(text, column + hitColumns) - from, replacement);
    if (ColumnCount(text) > EditorLineLimit) {
      // Every further hit of the line would make it as much longer: the line stays.
      ++refusedLines;
      if (!all) ReportLineTooLong();
      ++line;
      column = 1;
      continue;
    }
    if (!ReplaceCursorLine(text)) break;
    ++replaced;
    column += ColumnCount(replacement);
  }
  GoToCursorLine();
  ClampColumn();
  DrawText();
  ui::ShowStatus(hits == 0 ? "Suchtext nicht gefunden." : Summary(replaced, refusedLines));
  Editor.StatusRestorePending = true;
  ui::FlushEvents();
}

}  // namespace editor
