// Opening the selected file in the editor.
#include "editor/editor.h"
#include "filemanager/file_manager_parts.h"
#include "state/run_state.h"
#include "ui/errors.h"
#include "ui/events.h"

namespace filemanager {

void EditSelected(const Browser& b, bool& redraw) {
  const ListingEntry* e = Selected(b);
  if (!e || e->Directory) return;
  // The editor runs only on a file it could read; otherwise only the key line comes back.
  if (!editor::LoadEditorText(e->Path)) return ShowKeyLine();
  state::CurrentFileName = e->Path;
  state::EditorTitle = "Bearbeitung der Textdatei: " + ShownName(*e);
  state::EditingTranslation = state::EditingDictionaryFile = false;
  editor::RunEditor();
  // The editor hands over to a menu by its code; any other way out returns to the grid.
  if (ui::EventCode != ui::event::TranslateMenu && ui::EventCode != ui::event::DictionaryMenu &&
      ui::EventCode != ui::event::FileMenu && ui::EventCode != ui::event::EndMenu)
    ui::EventCode = ui::event::None;
  redraw = true;
}

}  // namespace filemanager
