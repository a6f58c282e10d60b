// RunEditor: entry, the event loop, and leaving the editor.
#include "editor/editor.h"

#include <optional>

#include "editor/editor_commands.h"
#include "editor/editor_load.h"
#include "editor/editor_modes.h"
#include "editor/editor_recovery.h"
#include "editor/editor_save.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/editor_undo.h"
#include "editor/translation_commands.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/termination.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr size_t kStatusWidth = 77;
constexpr int kNoticePause = 1700;

void Enter() {
  Editor = EditorState{};
  // A text taken from a recovery copy differs from its file until it is saved.
  state::TextModified = LoadedText.recovered;
  Editor.WordSeparator = CurrentTraits().wordSeparator;
  if (SharedLineList.IsEmpty()) SharedLineList.Append("");
  SharedLineList.GoFirst();
  if (CurrentMode() == EditorMode::LetterFile && LetterFileHooks().AtEntry != nullptr)
    LetterFileHooks().AtEntry();
  StartHistory();
  DrawEditorScreen();
  if (!LoadedText.notice.empty()) {
    ui::ShowStatus(LoadedText.notice);
    LoadedText.notice.clear();
    Editor.StatusRestorePending = true;
  }
}

bool LeavesForMenu() {
  return ui::EventChar == 0 &&
         (ui::EventCode == ui::event::TranslateMenu || ui::EventCode == ui::event::DictionaryMenu);
}

// One pass of the event loop; false when it ends the loop.
bool Pass() {
  ShowPosition();
  PlaceCursor();
  ui::CursorOn();
  ui::MouseRepeatArmed = true;
  ui::WaitEvent();
  ui::CursorOff();
  Editor.LineLength = ColumnCount(CursorLineText());
  BeginCommand();
  if (ui::MouseClicked) HandleClick();
  if (Editor.StatusRestorePending) {
    ShowStatusLine();
    Editor.StatusRestorePending = false;
  }
  uint8_t c = ui::EventChar;
  // The no-break space types CP437's byte 255, which is also EventChar's "no key": it is
  // told from that by the text it brings.
  bool key = c != ui::event::NoChar || ui::EventText != 0;
  bool typed = false;
  if (c != 0 && key) {
    if (c != platform::typed::Esc) {
      state::TextModified = true;
      HandleCharacterKey();
    }
    // Text typed ahead survives: the typing keys (characters, Enter, Backspace, Tab)
    // keep the type-ahead buffer, every other key empties it.
    typed = c >= 32 || c == platform::typed::Enter ||
            c == platform::typed::Backspace || c == platform::typed::Tab;
  } else if (c == 0 && ui::EventText != 0) {
    if (Utf8Lines()) {
      state::TextModified = true;
      TypeText(ui::EventText);
    } else {
      // A character the mode's CP437 lines cannot hold: said, never replaced.
      ui::ShowUnrepresentableCharacter(ui::EventText);
      Editor.StatusRestorePending = true;
    }
    typed = true;
  } else if (c == 0) {
    HandleExtendedKey();
  }
  EndCommand();
  if (!typed) platform::FlushKeys();
  return !(ui::EventChar == platform::typed::Esc || LeavesForMenu());
}

// Saves the changes the user wants kept. False when the user wanted them saved and the
// save failed: the editor then goes on.
// An edited translation goes back into the translation file. When it cannot, the file
// stays as it was and the user decides: back into the editor (where F2 can save the text
// elsewhere) or leave without the changes.
bool KeepTranslationChanges() {
  if (WriteBackTranslation()) return true;
  if (platform::TerminationRequested()) return true;
  return ui::ConfirmBox("Änderungen verwerfen ?"_cp);
}

bool KeepChanges() {
  if (!state::TextModified) return true;
  if (state::EditingTranslation) return KeepTranslationChanges();
  if (platform::TerminationRequested() || !ui::ConfirmBox("Änderungen sichern ?"_cp)) {
    // Ended by a signal, before the question or while it was open (its Esc is then no
    // answer): nobody is there to answer, and the changes must not be lost.
    if (platform::TerminationRequested()) WriteRecoveryCopy();
    return true;
  }
  bool letterFile = CurrentMode() == EditorMode::LetterFile;
  std::optional<UnrecordedListWork> merging;
  if (letterFile) merging.emplace();
  // The letter-file mode refuses a save that would lose entries (they could not be put
  // back into the text) or overwrite another program's change the user wants kept.
  bool saved = letterFile && LetterFileHooks().PrepareSave != nullptr
                   ? LetterFileHooks().PrepareSave(true) && SaveTextUnderItsName()
                   : SaveTextUnderItsName();
  if (!saved && letterFile && LetterFileHooks().AfterSave != nullptr)
    LetterFileHooks().AfterSave();
  return saved;
}

void Leave(uint8_t menu) {
  if (menu != 0) {
    ui::EventCode = menu;
    ui::EventChar = 0;
  }
  if (state::EditingDictionaryFile && LetterFileHooks().AtExit != nullptr)
    LetterFileHooks().AtExit();
  state::EditingDictionaryFile = false;
  state::EditingTranslation = false;
  EndHistory();
  SharedLineList.Clear();
  ForgetLoadedText();
  RedrawMenuBar();
  if (menu == 0) ui::FlushEvents();
}

// F2 in the translation writes the text to a file of the user's and leaves the
// translation file as it was (a continuation goes on from that): the status line says so.
std::string SavedElsewhereNotice(const std::string& file) {
  const std::string before = "Gespeichert in ", after = "; Übersetzungsdatei unverändert"_cp;
  size_t room = kStatusWidth - before.size() - after.size();
  std::string name = file.size() <= room ? file : "..." + file.substr(file.size() - (room - 3));
  return before + name + after;
}

}  // namespace

void SaveWithF2() {
  Editor.BlockMarked = false;
  bool savedTranslationText = false;
  bool letterFile = CurrentMode() == EditorMode::LetterFile;
  if (letterFile && LetterFileHooks().PrepareSave != nullptr) {
    UnrecordedListWork merging;
    if (LetterFileHooks().PrepareSave(false)) {
      if (SaveTextUnderItsName()) Editor.KeysChanged = false;
    }
    if (LetterFileHooks().AfterSave != nullptr) LetterFileHooks().AfterSave();
    Editor.LeftColumnOffset = 0;
    Editor.WindowColumn = 1;
  } else if (SaveTextUnderItsName()) {
    Editor.KeysChanged = false;
    if (CurrentMode() == EditorMode::Translation) savedTranslationText = true;
  }
  if (Editor.WindowColumn > EditorWidth()) Editor.WindowColumn = EditorWidth();
  GoToCursorLine();
  DrawText();
  if (savedTranslationText) {
    ui::ShowStatus(SavedElsewhereNotice(state::CurrentFileName));
    platform::Delay(kNoticePause);
  }
  ShowStatusLine();
}

void RunEditor() {
  Enter();
  for (;;) {
    while (Pass()) {
    }
    uint8_t menu = LeavesForMenu() ? ui::EventCode : 0;
    if (KeepChanges()) {
      Leave(menu);
      return;
    }
    // The save failed: back to the text, which is still all there.
    GoToCursorLine();
    DrawEditorScreen();
  }
}

}  // namespace editor
