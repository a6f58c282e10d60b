// dictionary/direct_search.h — inside the dictionary only: the lookup in a direct letter
// file (ScanIndex::direct) without bisecting its bytes or walking its lines.
//
// In such a file the order of the keys is the order of the lines. Every probe of the
// bisection (the first line that begins at or after a byte) therefore lies above the word,
// on its key or below it according to its line number alone, and where the bisection ends
// follows from the lines of the word's key, found in the key table, and from at most one
// comparison with a line. The forward scan then ends on the first line, at or after its
// start, of the longest key among the word's fitting beginnings.
#pragma once

#ifndef VAROMIK_INTERNAL_DICTIONARY
#error "dictionary/direct_search.h is internal to the dictionary; other parts of the program use its public headers"
#endif

#include <cstdint>

#include "dictionary/find_entry.h"
#include "dictionary/scan_index.h"
#include "dictionary/search_rules.h"

namespace dictionary {

// The result FindEntry's bisection between the bytes lo and hi and its forward scan give
// for `s` in the direct file of `index`. False, with `result` untouched, when the table
// cannot tell (a word of another initial, a run of 80 letters, keys sharing a hash).
bool FindDirectly(const Search& s, const ScanIndex& index, int64_t lo, int64_t hi,
                  FoundEntry& result);

}  // namespace dictionary
