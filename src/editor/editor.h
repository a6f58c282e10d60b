// editor/editor.h — the full-screen text editor: what its callers use.
//
// A caller fills SharedLineList (LoadEditorText, or at least one line of its own), sets
// EditorTitle, CurrentFileName (the file F2 and the question on leaving save to; empty
// for the translation) and the mode flags EditingTranslation / EditingDictionaryFile,
// and calls RunEditor. WideEditorWindow (state::Settings) chooses the window size and
// keeps the user's F3 from one run to the next.
#pragma once

#include "editor/editor_load.h"
#include "editor/editor_save.h"

namespace editor {

// Runs the editor until the user leaves it (Esc, Alt+D, Alt+E, the close box, a click on
// "Datei" or "Ende", or Alt+W, Alt+Ü, a click on "Wörterbuch" or "Übersetzen"). Unsaved
// changes are offered for saving ("Änderungen sichern ?"); a save that fails brings the
// user back into the editor with the text intact. On return SharedLineList is empty, both
// mode flags are false, the menu bar is drawn again and the events are flushed, except
// after Alt+W / Alt+Ü / a click on those menus: then EventCode is 17 or 26 and EventChar
// 0, so that the menu loop opens that menu next.
void RunEditor();

// "Übersetzung bearbeiten": the text of the translation file (without its continuation
// record) in the editor in translation mode, when a translation exists. Leaving after
// changes writes the text back into the translation file, the record kept behind it.
void EditTranslation();

}  // namespace editor
