// maintenance/info/dictionary_info.h — the window "Wörterbuch-Informationen": direction,
// directory, size of the letter files, time of the last change and number of entries of
// the current dictionary.
#pragma once

namespace maintenance {

// Shows the window until Esc, Enter or its close box. A missing letter file (message 2) or
// index (message 13) ends it early. Returns with the events flushed.
void ShowDictionaryInfo();

}  // namespace maintenance
