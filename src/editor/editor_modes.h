// editor/editor_modes.h — what differs between the editor's three modes, and the points
// where the translation commands and the letter-file mode plug into the editor.
//
// The mode is chosen by the caller before RunEditor: plain text (neither flag), the
// translation (state::EditingTranslation) or a dictionary letter file
// (state::EditingDictionaryFile). The commands of the translation and letter-file modes
// live in files of their own; the translation commands (translation_commands.h) are called
// directly, the letter-file mode registers its functions when it is used. A hook left null
// makes its key do nothing.
#pragma once

#include <optional>

#include "translation/text_translation.h"

namespace editor {

enum class EditorMode { PlainText, Translation, LetterFile };

EditorMode CurrentMode();

// The mode table: which keys and texts each mode has.
struct ModeTraits {
  bool statusShowsTranslateWord;  // "F5: Wort übersetzen" on the status line
  bool tabAndPageBreak;           // Tab and Ctrl+Enter work
  bool translateTextKey;          // F4
  // F5: also in the translation, where the words the dictionary did not know stand
  // untranslated.
  bool translateWordKey;
  bool enterWordKey;              // Shift+F5
  bool printing;                  // F8
  char wordSeparator;             // of Ctrl+Left, Ctrl+Right and F6
};
const ModeTraits& TraitsOf(EditorMode mode);
inline const ModeTraits& CurrentTraits() { return TraitsOf(CurrentMode()); }

// The letter-file mode.
struct LetterFileModeHooks {
  void (*AtEntry)() = nullptr;  // after the common start, before the screen is drawn
  // Before F2 (leaving false) and before the save on leaving (leaving true): puts the whole
  // letter file into the list in the order it is written. False when the save must not
  // happen; on leaving the user then stays in the editor.
  bool (*PrepareSave)(bool leaving) = nullptr;
  // After F2 (whatever PrepareSave answered) and after a failed save on leaving: the
  // list back in the editor's order and selection.
  void (*AfterSave)() = nullptr;
  void (*SelectEntries)() = nullptr;  // F9
  void (*AtExit)() = nullptr;         // the editor ends: the mode's own temporary goes
};
void SetLetterFileModeHooks(const LetterFileModeHooks& hooks);
const LetterFileModeHooks& LetterFileHooks();

// Draws the menu bar; the program's shell registers it (the editor draws the bar at the
// 72-column window and when it ends).
void SetMenuBarRedraw(void (*redraw)());
void RedrawMenuBar();

// Hears how a translation started in the editor (F4) ended for the entry dialog: the
// word the user left a choice for the "Wörterbuch" menu at, or none; the program's shell
// registers it and keeps the word for that menu.
using EntryRequestTaker = void (*)(const std::optional<translation::EntryRequest>& request);
void SetEntryRequestTaker(EntryRequestTaker take);
void PassOnEntryRequest(const std::optional<translation::EntryRequest>& request);

}  // namespace editor
