// translation/finished_translation.h — the translation the user finished, into the
// translation memory.
//
// When the user saves a translation or writes an edited one back, the lines that the
// user changed from the draft are stored in the program's memory (memory/memory_file.h)
// with the source lines they translate: by sentence where both lines have as many (only
// the sentences changed), else as whole lines. What came from the memory and was kept is
// stored again with the date of the save. That needs the translation made in this run
// of the program, with one output line per source line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace translation {

// Stores the pairs of the finished translation `lines` (CP437, the text of the
// translation file without its record). A memory file that cannot be read is reported
// and left as it is; so is a failed write. The number of pairs stored.
size_t KeepFinishedTranslation(const std::vector<std::string>& lines);

// A stored translation for a segment like one of a source line.
struct SimilarOffer {
  int percent = 0;
  bool wholeLine = false;   // the segment is the whole line, else one of its sentences
  std::string translation;  // CP437
};

// For line `n` (0-based) of the last translation's file, when the translation still has
// as many lines (`lines`) as it was written with: the memory's translation of a segment
// similar to its source line, the line itself or else the first of its sentences that
// has one.
std::optional<SimilarOffer> SimilarTranslationOf(size_t n, size_t lines);

// Line `n` (0-based) of the last translation's file holds a translation from the memory
// and still reads `text` (CP437).
bool LineFromMemory(size_t n, std::string_view text);

}  // namespace translation
