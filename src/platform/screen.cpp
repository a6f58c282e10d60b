#include "platform/screen.h"

#include "platform/reset.h"

namespace platform {
namespace {

ScreenState screen;

void Touch() { ++screen.generation; }

[[maybe_unused]] const bool registered = RegisterStateReset(ResetScreen);

}  // namespace

const ScreenState& Screen() { return screen; }

void PutCell(int column, int row, uint8_t ch, uint8_t attr) {
  if (column < 0 || column >= kScreenColumns || row < 0 || row >= kScreenRows) return;
  screen.cells[row * kScreenColumns + column] = Cell{ch, attr};
  Touch();
}

void PutText(const std::string& text, int count, int column, int row, uint8_t attr) {
  if (row < 0 || column < 0) return;
  int offset = row * kScreenColumns + column;
  for (int i = 0; i < count && offset < kScreenColumns * kScreenRows; ++i, ++offset) {
    uint8_t ch = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : ' ';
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
  auto end = screen.cells.begin() + (lastRow + 1) * kScreenColumns;
  return std::vector<Cell>(begin, end);
}

void RestoreRows(int firstRow, const std::vector<Cell>& saved) {
  std::copy(saved.begin(), saved.end(), screen.cells.begin() + firstRow * kScreenColumns);
  Touch();
}

void ResetScreen() {
  uint64_t generation = screen.generation;
  screen = ScreenState{};
  screen.generation = generation + 1;
}

std::string RowText(int row) {
  std::string text;
  for (int c = 0; c < kScreenColumns; ++c) text += static_cast<char>(screen.At(c, row).ch);
  return text;
}

}  // namespace platform
