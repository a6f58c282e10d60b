// tools/wb_files/dictionary_build.h — writing a whole dictionary direction with the
// program's own code: the lines of each letter are sorted and merged as the revision of
// a letter file does it, saved as the editor saves a letter file, and the index record
// of each letter is rebuilt by that save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "state/settings.h"

namespace wb_files {

struct DirectionReport {
  size_t entries = 0;       // lines written, after merging
  std::string largestFile;  // name of the letter file with the most lines
  size_t largestEntries = 0;
  int64_t largestBytes = 0;
};

// Told after each letter file how many of all are written.
using LetterProgress = std::function<void(int done, int total)>;

// Writes the letter files and the index of `direction` into the DictionaryDirectory from
// entry lines in CP437 (any order; lines whose initial has no letter file are left out).
// False, with a message in `error`, when a file cannot be written.
bool BuildDirection(state::Direction direction, const std::vector<std::string>& lines,
                    DirectionReport& report, std::string& error,
                    const LetterProgress& progress = {});

}  // namespace wb_files
