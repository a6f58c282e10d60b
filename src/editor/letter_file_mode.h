// editor/letter_file_mode.h — the editor on one dictionary letter file.
//
// The text shows only the entries that the selection masks (dictionary/lookup.h) select,
// in ascending key order (the reverse of the file's). The others wait in memory, in their
// order, and are merged back before every save and every new selection (F9); nothing of
// them is written anywhere else. A save merges, checks the entries, sorts the file again
// when keys may have changed or the lines are out of order, writes it in the file's
// descending order with its index record, and selects again. While entries cannot be
// merged back (memory ran out), nothing is saved and nothing selected anew.
#pragma once

#include <cstddef>
#include <string>

namespace editor {

// Prepares the mode for the letter file `path`, before the caller loads it into
// SharedLineList (dictionary::LoadLetterFile), sets EditingDictionaryFile and calls
// RunEditor. Its version on disk now is what a save compares with, so that a change by
// another program is not overwritten without a question. `selectEntries` edits the
// selection masks (the dialog "Einträge auswählen") for F9.
void UseLetterFileMode(const std::string& path, void (*selectEntries)());

// Moves the lines that the masks do not select out of SharedLineList ("Suche zugehörige
// Einträge ..."); with all masks empty nothing moves. The list is never left empty: it
// then holds one empty line. Its first line is current afterwards.
void FilterEntriesOut();

// Puts the lines moved out back at their places ("Binde Einträge ein ..."), in one pass:
// each goes before the first line whose key (from its second character, case-insensitive)
// is greater than its own, so a line of equal key stays first. A list of a single empty
// line counts as empty. False (message 5) when memory ran out: the lines not yet back are
// still held.
bool MergeEntriesBack();

// Checks the entries of SharedLineList before a save ("Überprüfe Einträge ..."): each
// fault of a line is shown on the status line with a tone, and the user is asked whether
// the line is deleted ("Eintrag löschen und fortsetzen ?"). False when the user says no.
bool CheckEntriesWithUser();

// The lines held outside the list.
size_t HeldEntryCount();

// Comparisons of keys made by MergeEntriesBack since the mode was prepared: at most the
// number of list lines plus the number of held lines per merge.
extern size_t MergeComparisons;

}  // namespace editor
