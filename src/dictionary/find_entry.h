// dictionary/find_entry.h — inside the dictionary, its tools and tests: the lookup over the
// bytes of a letter file and one row of the index, without any file or shared state.
#pragma once

#ifndef VAROMIK_INTERNAL_DICTIONARY
#error "dictionary/find_entry.h is internal to the dictionary; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <string_view>

#include "dictionary/index_bytes.h"
#include "dictionary/scan_index.h"

namespace dictionary {

struct FoundEntry {
  bool found = false;
  std::string_view line;   // the fitting line (its first 510 characters)
  size_t keyLength = 0;    // characters of the word the entry stands for
  bool inflected = false;  // the key is shorter than the word's first run of letters
  int64_t position = 0;    // EntryPosition
};

// `row` is the index row of the word's initial, or null when the initial has none. The
// word is at most 255 characters. `scanIndex`, when given, is the file's (BuildScanIndex):
// the forward scan then walks and jumps through it, with the same result as without. With
// `inflectedForms` a key shorter than the word's first run of letters fits when the
// letters left over (at most three) are an ending of the current direction's source
// language (German e, en, em, er, ern, es, n, s, st, t, et, te, ten, est; English s, es,
// ed, d, ing, er, est, ly).
FoundEntry FindEntry(std::string_view file, const IndexRow* row, std::string_view word,
                     bool inflectedForms, const ScanIndex* scanIndex = nullptr);

}  // namespace dictionary
