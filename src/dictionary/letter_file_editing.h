// dictionary/letter_file_editing.h — a whole letter file in SharedLineList: loading,
// checking each entry, re-sorting with merging of equal keys, and writing it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dictionary/dictionary_fault.h"

namespace dictionary {

// Reads the open letter file into SharedLineList (in reverse order: ascending keys); the
// fault when memory runs out (MemoryLimit) or the file cannot be read to its end
// (LetterFileUnreadable), with SharedLineList empty.
[[nodiscard]] DictionaryFault LoadLetterFile();

// Checks every line of SharedLineList against the entry syntax and the initial of the
// letter file `name`. Each faulty line is given to `deleteFaulty` with what is wrong with
// it, in the words of the status line ("Bereichsangabe nicht gefunden: " and the start of
// the line; a line with two faults has two); it answers whether the line is deleted and
// the check goes on. False when it answers no: the line stays.
bool CheckEntries(const std::string& name,
                  const std::function<bool(const std::vector<std::string>&)>& deleteFaulty);

// Sorts SharedLineList into the descending order of a letter file and merges
// neighbouring entries with the same key.
void ReviseDictionaryFile();
void MergeDuplicateEntries();

// Writes SharedLineList to the letter file `name`, a single CR between lines and none
// after the last, and rebuilds its index record. False when the file cannot be written
// (CannotCreateFile or WriteFailed to `report`); the old file then stays as it was. A
// record that cannot be rebuilt (a read-only index) leaves the file saved: the fault of
// the rebuilding, if any, and IndexNotRenewed go to `report`.
bool WriteLetterFile(const std::string& name, const FaultReport& report);

// False only when the path does not exist.
bool DirectoryExists(const std::string& path);

}  // namespace dictionary
