// maintenance/whole/whole_dictionaries.h — commands on whole dictionaries: the letter files and
// the index of one direction in a directory. Each asks for its directories in a dialog,
// runs to its end or stops at the first error with its message, and never damages a
// source: every letter file and index it writes replaces the old one only when complete.
#pragma once

namespace maintenance {

// Creates an empty dictionary of the current direction in a directory.
void CreateEmptyDictionary();
// Copies the dictionary of the current direction into another directory; letter files
// that the target holds with the same date, time and size are not copied again.
void CopyDictionary();
// Makes a dictionary of the other direction from the current direction's: every
// translation becomes a key.
void ReverseDictionary();
// Merges the dictionaries of the current direction of two directories into a third (which
// may be one of them).
void JoinDictionaries();

}  // namespace maintenance
