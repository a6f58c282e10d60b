// The translation in the editor: "Übersetzung bearbeiten", and F4, which translates the
// text being edited and goes on in the editor with its translation.
#include <optional>
#include <string>
#include <utility>

#include "editor/editor.h"
#include "editor/editor_load.h"
#include "editor/editor_modes.h"
#include "editor/editor_save.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/translation_commands.h"
#include "platform/cp437_literal.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/translation_file.h"
#include "store/line_list.h"
#include "translation/finished_translation.h"
#include "translation/text_translation.h"
#include "ui/events.h"
#include "ui/windows.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

// The lines of the translation that came from the translation memory, as long as they
// read as they came, are marked.
void MarkLinesFromMemory() {
  size_t line = 0;  // of the file, from 1
  for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext()) {
    store::LineNode* node = SharedLineList.CurrentNode();
    store::LineOrigin* origin = store::LineList::OriginOf(node);
    line = origin ? origin->line : line + 1;  // the parts of a long line share their line
    // A line broken into parts for the editor is longer than any from the memory.
    if ((origin && origin->parts > 1) ||
        !translation::LineFromMemory(line - 1, SharedLineList.CurrentText()))
      continue;
    if (origin) {
      origin->marked = true;
      continue;
    }
    store::LineOrigin mark;
    mark.line = mark.endLine = line;
    mark.marked = true;
    store::LineList::SetOrigin(node, std::move(mark));
  }
  SharedLineList.GoFirst();
}

// The translation file's text in the list, the editor in translation mode.
bool LoadTranslation() {
  state::EditorTitle = "Übersetzung bearbeiten";
  state::CurrentFileName.clear();
  // The mode is set first: it decides the lines' form (CP437) while they are read.
  state::EditingTranslation = true;
  if (LoadEditorText(state::TranslationFilePath(), LoadScope::TextBeforeContinuationRecord)) {
    MarkLinesFromMemory();
    return true;
  }
  state::EditingTranslation = false;
  return false;
}

bool StampOfTranslation(platform::FileStamp& stamp) {
  return platform::StampOfHostFile(platform::HostPath(state::TranslationFilePath()), stamp);
}

// True when the translation may go on: the changes were saved, or the user wants the
// file translated without them.
bool SaveBeforeTranslating() {
  if (ui::ConfirmBox("Änderungen vor dem Übersetzen sichern ?"_cp)) return SaveTextUnderItsName();
  return ui::EventCode != platform::key::Esc;
}

// After F4 the user asked, from a choice of translations, for the dictionary: the editor
// is left for that menu, as with Alt+W, and the word goes to whoever runs the menus. A
// request for the "Datei" menu is dropped.
void FollowEntryRequest(std::optional<translation::EntryRequest> request) {
  if (request && ui::EventCode == platform::key::Right) {
    ui::EventCode = ui::event::DictionaryMenu;
    ui::EventChar = 0;
  } else {
    request.reset();
    ui::EventCode = ui::event::None;
  }
  PassOnEntryRequest(request);
}

}  // namespace

void EditTranslation() {
  if (!state::TranslationExists) return;
  if (!LoadTranslation()) return;
  RunEditor();
}

void TranslateEditedText() {
  Editor.BlockMarked = false;
  // The translation reads the file: the user decides whether unsaved changes go there
  // first (J) or the file is translated as it is (N); Esc, or a save that fails, goes
  // back to the text, and nothing is translated.
  if (state::TextModified && !SaveBeforeTranslating()) {
    // The Esc that answered the question does not leave the editor.
    ui::EventCode = ui::event::None;
    ui::EventChar = 0;
    GoToCursorLine();
    DrawEditorScreen();
    return;
  }
  std::string source = state::CurrentFileName;
  platform::FileStamp before, after;
  bool existedBefore = state::TranslationExists && StampOfTranslation(before);
  SharedLineList.Clear();
  std::optional<translation::EntryRequest> request = translation::TranslateText(source, {});
  // Only a request for a menu is kept of how the translation ended.
  uint8_t code = ui::EventCode;
  ResetCursor();
  // A translation made now has replaced "varomik.tmp"; one refused left the earlier
  // translation there, which is not this text's.
  bool made = state::TranslationExists && StampOfTranslation(after) &&
              !(existedBefore && after == before);
  bool loaded = made ? LoadTranslation() : LoadEditorText(source);
  if (!made) state::CurrentFileName = source;
  if (!loaded) {
    // The message has been shown; the editor goes on with one empty line.
    SharedLineList.Clear();
    SharedLineList.Append("");
  }
  SharedLineList.GoFirst();
  state::TextModified = false;
  ui::EventCode = code;
  ui::EventChar = 0;
  FollowEntryRequest(std::move(request));
  DrawEditorScreen();
}

}  // namespace editor
