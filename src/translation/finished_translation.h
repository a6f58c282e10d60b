// translation/finished_translation.h — the translation the user finished, into the
// translation memory.
//
// When the user saves a translation or writes an edited one back, the lines that the
// user changed from the draft, and those that came from the memory and were kept, are
// stored in the program's memory (memory/memory_file.h) with the source lines they
// translate: by sentence where both lines have as many, else as whole lines. That needs
// the translation made in this run of the program, with one output line per source line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace translation {

// Stores the pairs of the finished translation `lines` (CP437, the text of the
// translation file without its record). A memory file that cannot be read is reported
// and left as it is; so is a failed write. The number of pairs stored.
size_t KeepFinishedTranslation(const std::vector<std::string>& lines);

// Line `n` (0-based) of the last translation's file holds a translation from the memory
// and still reads `text` (CP437).
bool LineFromMemory(size_t n, std::string_view text);

}  // namespace translation
