// dictionary/word_alone.h — inside the dictionary: one word looked up on its own, for the
// lookups of words the text lookup did not find.
#pragma once

#ifndef VAROMIK_INTERNAL_DICTIONARY
#error "dictionary/word_alone.h is internal to the dictionary; other parts of the program use its public headers"
#endif

#include <string>

#include "dictionary/entry.h"

namespace dictionary {

// Opens the letter file of the word's initial and looks the word up alone; without
// `inflected` only as an exact key, with it also by the inflection allowance (EntryKey
// is then the word). False without a message when its initial has no letter file.
bool LookupAlone(const std::string& word, bool inflected);

// LookupAlone with the entry found also copied to `entry`, for the searches that are
// given the lookup of a word alone.
bool LookupAloneInto(const std::string& word, bool inflected, DictionaryEntry& entry);

// LookupAlone for lookups side by side, the entry into `entry`: from the letter files
// PrepareLetterFiles read (as LookupPrepared), without opening a file or changing anything
// shared. False also when the initial's file was not read.
bool LookupAlonePrepared(const std::string& word, bool inflected, DictionaryEntry& entry);

}  // namespace dictionary
