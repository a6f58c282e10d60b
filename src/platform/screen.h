// platform/screen.h — the 80×25 PC text screen as an array of cells.
//
// Everything the program draws lands here; the backend shows the array on the terminal
// when the program waits or pauses (platform/devices.h). Cells are addressed 0-based.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// A character cell: the character it shows (a Unicode code point) and its attribute
// (background × 16 + foreground). The program's own texts are CP437: their writers store
// each byte's PC glyph, so a CP437 text looks on screen as on the PC. The user's text is
// stored as its own characters; each takes one cell.
struct Cell {
  char32_t ch = U' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

struct ScreenState {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  int cursorColumn = 0;  // 0-based, absolute
  int cursorRow = 0;
  bool cursorVisible = true;
  uint64_t generation = 0;  // bumped on every change, so a backend can skip unchanged frames

  const Cell& At(int column, int row) const { return cells[row * kScreenColumns + column]; }
};

const ScreenState& Screen();

// Writes one cell with the glyph of a CP437 byte, or with a character; positions outside
// the screen are ignored.
void PutCell(int column, int row, uint8_t cp437, uint8_t attr);
void PutChar(int column, int row, char32_t ch, uint8_t attr);

// Writes `count` cells of one row from column/row on: copies of `cells`, or `fill` in each.
// The cells outside the screen are left out.
void PutCells(int column, int row, const Cell* cells, int count);
void FillCells(int column, int row, int count, Cell fill);

// Writes exactly `count` cells from column/row on with the attribute; cells beyond the
// text's end are blanks. Runs on to the following rows at the right edge; stops at the
// end of the screen. The cursor does not move. PutText takes CP437 text, PutUtf8Text the
// user's UTF-8 text, a character to a cell (a malformed byte shows as U+FFFD).
void PutText(const std::string& text, int count, int column, int row, uint8_t attr);
void PutUtf8Text(std::string_view text, int count, int column, int row, uint8_t attr);

void SetHardwareCursor(int column, int row);
void SetCursorVisible(bool visible);

// Copies of whole screen rows (0-based, inclusive), characters and attributes.
std::vector<Cell> SaveRows(int firstRow, int lastRow);
void RestoreRows(int firstRow, const std::vector<Cell>& saved);

// Blank cells in light grey on black, cursor home and visible.
void ResetScreen();

// Text of one row as CP437 bytes, '?' for a character CP437 lacks (for tests).
std::string RowText(int row);
// `count` cells of one row from `column` on as UTF-8, each cell's character (for tests
// and dumps).
std::string CellsUtf8(int column, int row, int count);

}  // namespace platform
