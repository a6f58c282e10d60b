// F7: searching the text for a string.
#include <cstring>
#include <string>

#include "editor/editor_commands.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "platform/crt.h"
#include "platform/devices.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"

namespace editor {

using store::SharedLineList;

namespace {

constexpr size_t kSearchLength = 78;
constexpr int kHitColumn = 20;  // window column of a hit that lies right of the window

// Asks for the text on the status line. False when the user cancelled (the old text
// stays) or gave none.
bool AskForSearchString(bool& changed) {
  crt::Window(3, 25, 80, 25);
  crt::TextBackground(crt::LightGray);
  crt::TextColor(crt::Black);
  crt::ClrScr();
  crt::Write("Suchtext: ");
  std::string answer =
      ui::InputField({.width = 78, .rows = 1, .maxLength = kSearchLength}, Editor.SearchString);
  if (state::FailureFlag) return false;
  changed = answer != Editor.SearchString;
  Editor.SearchString = answer;
  return !answer.empty();
}

void ShowHit(size_t line, size_t position) {
  size_t rows = static_cast<size_t>(EditorRows());
  if (line <= rows) {
    Editor.TopLineOffset = 0;
    Editor.WindowRow = static_cast<int>(line);
  } else {
    Editor.WindowRow = EditorRows();
    Editor.TopLineOffset = line - rows;
  }
  if (position <= static_cast<size_t>(EditorWidth())) {
    Editor.WindowColumn = static_cast<int>(position);
    Editor.LeftColumnOffset = 0;
  } else {
    Editor.WindowColumn = kHitColumn;
    Editor.LeftColumnOffset = position - kHitColumn;
  }
}

// The first hit from line `from` on: its line and 1-based position, or false.
// The search text in the lines' form.
std::string Wanted() {
  return InLinesForm(Editor.SearchString);
}

bool FindFrom(size_t from, size_t& line, size_t& position) {
  const std::string wanted = Wanted();
  SharedLineList.GoTo(from);
  for (size_t n = from; n <= SharedLineList.Count(); ++n, SharedLineList.GoNext()) {
    const char* text = SharedLineList.CurrentText();
    const char* hit = std::strstr(text, wanted.c_str());
    if (hit != nullptr) {
      line = n;
      position = ColumnOfByte(text, static_cast<size_t>(hit - text));
      return true;
    }
  }
  return false;
}

// A hit behind the cursor in its own line.
bool FindInCursorLine() {
  std::string line = CursorLineText();
  size_t at = line.find(Wanted(), ByteOfColumn(line, CursorColumn() + 1));
  if (at == std::string::npos) return false;
  size_t column = ColumnOfByte(line, at);
  size_t distance = column - CursorColumn();
  if (Editor.WindowColumn + distance <= static_cast<size_t>(EditorWidth())) {
    Editor.WindowColumn += static_cast<int>(distance);
  } else {
    Editor.WindowColumn = kHitColumn;
    Editor.LeftColumnOffset = column - kHitColumn;
  }
  return true;
}

}  // namespace

void SearchText() {
  bool changed = false;
  if (AskForSearchString(changed)) {
    ui::ShowStatus("Suchtext wird gesucht");
    bool found = !changed && FindInCursorLine();
    if (!found) {
      size_t line = 0, position = 0;
      if (FindFrom(changed ? 1 : CursorLine() + 1, line, position)) {
        ShowHit(line, position);
      } else {
        ui::ShowStatus("Suchtext nicht gefunden.");
        platform::Delay(1500);
      }
    }
  }
  GoToCursorLine();
  DrawText();
  ShowStatusLine();
  state::FailureFlag = false;
  ui::FlushEvents();
}

}  // namespace editor
