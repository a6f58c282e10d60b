// editor/translation_commands.h — the editor's translation commands (F4, F5, Shift+F5, F6,
// Ctrl+A, Ctrl+T, the write-back on leaving) and the translations window of F5. Internal to
// the editor: its key handlers call them in the modes that have them. Each is called with the
// list on the cursor line and the editor's state in editor::Editor (editor_state.h); it
// changes the text through ReplaceCursorLine and redraws with the functions of
// editor_screen.h.
#pragma once

#ifndef VAROMIK_INTERNAL_EDITOR
#error "editor/translation_commands.h is internal to the editor; other parts of the program use its public headers"
#endif

#include <string>

namespace editor {

void TranslateEditedText();   // F4
void TranslateWordAtCursor();  // F5
void EnterWordToTranslate();   // Shift+F5
void SwapWordsAtCursor();      // F6
void ChooseAlternativeAtCursor();  // Ctrl+A, a second click on the cursor cell
void OfferFromMemory();            // Ctrl+T
bool WriteBackTranslation();   // leaving an edited translation; false: the file is as it was
// The edited translation's finished lines into the translation memory, when it is saved.
void KeepEditedTranslation();

// The window "Übersetzungen" over the translations of CurrentEntry: true with
// " (" + the chosen translation + ")" on Enter (or a second click on the same
// alternative), false on Esc or a click outside it. A click on the editor's own close box
// also sets FailureFlag, so that the editor is left.
bool ChooseTranslation(std::string& chosen);

}  // namespace editor
