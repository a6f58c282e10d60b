/*
 * Moves the selection and scrolls the grid along when it would leave the visible cells; the
 * listing's size is passed in, not stored.
 */
#include "filemanager/browser.h"

#include <algorithm>

namespace filemanager {

namespace {
constexpr size_t kLastCell = kGridCells - 1;
}

void Browser::Down(size_t count) {
  if (selected + 1 >= count) return;
  ++selected;
  if (selected - first > kLastCell) ++first;
}

void Browser::Up() {
  if (selected == 0) return;
  --selected;
  if (selected < first) --first;
}

void Browser::Right(size_t count) {
  if (selected + 1 >= count) return;
  // Stops at the last entry: of 100 entries, 95 moves by 4 to 99.
  size_t moved = std::min(kGridRows, count - 1 - selected);
  selected += moved;
  if (selected - first > kLastCell) first += moved;
}

void Browser::Left() {
  if (selected == 0) return;
  selected = selected > kGridRows ? selected - kGridRows : 0;
  if (selected < first) first = first > kGridRows ? first - kGridRows : 0;
}

size_t Browser::EntryInCell(size_t cell, size_t count) const {
  return count == 0 ? 0 : std::min(first + cell, count - 1);
}

void Browser::Removed(size_t count) {
  // `count` is the size after the removal, so an unchanged index already names the following
  // entry.
  if (selected >= count && selected > 0) --selected;
  Clamp(count);
}

void Browser::Clamp(size_t count) {
  if (count == 0) {
    selected = first = 0;
    return;
  }
  selected = std::min(selected, count - 1);
  // Must precede the unsigned subtraction below, which would wrap if first exceeded selected.
  first = std::min(first, selected);
  if (selected - first > kLastCell) first = selected - kLastCell;
}

}  // namespace filemanager
