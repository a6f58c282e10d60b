// filemanager/browser.h — the selection bar over the listing and the part of it the grid
// shows: 65 cells in five columns of 13, filled column by column.
//
// Positions are indices into the listing (from 0). While the listing has entries, the
// selected one is always shown: first ≤ selected ≤ first + 64, and both lie inside it.
#pragma once

#include <cstddef>

namespace filemanager {

constexpr size_t kGridCells = 65;
constexpr size_t kGridRows = 13;

struct Browser {
  size_t selected = 0;
  size_t first = 0;  // the entry in the top left cell

  void Down(size_t count);
  void Up();
  void Right(size_t count);  // one grid column on, or to the last entry
  void Left();
  // The entry in grid cell `cell` (from 0, column by column), stopping at the last entry.
  size_t EntryInCell(size_t cell, size_t count) const;
  // The selected entry left the listing: the one after it is selected, or, after the
  // last, the one before it.
  void Removed(size_t count);
  // Brings both positions back inside a listing of `count` entries, the selection shown.
  void Clamp(size_t count);
};

}  // namespace filemanager
