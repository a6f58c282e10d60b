// config/options_dialog.h — the three option dialogs, which show lines of "varomik.cfg"
// themselves, label and value, and let the user change them.
//
// "Programmoptionen" holds lines 1–4, "Übersetzungsoptionen" lines 5–10 and the subject
// area ("Fachgebiet", its own file, which cycles through the areas and is written with
// OK), "Wörterbuchoptionen" lines 11–14. An item is chosen by its hot letter or a click on
// its row: a number or text is edited in place, a check box toggles, the selection mode
// moves on to the next one at once. OK rewrites the file and applies the dialog's lines;
// Esc leaves file and settings as they were, except a selection mode already moved on.
#pragma once

namespace config {

enum class OptionsPage { Program = 1, Translation = 2, Dictionary = 3 };

// Runs the dialog; returns with the event state flushed. When "varomik.cfg" cannot be
// read, the status line says so, FailureFlag is set and no dialog is shown. When the
// file cannot be written, the message is shown and the dialog stays open with the
// user's values.
void OptionsDialog(OptionsPage page);

}  // namespace config
