// dictionary/letter_files.h — the letter files of the current dictionary: one text file
// per initial, named DictionaryDirectory + "dic." or "lex." + the lower-case initial, in
// descending key order, lines separated by a single CR.
#pragma once

#include <string>

#include "platform/files.h"

namespace dictionary {

// "dic." for German→English, "lex." for English→German.
std::string LetterFilePrefix();

// DictionaryDirectory + prefix + the folded letter.
std::string LetterFilePath(char letter);

// Opens the letter file of `letter` for reading as the dictionary's letter file; shows
// message 2 and returns false when it cannot be opened. A lookup reads it from a copy in
// memory, which is compared with the file at the first opening after each LoadIndex.
bool OpenLetterFile(char letter);

// The letter file opened last, as a text file with a 4096-byte buffer for reading it line
// by line (opened at the first call after OpenLetterFile); LookupEntry closes it.
platform::TextFile& LetterFile();
void CloseLetterFile();

// Tells the dictionary that a letter file was written, so that nothing read from the
// old contents is used again. Every writer of a letter file calls it (RebuildIndexRecord
// does).
void LetterFileChanged(const std::string& path);

}  // namespace dictionary
