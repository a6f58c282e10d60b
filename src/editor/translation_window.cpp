// The choice window of F5 and Alt+F8: alternatives (the translations of the entry found,
// the suggestions for a misspelt word) in the rows of the text translation's choice list,
// two rows visible, with scroll markers on its frame.
#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/entry.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/translation_commands.h"
#include "platform/cp437_literal.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/choice_rows.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace editor {

using platform::literals::operator""_cp;
namespace key = platform::key;

namespace {

// 0-based cells: the two rows of alternatives, the markers on the frame above and below.
constexpr int kRowColumn = 3, kFirstRow = 11, kUpperMarkerRow = 10, kLowerMarkerRow = 13;
constexpr int kMarkerColumn = 74, kRowWidth = 72;
constexpr uint8_t kMarkerAttr = 0x74, kFrameAttr = 0x70, kRowAttr = 0x70, kSelectedAttr = 0x21;
constexpr char kUpTriangle = 30, kDownTriangle = 31;

enum class Action { Nothing, Choose, Cancel, Up, Down, Left, Right };

struct Window {
  std::vector<std::string> rows;
  size_t top = 0;      // the first row shown, 0-based
  size_t current = 0;  // the selected row
  size_t column = 0;   // the selection column in it

  const std::string& Row() const { return rows[current]; }
  size_t Start() const { return translation::AlternativeStart(Row(), column); }
  size_t End() const { return translation::AlternativeEnd(Row(), column); }
};

void ShowMarker(int row, bool more, char triangle) {
  if (more)
    ui::WriteAt(std::string(1, triangle), 1, kMarkerColumn, row, kMarkerAttr);
  else
    ui::WriteAt("═"_cp, 1, kMarkerColumn, row, kFrameAttr);
}

void Draw(Window& w) {
  // The last alternative of a row is under every column behind the row's end.
  if (!w.Row().empty()) w.column = std::min(w.column, w.Row().size() - 1);
  for (size_t n = 0; n < 2; ++n) {
    size_t row = w.top + n;
    ui::WriteAt(row < w.rows.size() ? w.rows[row] : " ", kRowWidth, kRowColumn,
                kFirstRow + static_cast<int>(n), kRowAttr);
  }
  size_t start = w.Start();
  size_t end = std::min(w.End(), static_cast<size_t>(kRowWidth));
  if (start < end)
    ui::WriteAt(w.Row().substr(start, end - start), static_cast<int>(end - start),
                kRowColumn + static_cast<int>(start),
                kFirstRow + static_cast<int>(w.current - w.top), kSelectedAttr);
  ShowMarker(kUpperMarkerRow, w.top > 0, kUpTriangle);
  ShowMarker(kLowerMarkerRow, w.top + 2 < w.rows.size(), kDownTriangle);
}

bool OnEditorCloseBox() {
  if (state::Settings.WideEditorWindow) return ui::MouseIn(2, 6, 1, 1);
  return ui::MouseIn(4, 6, 3, 3);
}

Action ClickAction(Window& w) {
  if (OnEditorCloseBox()) {
    state::FailureFlag = true;
    return Action::Cancel;
  }
  if (ui::MouseIn(3, 74, kUpperMarkerRow, kUpperMarkerRow)) return Action::Up;
  if (ui::MouseIn(3, 74, kLowerMarkerRow, kLowerMarkerRow)) return Action::Down;
  if (!ui::MouseIn(3, 74, kFirstRow, kFirstRow + 1)) return Action::Cancel;
  size_t row = w.top + static_cast<size_t>(ui::MouseRow - kFirstRow);
  if (row >= w.rows.size()) return Action::Nothing;
  size_t before = w.current, beforeStart = w.Start();
  w.current = row;
  w.column = static_cast<size_t>(ui::MouseColumn - kRowColumn);
  Draw(w);
  return row == before && w.Start() == beforeStart ? Action::Choose : Action::Nothing;
}

Action KeyAction() {
  if (ui::EventChar == platform::typed::Esc) return Action::Cancel;
  if (ui::EventChar == platform::typed::Enter) return Action::Choose;
  if (ui::EventChar != 0) return Action::Nothing;
  switch (ui::EventCode) {
    case key::Up: return Action::Up;
    case key::Down: return Action::Down;
    case key::Left: return Action::Left;
    case key::Right: return Action::Right;
    default: return Action::Nothing;
  }
}

// Up and Down keep to the middle of the alternative: the one at that column in the new
// row is selected.
void MoveRow(Window& w, bool up) {
  w.column = w.Start() + (w.End() - w.Start()) / 2;
  w.current = up ? w.current - 1 : w.current + 1;
  if (w.current < w.top) w.top = w.current;
  if (w.current > w.top + 1) w.top = w.current - 1;
}

}  // namespace

bool ChooseInWindow(const std::string& title, const std::string& status,
                    std::vector<std::string> rows, std::string& chosen) {
  state::FailureFlag = false;
  ui::WriteAt(status, 77, 2, 24, kMarkerAttr);
  ui::OpenPlainWindow(3, 11, 77, 15, title);
  Window w;
  w.rows = std::move(rows);
  for (;;) {
    Draw(w);
    ui::WaitEvent();
    switch (ui::MouseClicked ? ClickAction(w) : KeyAction()) {
      case Action::Choose:
        chosen = translation::AlternativeAt(w.Row(), w.column);
        return true;
      case Action::Cancel: return false;
      case Action::Up:
        if (w.current > 0) MoveRow(w, true);
        break;
      case Action::Down:
        if (w.current + 1 < w.rows.size()) MoveRow(w, false);
        break;
      case Action::Left:
        if (w.column > 0) --w.column;
        break;
      case Action::Right: {
        size_t separator = w.Row().find("  ", w.column);
        if (separator != std::string::npos) w.column = separator + 1;
        break;
      }
      case Action::Nothing: break;
    }
  }
}

void ReturnFromChoiceWindow(bool closeBox) {
  GoToCursorLine();
  DrawEditorScreen();
  ui::FlushEvents();
  // Only the editor's close box, clicked while the window was open, leaves the editor.
  if (closeBox) {
    ui::EventCode = key::Esc;
    ui::EventChar = platform::typed::Esc;
  }
}

bool ChooseTranslation(std::string& chosen) {
  std::string alternative;
  if (!ChooseInWindow("Übersetzungen"_cp, dictionary::CurrentEntry.EntryKey,
                      translation::PackChoiceRows(dictionary::CurrentEntry.EntryTranslations),
                      alternative))
    return false;
  chosen = " (" + alternative + ")";
  return true;
}

}  // namespace editor
