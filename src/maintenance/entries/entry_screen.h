// maintenance/entries/entry_screen.h — the screen of the entry dialog "Wörterbuch erweitern":
// the window, the panel of areas and word types, and the labels of the fields.
#pragma once

#include <string>

#include "ui/input_field.h"

namespace maintenance {

// Draws the status line, the window and, with ShowAreaPanel, the panel below the dialog
// area (the captions of "bereiche.def" in the program directory, the legend of the word
// types); then sets the dialog area, screen columns 5–74 from row 5 to row 15 with the
// panel or to row 21 without, as the output window, cleared.
void DrawEntryDialog();

// An input field over all rows of the dialog area that DrawEntryDialog sets, cancelled by
// a click on the window's close box "[─]", columns 5–7 of row 4; callers set the most
// characters and the refused ones.
ui::FieldSettings EntryField();

// The dialog's status line, which a message over it gives back to.
void ShowEntryDialogStatus();

// The labels, 14 characters each: the key's language, the translations' language, and
// the codes.
std::string KeyLabel();
std::string TranslationsLabel();
std::string CodesLabel();

}  // namespace maintenance
