// maintenance/entries/letter_file_edit.h — "WB-Datei bearbeiten": one letter file of the current
// direction in the editor's letter-file mode (editor/letter_file_mode.h).
#pragma once

namespace maintenance {

// Asks for the initial on the status line ("Anfangsbuchstabe: "; only the letters of the
// letter table and Esc count), loads that letter file and runs the editor on it. A missing
// letter file (message 2) or one too large for memory (message 5) ends the command.
void EditLetterFile();

}  // namespace maintenance
