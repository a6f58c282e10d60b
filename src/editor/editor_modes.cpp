// The mode table and the registered commands of the letter-file mode.
#include "editor/editor_modes.h"

#include "state/run_state.h"

namespace editor {

namespace {

constexpr ModeTraits kTraits[] = {
    // plain text: everything but the letter file's commands
    {true, true, true, true, true, true, ' '},
    // translation
    {false, true, false, true, true, true, ' '},
    // letter file: words are the translations between "/"
    {false, false, false, false, false, false, '/'},
};

LetterFileModeHooks letterFileHooks;
void (*menuBarRedraw)() = nullptr;
EntryRequestTaker entryRequestTaker = nullptr;

}  // namespace

EditorMode CurrentMode() {
  if (state::EditingDictionaryFile) return EditorMode::LetterFile;
  if (state::EditingTranslation) return EditorMode::Translation;
  return EditorMode::PlainText;
}

const ModeTraits& TraitsOf(EditorMode mode) { return kTraits[static_cast<int>(mode)]; }

void SetLetterFileModeHooks(const LetterFileModeHooks& hooks) { letterFileHooks = hooks; }
const LetterFileModeHooks& LetterFileHooks() { return letterFileHooks; }

void SetMenuBarRedraw(void (*redraw)()) { menuBarRedraw = redraw; }
void RedrawMenuBar() {
  if (menuBarRedraw != nullptr) menuBarRedraw();
}

void SetEntryRequestTaker(EntryRequestTaker take) { entryRequestTaker = take; }
void PassOnEntryRequest(const std::optional<translation::EntryRequest>& request) {
  if (entryRequestTaker != nullptr) entryRequestTaker(request);
}

}  // namespace editor
