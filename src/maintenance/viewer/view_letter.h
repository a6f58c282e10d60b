// maintenance/viewer/view_letter.h — inside maintenance: filling the viewer's display list with
// the entries of one letter that pass the selection masks.
#pragma once

#include <cstddef>

namespace maintenance {

enum class ViewLoad {
  Loaded,       // every selected entry is in the list
  Missing,      // the letter file cannot be opened (message 2 shown); the list is empty
  MemoryShort,  // memory ran out (message 5 shown); the list holds the entries read so far
};

// Empties SharedLineList and fills it with the display lines of the letter's entries that
// pass MatchesTypeMask, MatchesSearchMask and MatchesAreaMask, in ascending key order (the
// reverse of the file's), an empty line between two entries. `entryCount` counts the
// entries in the list. Empty lines of the file are no entries.
ViewLoad LoadViewLetter(char letter, size_t& entryCount);

}  // namespace maintenance
