// maintenance/entries/text_file_extension.h — "Erweitern um Datei": a file of word pairs merged
// into the dictionary of the current direction in one run.
#pragma once

namespace maintenance {

// Asks for the file and the options, then merges its lines into the letter files, one
// letter in memory at a time, each written back whole when the input moves on to another
// letter and at the end. A line that cannot be taken is shown and the user decides
// whether the run goes on; Esc between lines ends it like a "no".
void ExtendFromTextFile();

}  // namespace maintenance
