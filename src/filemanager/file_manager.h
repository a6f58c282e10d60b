// filemanager/file_manager.h — the file manager: a directory browser in a grid, with the
// menu bar usable on top of it.
#pragma once

#include <cstdint>
#include <optional>

#include "translation/text_translation.h"

namespace filemanager {

// Runs until Esc, E, the close box or a confirmed "Ende" menu; then FlushEvents,
// EditorTitle is emptied and FileManagerActive is false again.
void RunFileManager();

// The shell's part: drawing the menu bar and the empty work area, and running the menu
// of a menu-bar code (the "Datei" menu in its file-manager form, "Übersetzen",
// "Wörterbuch", "Ende"), leaving the next code in EventCode, and hearing how a
// translation of a file ended for the entry dialog (the word the user left a choice for a
// menu at, or none).
struct ShellHooks {
  void (*redrawMainScreen)() = nullptr;
  void (*runMenu)(uint8_t code) = nullptr;
  void (*takeEntryRequest)(const std::optional<translation::EntryRequest>& request) = nullptr;
};
void SetShellHooks(const ShellHooks& hooks);

}  // namespace filemanager
