// ui/file_select_dialog.h — picking a file from a listing of the current directory, with
// a new mask or name and a change (or creation) of the directory.
#pragma once

namespace ui {

// Lists the ordinary files matching CurrentFileName (a mask or a name) in the current
// directory, which the program keeps equal to WorkDirectory, and lets the user choose.
// True when a name was confirmed: CurrentFileName is then the chosen file's path (its
// name without directory, or the listed path that reaches it when its name would be read
// as another path; see platform::EntryPath), or the typed mask or name when nothing
// matched it, which is how a new file is named. False when cancelled, or with message 5
// when the listing does not fit into memory. A directory change made in the dialog stays,
// also on Esc. SharedLineList holds the listing while the dialog runs and is empty
// afterwards.
bool FileSelectDialog();

}  // namespace ui
