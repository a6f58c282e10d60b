// translation/dictionary_shown.h — the dictionary opened for the user: where the
// dictionary answers with a trouble, the message is shown on the status line.
#pragma once

#include <string>

#include "dictionary/dictionary_fault.h"

namespace translation {

// The message of a dictionary fault as the program shows it (CP437): the catalogue's
// message 2, 5, 8, 11 or 13, or the dictionary's own ("Wörterbuchdatei beschädigt !").
std::string DictionaryFaultMessage(const dictionary::DictionaryFault& fault);

// Shows the message of `fault` on the status line; nothing for no fault. It serves as
// the dictionary's FaultReport wherever the user watches.
void ShowDictionaryFault(const dictionary::DictionaryFault& fault);

// Loads the index of the current direction (dictionary::LoadIndex); message 13 and false
// when it is missing or short.
bool LoadIndexOrShowError();

// Opens the letter file of `letter` (dictionary::OpenLetterFile); false, after the
// message of its fault, when it cannot be used.
bool OpenLetterFileOrShowError(char letter);

// Re-sorts the letter file in SharedLineList (dictionary::ReviseDictionaryFile) while the
// status line says so.
void ReviseDictionaryFileWithStatus();

// Renews the index record of a letter file (dictionary::RebuildIndexRecord); false, after
// the message of its fault, when it could not.
bool RebuildIndexRecordOrShowError(const std::string& letterFilePath,
                                   const std::string& indexLocation);

}  // namespace translation
