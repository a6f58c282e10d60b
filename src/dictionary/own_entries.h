// dictionary/own_entries.h — the user's own entries: those the entry dialog and the
// extensions wrote, and their export as a glossary for translation tools.
//
// The letter files do not tell the user's entries from the delivered ones, so their keys
// are recorded, per direction, in "eigene.lst" in the program directory (a line "en" or
// "de", a tab and the key in UTF-8; CR LF). An entry deleted later is simply not found
// when the glossary is made.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "state/settings.h"

namespace dictionary {

// ProgramDirectory + "eigene.lst".
std::string OwnEntriesPath();

// Adds the keys (CP437) of the current direction to the record, once each. False, with
// the I/O result pending, when the record cannot be written.
bool RecordOwnEntries(const std::vector<std::string>& keys);

// The glossary of the user's entries of the current direction, tab-separated UTF-8: a
// line with the two language tags, then a line per translation with the key, the
// translation, and the entry's word types and note. Tab-separated text is what glossary
// imports of translation tools and every spreadsheet take; a dictionary entry is a term
// with several translations, which rows give without the concept model of TBX. `count`
// receives the number of entries found.
std::string OwnEntriesGlossary(size_t& count);

}  // namespace dictionary
