/*
 * Keeps the program's one screen in memory as a grid of cells with a cursor. Drawing calls change
 * the shared ScreenState and raise its generation, and readers get it by const reference through
 * Screen. Writers differ at the edges: PutChar, PutCells and FillCells cut off what lies outside,
 * while PutText and PutUtf8Text continue on the next row. ResetScreen is registered at start-up as
 * this state's reset function.
 */
#include "platform/screen.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/reset.h"

namespace platform {
namespace {

ScreenState screen;

void Touch() { ++screen.generation; }

// The glyph of every CP437 byte, at hand for the writers of whole rows.
const std::array<char32_t, 256> kGlyphs = [] {
  std::array<char32_t, 256> glyphs{};
  for (int c = 0; c < 256; ++c) glyphs[c] = Cp437Glyph(static_cast<uint8_t>(c));
  return glyphs;
}();

[[maybe_unused]] const bool registered = RegisterStateReset(ResetScreen);

}  // namespace

const ScreenState& Screen() { return screen; }

void PutChar(int column, int row, char32_t ch, uint8_t attr) {
  if (column < 0 || column >= kScreenColumns || row < 0 || row >= kScreenRows) return;
  screen.cells[row * kScreenColumns + column] = Cell{ch, attr};
  Touch();
}

void PutCell(int column, int row, uint8_t cp437, uint8_t attr) {
  PutChar(column, row, kGlyphs[cp437], attr);
}

namespace {

// Narrows `count` cells of `row` from `column` on to the part on the screen; `skipped`
// cells were cut at its left. False when nothing is left.
bool OnScreen(int& column, int row, int& count, int& skipped) {
  // Ten cells from column -3 give skipped 3, column 0 and count 7. Five cells from column 78 are
  // cut to 2. A column of 80 or more leaves a count of zero or less, which the return rejects.
  skipped = column < 0 ? -column : 0;
  column += skipped;
  count = std::min(count - skipped, kScreenColumns - column);
  return row >= 0 && row < kScreenRows && count > 0;
}

}  // namespace

void PutCells(int column, int row, const Cell* cells, int count) {
  int skipped;
  if (!OnScreen(column, row, count, skipped)) return;
  std::copy(cells + skipped, cells + skipped + count, &screen.cells[row * kScreenColumns + column]);
  Touch();
}

void FillCells(int column, int row, int count, Cell fill) {
  int skipped;
  if (!OnScreen(column, row, count, skipped)) return;
  std::fill_n(&screen.cells[row * kScreenColumns + column], count, fill);
  Touch();
}

void PutText(const std::string& text, int count, int column, int row, uint8_t attr) {
  if (row < 0 || column < 0) return;
  // One running offset makes the text wrap without a row counter: from column 78 of row 24 it
  // starts at 1998, so two cells are written before the limit of 2000 ends the loop.
  int offset = row * kScreenColumns + column;
  for (int i = 0; i < count && offset < kScreenColumns * kScreenRows; ++i, ++offset) {
    // The cast to uint8_t matters where char is signed: a byte above 127 would otherwise become a
    // negative index into kGlyphs.
    uint8_t ch = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : ' ';
    screen.cells[offset] = Cell{kGlyphs[ch], attr};
  }
  Touch();
}

void PutUtf8Text(std::string_view text, int count, int column, int row, uint8_t attr) {
  if (row < 0 || column < 0) return;
  int offset = row * kScreenColumns + column;
  size_t pos = 0;
  for (int i = 0; i < count && offset < kScreenColumns * kScreenRows; ++i, ++offset) {
    char32_t ch = pos < text.size() ? TakeUtf8(text, pos) : U' ';
    screen.cells[offset] = Cell{ch, attr};
  }
  Touch();
}

void SetHardwareCursor(int column, int row) {
  if (screen.cursorColumn == column && screen.cursorRow == row) return;
  screen.cursorColumn = column;
  screen.cursorRow = row;
  Touch();
}

void SetCursorVisible(bool visible) {
  if (screen.cursorVisible == visible) return;
  screen.cursorVisible = visible;
  Touch();
}

std::vector<Cell> SaveRows(int firstRow, int lastRow) {
  auto begin = screen.cells.begin() + firstRow * kScreenColumns;
  // The end is exclusive, hence the + 1: rows 2 to 4 copy offsets 160 up to 400, which is 240
  // cells.
  auto end = screen.cells.begin() + (lastRow + 1) * kScreenColumns;
  return std::vector<Cell>(begin, end);
}

void RestoreRows(int firstRow, const std::vector<Cell>& saved) {
  // The saved cells must fit between firstRow and the end of the screen, since the copy takes its
  // length from `saved` alone.
  std::copy(saved.begin(), saved.end(), screen.cells.begin() + firstRow * kScreenColumns);
  Touch();
}

void ResetScreen() {
  // The counter goes on across the reset; starting again at 0 could repeat a number a backend has
  // already seen and make the blank screen look unchanged.
  uint64_t generation = screen.generation;
  screen = ScreenState{};
  screen.generation = generation + 1;
}

std::string RowText(int row) {
  std::string text;
  for (int c = 0; c < kScreenColumns; ++c) {
    int byte = Cp437OfGlyph(screen.At(c, row).ch);
    text += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return text;
}

std::string CellsUtf8(int column, int row, int count) {
  std::string text;
  for (int c = column; c < column + count && c < kScreenColumns; ++c)
    AppendUtf8(text, screen.At(c, row).ch);
  return text;
}

}  // namespace platform
