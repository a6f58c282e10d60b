// maintenance/selection_dialog.h — the dialog "Einträge auswählen", in which the user sets
// the selection masks (dictionary/lookup.h: SearchMask, TypeMask, AreaMask) that the
// viewer, the letter-file mode of the editor and the trainer select entries by.
//
// The dialog draws over the caller's screen and does not restore it: the caller redraws.
// Enter, Esc and the button "OK" close it; every change made stays either way, and the
// events are flushed afterwards. Esc inside a field gives that mask its old value back.
#pragma once

namespace maintenance {

// The three masks only (the editor's F9, the trainer). True when the user closed it with
// Enter or "OK", false with Esc.
bool SelectEntriesDialog();

// The three masks and the row "Richtung", which switches the translation direction of the
// whole program (the viewer's F9).
void SelectEntriesWithDirection();

}  // namespace maintenance
