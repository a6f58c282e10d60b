// dictionary/entry_merge.h — inside the dictionary, its tools and tests, and for the
// dictionary maintenance that completes stored entries: merging two entry lines of the
// same key into one.
#pragma once

#include <string>

namespace dictionary {

// The lines have the same key: equal, apart from letter case, from the second character
// to the first "*" of `a`.
bool SameEntryKey(const std::string& a, const std::string& b);

// Merges b into a: a's key, area and remark (b's remark when a has none), then the
// translations of b that a lacks, their word-type letters kept paired with them. False,
// with `merged` untouched, when a line lacks its two stars or the merged line would be
// longer than 510 characters or its translations longer than 255.
bool MergeEntryLines(const std::string& a, const std::string& b, std::string& merged);

}  // namespace dictionary
