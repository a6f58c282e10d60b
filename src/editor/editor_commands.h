// editor/editor_commands.h — the editor's commands, called by its event loop
// (editor.cpp). Internal to the editor: included only by the files of src/editor.
#pragma once

#ifndef VAROMIK_INTERNAL_EDITOR
#error "editor/editor_commands.h is internal to the editor; other parts of the program use its public headers"
#endif

namespace editor {

// A key that delivers a character (EventChar 1–254).
void HandleCharacterKey();
// A typed character CP437 lacks (EventChar 0, EventText set): inserted as it is into a
// UTF-8 line.
void TypeText(char32_t u);
// A key without a character (EventChar 0), by EventCode.
void HandleExtendedKey();
// A click: scrolls or moves the cursor itself, or turns into a key (EventCode and
// EventChar set) that the loop then handles.
void HandleClick();

// F2: the save of the current mode.
void SaveWithF2();

// Search, blocks, printing, help.
void SearchText();    // F7
void SearchTextBackward();  // Shift+F7
void ToggleSearchCase();    // Ctrl+F7
void ReplaceText();         // Alt+F7
void ToggleSpellingMarks();  // Ctrl+F8
void CorrectNextMisspelt();  // Alt+F8
void MarkBlockStart();  // Ctrl+B
void MarkBlockEnd();    // Ctrl+E
void CopyBlock();       // Ctrl+K
void MoveBlock();       // Ctrl+V
void DeleteBlock();     // Ctrl+L
void UndoLastStep();  // Ctrl+Z
void RedoLastStep();  // Ctrl+R
void PrintText();     // F8
void ShowHelp();      // F1

}  // namespace editor
