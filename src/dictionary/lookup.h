// dictionary/lookup.h — finding the entry for the beginning of a text.
//
// The letter file of the word's initial must be open (OpenLetterFile) and the index of
// the current direction loaded (LoadIndex). The file is closed on return.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/entry.h"

namespace dictionary {

// Looks up the longest key that begins `word` at a word boundary (or, with
// InflectedForms, an uninflected form of its first word). On success the entry is in
// CurrentEntry; EntryPosition is set either way: the start of the found line, or of the
// line before which the word belongs (the file size + 1 at the end of the file).
bool LookupEntry(std::string_view word);

// LookupEntry for lookups that run side by side, with the inflection allowance when
// `inflectedForms` (in place of the setting): no file is opened and nothing shared is
// changed, the entry goes to `entry`. The letter file must have been read by
// PrepareLetterFiles since the index was loaded, and nothing may change letter files
// meanwhile; NotPrepared when it was not read (or cannot be used).
enum class PreparedLookup { Found, NotFound, NotPrepared };
PreparedLookup LookupPrepared(std::string_view word, DictionaryEntry& entry,
                              bool inflectedForms = false);

// The selection masks of the viewer and the editor; empty masks select everything.
extern std::string SearchMask;  // key pattern with "?" and at most two "*"
extern std::string TypeMask;    // word-type letters
extern std::string AreaMask;    // area digits

bool MatchesSearchMask(const std::string& key);
bool MatchesTypeMask();  // one of TypeMask's letters occurs in CurrentEntry.EntryTypes
bool MatchesAreaMask();  // CurrentEntry.EntryArea occurs in AreaMask

}  // namespace dictionary
