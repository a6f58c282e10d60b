// Opening the selected file in the editor.
#include "filemanager/file_manager_parts.h"
#include "ui/errors.h"

namespace filemanager {

void EditSelected(const Browser& b, bool& redraw) {
  const ListingEntry* e = Selected(b);
  if (!e || e->Directory) return;
  if (e->Unreachable) {
    ui::ShowError(ui::error::InvalidFileName);
    return ShowKeyLine();
  }
  (void)redraw;
}

}  // namespace filemanager
