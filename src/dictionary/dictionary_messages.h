// dictionary/dictionary_messages.h — the messages of the dictionary's troubles, as the
// program shows them (CP437). The dictionary reports its troubles as values; whoever owns
// the screen shows these texts for them.
#pragma once

#include <string>

#include "dictionary/letter_files.h"

namespace dictionary {

// Why a letter file cannot be used: "Wörterbuchdatei zu groß !", "... beschädigt !" or
// message 2 (missing or unreadable).
std::string LetterFileProblemMessage(LetterFileProblem problem);

// Another program holds the dictionary's lock (LockDictionary failed).
std::string DictionaryBusyMessage();

}  // namespace dictionary
