// filemanager/file_manager_parts.h — inside the file manager: its screen, its prompts and
// the operations on the selected entry.
#pragma once

#ifndef VAROMIK_INTERNAL_FILEMANAGER
#error "filemanager/file_manager_parts.h is internal to the file manager; other parts of the program use its public headers"
#endif

#include <string>

#include "filemanager/browser.h"
#include "filemanager/listing.h"

namespace filemanager {

// The window, its separators, buttons and the status line.
void DrawFileManagerScreen();
// The status line of the file manager's keys.
void ShowKeyLine();
// The current directory (read afresh into WorkDirectory) and FileMask above the grid.
void ShowDirectoryAndMask();
// The grid and the info line of the selected entry.
void DrawListing(const Browser& b);
// The selected entry's whole name on the status line when its cell cuts it, the keys
// again after such a name; only when the selection has moved since the name `shown`, so
// that a message there stays.
void ShowNameOrKeys(const Browser& b, std::string& shown);
void ShowHelp();

// A question on screen row 25; false when the user cancels with Esc. The status line is
// written again afterwards.
bool Prompt(const std::string& prompt, const std::string& initial, std::string& answer);
// The same for the name of a file or directory, typed in UTF-8 over `initial` (a path,
// shown as the screen shows it): `path` reaches the file of exactly the name typed, is
// `initial` when that was confirmed as it was, and is empty when nothing was typed.
bool PromptName(const std::string& prompt, std::string& path, const std::string& initial = "");

// A failure that has no message of its own in the catalogue, shown like one: on the
// status line, with the tone and the pause of a message.
void ShowNotice(const std::string& text);

// The selected entry, or null when the listing is empty.
const ListingEntry* Selected(const Browser& b);

// The operations on the selected entry. Each sets ListingOutdated when the listing must be
// read again.
void CopySelected(Browser& b);
void RenameSelected(const Browser& b);
void ChangeDirectory();
void ChangeMask();
void CreateTextFile();
void DeleteSelected(Browser& b);
void PrintSelected(const Browser& b);
// Opens the selected file in the editor; `redraw` is set when the editor ran.
void EditSelected(const Browser& b, bool& redraw);

}  // namespace filemanager
