// filemanager/text_commands.h — the "Datei" commands that lead into the editor: creating
// or opening a text file, and reading the program's manual.
#pragma once

namespace filemanager {

// "Text erstellen": a file chosen with the file selection dialog is opened in the
// editor; a name that does not exist yet is created empty first ("Erstellung der
// Textdatei: "). An existing file that cannot be read gives message 1, a name with "*"
// or "?" message 6, a device, FIFO or socket "Keine Textdatei", a file that cannot be
// created message 11 (FailureFlag set).
void CreateOrEditText();

// "Dokumentation": "varomik.doc" of the program directory in the editor, titled
// "Dokumentation zu Varomik 2.2"; without it a status message with a tone.
void ShowDocumentation();

}  // namespace filemanager
