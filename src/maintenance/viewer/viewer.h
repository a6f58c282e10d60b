// maintenance/viewer/viewer.h — the dictionary viewer ("Wörterbuch ansehen"): the entries of one
// initial letter of the current direction as coloured text, paged, searched, selected by
// the masks of the selection dialog, and printed.
//
// It reads the letter files only and changes no file. It takes the whole screen but the
// title line; the caller redraws the menu bar. The selection masks are empty when it
// starts and when it returns; a direction switched in its selection dialog stays switched.
#pragma once

namespace maintenance {

// Runs the viewer until Esc or its close box, or until a letter chosen by a key or a search
// cannot be loaded. Returns with the events flushed.
void ShowDictionary();

}  // namespace maintenance
