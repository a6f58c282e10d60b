// Opening a letter file in the editor.
#include "maintenance/entries/letter_file_edit.h"

#include "dictionary/letter_file_editing.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "editor/editor.h"
#include "editor/letter_file_mode.h"
#include "maintenance/selection_dialog.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "translation/dictionary_shown.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace maintenance {

using platform::literals::operator""_cp;

void EditLetterFile() {
  ui::ShowStatus("Anfangsbuchstabe: ");
  do {
    // Esc is recognised by its code, whatever character it carries; events with character 0 are
    // passed over before IsLetter is asked.
    ui::ReadKeyEvent();
  } while (ui::EventCode != platform::key::Esc &&
           (ui::EventChar == 0 || !dictionary::IsLetter(ui::EventChar)));
  if (ui::EventCode == platform::key::Esc) {
    ui::FlushEvents();
    return;
  }
  auto letter = static_cast<char>(dictionary::FoldLetter(ui::EventChar));
  // The title and the current file name change only after this succeeds, so Esc or a failed
  // opening leaves both as they were.
  if (!translation::OpenLetterFileOrShowError(letter)) {
    ui::FlushEvents();
    return;
  }
  state::EditorTitle = platform::Cp437ToUtf8(dictionary::LetterFilePrefix() + letter);
  state::CurrentFileName = dictionary::LetterFilePath(letter);
  editor::UseLetterFileMode(state::CurrentFileName, [] { SelectEntriesDialog(); });
  // LoadLetterFile takes no arguments, so the file name has to be set and the shared line list
  // emptied before it is called.
  store::SharedLineList.Clear();
  ui::ShowStatus("Lade Wörterbuchdatei ..."_cp);
  if (dictionary::DictionaryFault fault = dictionary::LoadLetterFile(); fault.Failed()) {
    translation::ShowDictionaryFault(fault);
    ui::FlushEvents();
    return;
  }
  // Set only once the load has succeeded; none of the early returns turns the flag on.
  state::EditingDictionaryFile = true;
  editor::RunEditor();
}

}  // namespace maintenance
