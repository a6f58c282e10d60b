// maintenance/whole/directory_dialog.h — inside dictionary maintenance: the dialogs that ask for
// the directories of the whole-dictionary commands.
//
// A dialog is a plain window with up to three directory boxes (each with a hot key and a
// field), a direction switch, "OK" and "Abbruch". Coordinates are 1-based screen cells.
#pragma once

#ifndef VAROMIK_INTERNAL_MAINTENANCE
#error "maintenance/whole/directory_dialog.h is internal to the maintenance; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <string>
#include <vector>

namespace maintenance {

struct DirectoryBox {
  std::string title;     // "Quellverzeichnis", "1. Quellverzeichnis", …
  int top = 0;           // the box's first row
  std::string* value;    // the directory as typed, up to 80 characters
};

struct DirectoryDialogLayout {
  int x1, y1, x2, y2;
  std::string title;
  std::vector<DirectoryBox> boxes;
  std::string directionLabel;  // CP437; its red hot letter is the first "r" or "R"
  size_t hotPosition = 0;      // 0-based place of the red letter in the label
  int labelRow = 0;
  int directionColumn = 0;     // where "deutsch → englisch" stands
  int buttonRow = 0;
};

// Runs the dialog until Enter or "OK" (true) or Esc or "Abbruch" (false). The direction
// switch changes TranslationDirection at once.
bool RunDirectoryDialog(const DirectoryDialogLayout& layout);

// The text window inside the dialog, cleared, for the command's log.
void OpenLog(const DirectoryDialogLayout& layout);

// The copy and reverse dialog: source and target. On "OK" the directories are made full
// paths (written back into the fields' values' absolute forms `source`, `target`), the
// source must exist (message 16) and a missing target is created (message 10). False,
// with FailureFlag set, when cancelled or failed.
bool DirectoryDialog(const std::string& title, std::string& sourceField, std::string& targetField,
                     std::string& source, std::string& target);

// A directory that must exist (message 16), or one that is created when missing (message
// 10); false when it is not usable.
bool SourceDirectoryUsable(const std::string& directory);
bool TargetDirectoryUsable(const std::string& directory);

// The layouts of the four dialogs.
DirectoryDialogLayout CopyOrReverseLayout(const std::string& title, std::string& source,
                                          std::string& target);
DirectoryDialogLayout CreateLayout(std::string& target);
DirectoryDialogLayout JoinLayout(std::string& first, std::string& second, std::string& target);

}  // namespace maintenance
