// dictionary/word_alone.h — inside the dictionary: one word looked up on its own, for the
// lookups of words the text lookup did not find.
#pragma once

#ifndef VAROMIK_INTERNAL_DICTIONARY
#error "dictionary/word_alone.h is internal to the dictionary; other parts of the program use its public headers"
#endif

#include <functional>
#include <string>
#include <string_view>

#include "dictionary/dictionary_fault.h"
#include "dictionary/entry.h"

namespace dictionary {

// Opens the letter file of the word's initial and looks the word up alone; without
// `inflected` only as an exact key, with it also by the inflection allowance (EntryKey
// is then the word). False when its initial has no letter file; false, with the fault to
// `report`, when the letter file cannot be used.
bool LookupAlone(const std::string& word, bool inflected, const FaultReport& report);

// LookupAlone for lookups side by side, the entry into `entry`: from the letter files
// PrepareLetterFiles read (as LookupPrepared), without opening a file or changing anything
// shared. False also when the initial's file was not read.
bool LookupAlonePrepared(const std::string& word, bool inflected, DictionaryEntry& entry);

// A search for the first word of a text that is given the lookup of a word alone (one of
// the above) and puts what it finds into `entry`.
using AloneLookup =
    std::function<bool(const std::string& word, bool inflected, DictionaryEntry& entry)>;
using AloneSearch = bool (*)(std::string_view text, DictionaryEntry& entry,
                             const AloneLookup& alone);

// The search run with LookupAlone, its entry into CurrentEntry; CurrentEntry stays as it
// was when the search finds nothing. The faults of letter files it passes over go to
// `report`.
bool SearchIntoCurrentEntry(std::string_view text, AloneSearch search, const FaultReport& report);

}  // namespace dictionary
