// maintenance/whole/reverse_lines.h — inside dictionary maintenance: the reversed lines of one
// entry line.
#pragma once

#include <string>
#include <vector>

namespace maintenance {

// The lines translation "*" area type "*" key, one for each translation of `line` that
// can be a key: it begins with a letter, is at most 80 characters long and holds no "*";
// its remark after "#" is left out, and an adjective ending in "-" (a prefix such as
// "anti-") gives none. A single word-type letter applies to every translation; several
// are taken one per translation in order, whether the translation gives a line or not,
// and "w" when they run out. `out` is emptied first; a line without two "*" gives none.
void ReverseEntryLine(const std::string& line, std::vector<std::string>& out);

}  // namespace maintenance
