// maintenance/entries/word_list_extension.h — "Erweitern um Liste": the words a text translation
// could not translate ("unbek.lst"), offered one by one in the entry dialog.
#pragma once

namespace maintenance {

// Runs the entry dialog over the words of "unbek.lst" and writes back the words that
// were not dealt with, sorted; with none left, the file is emptied.
void ExtendFromWordList();

}  // namespace maintenance
