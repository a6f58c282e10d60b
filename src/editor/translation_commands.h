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
#include <vector>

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

// The choice window titled `title` over `rows` (translation::PackChoiceRows), `status` on
// the status line: true with the chosen alternative on Enter (or a second click on the
// same alternative), false on Esc or a click outside it. A click on the editor's own close
// box also sets FailureFlag, so that the editor is left.
bool ChooseInWindow(const std::string& title, const std::string& status,
                    std::vector<std::string> rows, std::string& chosen);

// After the choice window: the cursor line current, the screen drawn again, the events
// flushed; `closeBox` (FailureFlag as the window left it) turns into Esc, so that the
// editor is left.
void ReturnFromChoiceWindow(bool closeBox);

// The window "Übersetzungen" over the translations of CurrentEntry: true with
// " (" + the chosen translation + ")" as ChooseInWindow.
bool ChooseTranslation(std::string& chosen);

}  // namespace editor
