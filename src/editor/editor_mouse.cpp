// The editor's mouse: the click table of both window sizes.
#include <iterator>

#include "editor/editor_commands.h"
#include "editor/editor_modes.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "ui/events.h"

namespace editor {

using store::SharedLineList;
namespace key = platform::key;

namespace {


// Turns a mouse click into a cursor move, a scroll or an event code. HandleClick tests the text
// area first, then walks the table of the current window size, where the first matching area
// decides. Key and menu areas only fill ui::EventCode and ui::EventChar, while scroll areas change
// the shared Editor state and redraw. Scrolling down, up or right keeps the cursor on its text
// position while the window has room for it; scrolling left takes it along.
enum class ClickAction { Key, Leave, ScrollDown, ScrollUp, ScrollRight, ScrollLeft };

struct ClickArea {
  int fromColumn, toColumn, row;
  ClickAction action;
  uint8_t code;  // the key of ClickAction::Key, the menu of ClickAction::Leave
};

// Areas of one row; the text area is tested separately.
constexpr ClickArea kFramedAreas[] = {
    {2, 10, 24, ClickAction::Key, key::F1},
    {13, 25, 24, ClickAction::Key, key::F2},
    {28, 46, 24, ClickAction::Key, key::F5},
    {4, 6, 3, ClickAction::Key, key::Esc},
    {7, 15, 1, ClickAction::Key, key::Esc},
    {65, 72, 1, ClickAction::Key, key::Esc},
    {23, 36, 1, ClickAction::Leave, ui::event::TranslateMenu},
    {44, 57, 1, ClickAction::Leave, ui::event::DictionaryMenu},
    {78, 79, 18, ClickAction::ScrollDown, 0},
    {78, 79, 6, ClickAction::ScrollUp, 0},
    {78, 79, 4, ClickAction::Key, key::PgUp},
    {78, 79, 20, ClickAction::Key, key::PgDn},
    {73, 75, 23, ClickAction::Key, key::CtrlRight},
    {68, 70, 23, ClickAction::ScrollRight, 0},
    {4, 6, 23, ClickAction::Key, key::CtrlLeft},
    {9, 11, 23, ClickAction::ScrollLeft, 0},
};

// The same actions at other positions, but without the two menu areas, so no click in the wide
// window gives ClickAction::Leave.
constexpr ClickArea kWideAreas[] = {
    {2, 10, 24, ClickAction::Key, key::F1},
    {13, 25, 24, ClickAction::Key, key::F2},
    {28, 46, 24, ClickAction::Key, key::F5},
    {2, 6, 1, ClickAction::Key, key::Esc},
    {77, 79, 23, ClickAction::ScrollDown, 0},
    {77, 79, 1, ClickAction::ScrollUp, 0},
    {72, 75, 1, ClickAction::Key, key::PgUp},
    {72, 75, 23, ClickAction::Key, key::PgDn},
    {68, 70, 23, ClickAction::Key, key::CtrlRight},
    {64, 66, 23, ClickAction::ScrollRight, 0},
    {2, 4, 23, ClickAction::Key, key::CtrlLeft},
    {6, 8, 23, ClickAction::ScrollLeft, 0},
};

bool InTextArea() {
  int rows = EditorRows();
  return ui::MouseIn(TextLeft(), TextLeft() + EditorWidth() - 1, TextTop(),
                     TextTop() + rows - 1);
}

void PlaceCursorAtClick() {
  int column = ui::MouseColumn - TextLeft() + 1;
  int row = ui::MouseRow - TextTop() + 1;
  // Here a click on the cursor's own cell becomes Ctrl+A and moves nothing. The cell was worked
  // out before the wait, so moving the mouse until the button is released does not change it.
  if (state::EditingTranslation && state::Settings.SelectionMode == state::selection::All) {
    while (ui::MouseButtonDown()) platform::WaitForInput(1);
    if (column == Editor.WindowColumn && row == Editor.WindowRow) {
      ui::EventChar = platform::typed::CtrlA;
      return;
    }
  }
  Editor.WindowColumn = column;
  Editor.WindowRow = row;
  if (CursorLine() > SharedLineList.Count())
    Editor.WindowRow = static_cast<int>(SharedLineList.Count() - Editor.TopLineOffset);
  GoToCursorLine();
  ClampColumn();
  DrawText();
}

void ScrollDown() {
  ++Editor.TopLineOffset;
  if (Editor.WindowRow > 1) {
    --Editor.WindowRow;
  } else if (CursorLine() <= SharedLineList.Count()) {
    GoToCursorLine();
    ClampColumn();
  } else {
    --Editor.TopLineOffset;  // no next line: the scroll is undone
  }
  DrawText();
}

void ScrollUp() {
  if (Editor.TopLineOffset == 0) return;
  --Editor.TopLineOffset;
  // In the bottom row the cursor cannot move down with its line, so it passes to the line above.
  if (Editor.WindowRow < EditorRows()) {
    ++Editor.WindowRow;
  } else {
    GoToCursorLine();
    ClampColumn();
  }
  DrawText();
}

void ScrollRight() {
  size_t offset = Editor.LeftColumnOffset;
  int column = Editor.WindowColumn;
  ++Editor.LeftColumnOffset;
  if (Editor.WindowColumn > 1) --Editor.WindowColumn;
  // The cursor may stand at most one column behind the text. With length 10, offset 10 and column
  // 1, the scroll would reach column 12, so both values are put back.
  if (CursorColumn() > Editor.LineLength + 1) {
    Editor.LeftColumnOffset = offset;
    Editor.WindowColumn = column;
    return;
  }
  DrawText();
}

void ScrollLeft() {
  if (Editor.LeftColumnOffset == 0) return;
  // WindowColumn stays, so the cursor moves one text column left with the view.
  --Editor.LeftColumnOffset;
  DrawText();
}

}  // namespace

void HandleClick() {
  if (InTextArea()) {
    PlaceCursorAtClick();
    return;
  }
  bool wide = state::Settings.WideEditorWindow;
  const ClickArea* areas = wide ? kWideAreas : kFramedAreas;
  size_t count = wide ? std::size(kWideAreas) : std::size(kFramedAreas);
  for (size_t i = 0; i < count; ++i) {
    const ClickArea& a = areas[i];
    if (!ui::MouseIn(a.fromColumn, a.toColumn, a.row, a.row)) continue;
    switch (a.action) {
      case ClickAction::Key:
        ui::EventCode = a.code;
        // Esc is also given as a character; for the other keys 0 marks a key without one.
        ui::EventChar = a.code == key::Esc ? platform::typed::Esc : 0;
        return;
      case ClickAction::Leave:
        ui::EventCode = a.code;
        ui::EventChar = 0;
        return;
      case ClickAction::ScrollDown: ScrollDown(); return;
      case ClickAction::ScrollUp: ScrollUp(); return;
      case ClickAction::ScrollRight: ScrollRight(); return;
      case ClickAction::ScrollLeft: ScrollLeft(); return;
    }
  }
}

}  // namespace editor
