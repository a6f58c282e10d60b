// maintenance/entries/extension_options.h — the dialog "Vereinbarungen" of the extension from a
// text file: what happens to existing entries, and the two separators of the input.
#pragma once

#include "maintenance/entries/pair_line.h"

namespace maintenance {

enum class ExistingEntryMode { Skip, Complete, Replace };

struct ExtensionOptions {
  ExistingEntryMode existing = ExistingEntryMode::Skip;
  PairSeparators separators;
};

// Shows the options over the cleared work area and lets the user change them: Ü, V and E
// (or a click on their rows) choose the mode; Z and M (or a click) take the next key's
// character as the separator between key and translations, or between translations — a
// printable character, and never "*" between translations. True for Enter or "OK", false
// for Esc or "Abbruch".
bool AskExtensionOptions(ExtensionOptions& options);

}  // namespace maintenance
