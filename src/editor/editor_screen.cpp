// Drawing the editor: frame, markers, status line and text.
#include "editor/editor_screen.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "editor/editor_modes.h"
#include "editor/editor_spelling.h"
#include "editor/editor_state.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/screen.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr uint8_t kStatusAttr = 0x70;
constexpr uint8_t kMarkerAttr = 0x30;     // black on cyan
constexpr uint8_t kTextAttr = 0x70;       // black on light grey
constexpr uint8_t kBlockAttr = 0x71;      // blue on light grey
constexpr uint8_t kPageBreakAttr = 0x74;  // red on light grey
constexpr uint8_t kMisspeltColor = 0x04;  // red on the row's background
constexpr uint8_t kMarkedAttr = 0x72;     // green on light grey: a line from the memory
constexpr char kPageBreakDot = static_cast<char>(250);
constexpr char kLeft = 27, kRight = 26, kUp = 24, kDown = 25;
// The room for a title on the 72-column frame: between the close box and the corner.
constexpr size_t kTitleRoom = 62;

// Column and row are screen cells counted from 0, unlike the 1-based coordinates that crt::Window
// takes.
struct Marker {
  std::string text;
  int column, row;
};

// Word left, scroll left, scroll right, word right, page up, line up, line down, page down.
std::vector<Marker> Markers() {
  // The wide text fills columns 0 to 79 of rows 2 to 22, so its markers can only sit on the two
  // rules, in rows 1 and 23.
  if (state::Settings.WideEditorWindow)
    return {{{'^', kLeft, ' '}, 2, 23},       {{' ', kLeft, ' '}, 6, 23},
            {{' ', kRight, ' '}, 64, 23},     {{'^', kRight, ' '}, 68, 23},
            {{' ', 'B', kUp, ' '}, 72, 1},    {{' ', kUp, ' '}, 77, 1},
            {{' ', kDown, ' '}, 77, 23},      {{' ', 'B', kDown, ' '}, 72, 23}};
  return {{{'^', kLeft, ' '}, 4, 23},  {{' ', kLeft, ' '}, 9, 23}, {{' ', kRight, ' '}, 68, 23},
          {{'^', kRight, ' '}, 73, 23}, {{'B', kUp}, 78, 4},        {{' ', kUp}, 78, 6},
          {{' ', kDown}, 78, 18},       {{'B', kDown}, 78, 20}};
}

void DrawFramedWindow() {
  RedrawMenuBar();
  crt::Window(1, 3, 80, 24);
  crt::TextBackground(crt::Blue);
  crt::ClrScr();
  if (Editor.WindowRow > EditorRows()) {
    Editor.TopLineOffset = CursorLine() - EditorRows();
    Editor.WindowRow = EditorRows();
  }
  if (Editor.WindowColumn > EditorWidth()) {
    Editor.LeftColumnOffset = CursorColumn() - EditorWidth();
    Editor.WindowColumn = EditorWidth();
  }
  ui::OpenWindow(3, 4, 77, 23, FittedTitle(state::EditorTitle), ui::TitleText::Utf8);
}

void DrawWideWindow() {
  crt::Window(1, 2, 80, 25);
  crt::TextColor(crt::Red);
  crt::TextBackground(crt::LightGray);
  crt::ClrScr();
  // The rules enclose the 21 text rows. The box below is written after them because it covers part
  // of the upper one.
  std::string rule(80, static_cast<char>(196));
  ui::WriteAt(rule, 80, 0, 1, crt::TextAttr());
  ui::WriteAt(rule, 80, 0, 23, crt::TextAttr());
  ui::WriteAt(" [─] "_cp, 5, 2, 1, crt::TextAttr());
}

// Writes one row of the text window, in the lines' form.
void WriteRow(int row, const std::string& shown, uint8_t attr) {
  int column = TextLeft(), screenRow = TextTop() + row - 1;
  if (Utf8Lines())
    ui::WriteUtf8At(shown, EditorWidth(), column, screenRow, attr);
  else
    ui::WriteAt(shown, EditorWidth(), column, screenRow, attr);
}

void DrawRow(int row, const std::string& line, size_t lineNumber) {
  size_t width = static_cast<size_t>(EditorWidth());
  if (IsPageBreak(line)) {
    // Text behind the form feed follows the dots, which always keep eight cells.
    std::string rest = ColumnText(line, 2, width - 8);
    std::string dots(width - ColumnCount(rest), kPageBreakDot);
    WriteRow(row, InLinesForm(dots) + rest, kPageBreakAttr);
    return;
  }
  bool inBlock = Editor.BlockMarked && lineNumber >= Editor.BlockStart &&
                 lineNumber <= Editor.BlockEnd;
  // The list stands at the line drawn. A marked line keeps its mark until it is changed.
  const store::LineOrigin* origin = store::LineList::OriginOf(SharedLineList.CurrentNode());
  bool marked = origin != nullptr && origin->marked && origin->unchanged;
  uint8_t attr = inBlock ? kBlockAttr : marked ? kMarkedAttr : kTextAttr;
  WriteRow(row, ColumnText(line, Editor.LeftColumnOffset + 1, width), attr);
  if (MisspeltShown()) {
    uint8_t misspelt = (attr & 0xF0) | kMisspeltColor;
    for (const MisspeltWord& word : MisspeltWords(line))
      ColorColumns(row, word.column, word.count, misspelt);
  }
}

}  // namespace

int TextLeft() { return state::Settings.WideEditorWindow ? 0 : 3; }
int TextTop() { return state::Settings.WideEditorWindow ? 2 : 4; }

std::string FittedTitle(const std::string& title) {
  size_t characters = platform::CountUtf8(title);
  if (characters <= kTitleRoom) return title;
  size_t start = 0;
  for (size_t cut = characters - (kTitleRoom - 3); cut > 0; --cut) platform::TakeUtf8(title, start);
  return "..." + title.substr(start);
}

// The frame comes first: it clears the screen and may move the offsets that the position display
// and the text depend on.
void DrawEditorScreen() {
  if (state::Settings.WideEditorWindow)
    DrawWideWindow();
  else
    DrawFramedWindow();
  for (const Marker& m : Markers())
    ui::WriteAt(m.text, static_cast<int>(m.text.size()), m.column, m.row, kMarkerAttr);
  ShowStatusLine();
  DrawText();
}

// The template is written whole and its blanks are then filled in, so the insert mode and position
// must follow it.
void ShowStatusLine() {
  ui::WriteAt(
      "F1: Hilfe  F2: Speichern                           Pos.:    ,      Einf.:    ", 77, 2,
      24, kStatusAttr);
  if (CurrentTraits().statusShowsTranslateWord)
    ui::WriteAt("F5: Wort übersetzen"_cp, 19, 28, 24, kStatusAttr);
  ShowInsertMode();
  ShowPosition();
}

void ShowInsertMode() { ui::WriteAt(Editor.InsertMode ? "on " : "off", 3, 76, 24, kStatusAttr); }

// "Pos.:" with column and line, ending with a blank before "Einf.:". A line number
// longer than its five places takes the room to the left, "Pos.:" moving with it.
void ShowPosition() {
  constexpr int kFieldStart = 47, kFieldEnd = 68;  // after "F5: Wort übersetzen", before "Einf.:"
  char text[48];
  std::snprintf(text, sizeof text, "Pos.: %03zu,%03zu", CursorColumn(), CursorLine());
  std::string shown = text;
  constexpr size_t kShortest = 15;  // "Pos.: ccc,lll" and its room up to five places
  if (shown.size() < kShortest) shown.resize(kShortest, ' ');
  size_t width = kFieldEnd - kFieldStart;
  if (shown.size() < width) shown.insert(0, width - shown.size(), ' ');
  ui::WriteAt(shown, static_cast<int>(shown.size()), kFieldEnd - static_cast<int>(shown.size()), 24,
              kStatusAttr);
}

void DrawLine() {
  DrawRow(Editor.WindowRow, CursorLineText(), CursorLine());
}

void DrawText() {
  size_t count = SharedLineList.Count();
  // After deletions the window may start behind the text: with 5 lines and offset 7, the offset
  // becomes 4 and the last line is shown on top.
  if (count < Editor.TopLineOffset + 1) Editor.TopLineOffset = count > 0 ? count - 1 : 0;
  int rows = EditorRows();
  int drawn = 0;
  SharedLineList.GoTo(Editor.TopLineOffset + 1);
  for (int row = 1; row <= rows; ++row) {
    size_t number = Editor.TopLineOffset + static_cast<size_t>(row);
    if (number <= count) {
      DrawRow(row, SharedLineList.CurrentText(), number);
      SharedLineList.GoNext();
      ++drawn;
    } else {
      ui::WriteAt("", EditorWidth(), TextLeft(), TextTop() + row - 1, kTextAttr);
    }
  }
  // The cursor may not stand below the last line drawn; an empty list still leaves it in row 1.
  if (drawn < Editor.WindowRow) Editor.WindowRow = std::max(drawn, 1);
  // The drawing loop moved the list's current position, which the editing commands expect on the
  // cursor line.
  GoToCursorLine();
}

// Only window coordinates count here, since scrolling is already contained in them: row 1, column
// 1 of the framed window is cell 3, 4.
void PlaceCursor() {
  platform::SetHardwareCursor(TextLeft() + Editor.WindowColumn - 1,
                              TextTop() + Editor.WindowRow - 1);
}

void ColorColumns(int row, size_t column, size_t count, uint8_t attr) {
  size_t width = static_cast<size_t>(EditorWidth());
  size_t first = std::max(column, Editor.LeftColumnOffset + 1);
  size_t end = std::min(column + count, Editor.LeftColumnOffset + width + 1);
  int screenRow = TextTop() + row - 1;
  for (size_t c = first; c < end; ++c) {
    int cell = TextLeft() + static_cast<int>(c - Editor.LeftColumnOffset) - 1;
    platform::Cell shown = platform::Screen().At(cell, screenRow);
    shown.attr = attr;
    platform::PutCells(cell, screenRow, &shown, 1);
  }
}

}  // namespace editor
