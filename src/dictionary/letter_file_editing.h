// dictionary/letter_file_editing.h — a whole letter file in SharedLineList: loading,
// checking each entry, re-sorting with merging of equal keys, and saving; also the
// editor's general save.
#pragma once

#include <string>

namespace dictionary {

// Reads the open letter file into SharedLineList (in reverse order: ascending keys);
// message 5 and false when memory runs out.
bool LoadLetterFile();

// Checks every line against the entry syntax, offering to delete each faulty line;
// false when the user refuses a deletion.
bool CheckEntries();

// Sorts SharedLineList into the descending order of a letter file and merges
// neighbouring entries with the same key.
void ReviseDictionaryFile();
void MergeDuplicateEntries();

// Writes SharedLineList (or, with the list empty and a translation present, the
// translation without its continuation record) to `name`; without a name it asks for
// one on the status line. After a letter file its index record is rebuilt.
void SaveEditorText(const std::string& name);

// False only when the path does not exist.
bool DirectoryExists(const std::string& path);

}  // namespace dictionary
