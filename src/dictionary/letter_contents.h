// dictionary/letter_contents.h — inside the dictionary only: the bytes of the letter file
// that OpenLetterFile opened, as the lookup reads them.
#pragma once

#ifndef VAROMIK_INTERNAL_DICTIONARY
#error "dictionary/letter_contents.h is internal to the dictionary; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/scan_index.h"

namespace dictionary {

// The whole open letter file; empty when none is open or it cannot be read. Valid until
// the letter file is closed.
std::string_view LetterFileContents();

// The DOS path of the letter file that OpenLetterFile opened; empty when none is open.
std::string OpenLetterFilePath();

// A series of lookups begins (LoadIndex): the kept copies of letter files are compared
// with their files again at their next opening.
void BeginLookupSeries();

// The scan index of those contents, built at its first use and dropped with them when
// the file changes; null when there are none.
const ScanIndex* LetterFileScanIndex();

// True when the index file of the current direction counts entries for the letter file
// of a folded initial; false also when the index cannot be read (it makes no claim then).
bool IndexCountsEntries(uint8_t folded);

// The contents and scan index of the letter file of a folded initial in the current
// dictionary, when they are at hand without opening or reading anything: false otherwise.
// Reads nothing but what is kept, so that lookups may run side by side.
bool PreparedLetterFile(uint8_t folded, std::string_view& contents, const ScanIndex*& index);

}  // namespace dictionary
