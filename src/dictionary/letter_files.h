// dictionary/letter_files.h — the letter files of the current dictionary: one text file
// per initial, named DictionaryDirectory + "dic." or "lex." + the lower-case initial, in
// descending key order, lines separated by a single CR.
#pragma once

#include <cstdint>
#include <string>

#include "dictionary/dictionary_fault.h"
#include "platform/file_staging.h"
#include "platform/files.h"

namespace dictionary {

// "dic." for German→English, "lex." for English→German.
std::string LetterFilePrefix();

// DictionaryDirectory + prefix + the folded letter.
std::string LetterFilePath(char letter);

// Opens the letter file of `letter` for reading as the dictionary's letter file and reads
// it into a copy in memory, from which lookups read; the copy is compared with the file at
// the first opening after each LoadIndex. The fault, with the file's path, when the file
// is missing or cannot be read, is larger than any letter file can sensibly be, or holds
// no valid entry line at all (damaged); nothing is open then.
[[nodiscard]] DictionaryFault OpenLetterFile(char letter);

// Reads every letter file of the current direction that is not in memory yet, several
// side by side, with all a lookup needs of it: for a long series of lookups, which comes
// to every letter anyway. Files that cannot be used are left to OpenLetterFile.
void PrepareLetterFiles();

// The largest letter file read: ten times the largest of the full dictionary (3 MB).
constexpr int64_t kLargestLetterFile = int64_t{32} << 20;

// The letter file opened last, as a text file with a 4096-byte buffer for reading it line
// by line (opened at the first call after OpenLetterFile); LookupEntry closes it.
platform::TextFile& LetterFile();
void CloseLetterFile();

// Tells the dictionary that a letter file was written, so that nothing read from the
// old contents is used again. Every writer of a letter file calls it (RebuildIndexRecord
// does).
void LetterFileChanged(const std::string& path);

// Takes `lock` on the dictionary directory `dosDirectory` for the time a writer of its
// letter files or index writes there, so that another program (wb_files, a second
// varomik) never writes it at the same time. False when another program holds the lock:
// the caller then writes nothing and shows DictionaryError::Busy.
bool LockDictionary(platform::DirectoryLock& lock, const std::string& dosDirectory);

}  // namespace dictionary
