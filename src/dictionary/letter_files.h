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

// Opens the letter file of `letter` for reading (4096-byte buffer) as the dictionary's
// letter file; shows message 2 and returns false when it cannot be opened.
bool OpenLetterFile(char letter);

// The letter file opened last; LookupEntry closes it.
platform::TextFile& LetterFile();
void CloseLetterFile();

// Tells the dictionary that a letter file was written, so that nothing read from the
// old contents is used again.
void LetterFileChanged(const std::string& path);

}  // namespace dictionary
