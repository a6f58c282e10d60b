// maintenance/entries/entry_dialog.h — the entry dialog "Wörterbuch erweitern": entries of the
// current direction added, changed and deleted one key after the other, each written
// into its letter file at once, with the reverse entries of a new entry offered in the
// other direction.
#pragma once

#include <optional>
#include <string>

#include "translation/text_translation.h"

namespace maintenance {

// The dialog works through the pending words of UnknownWordList (from its current item
// on) instead of asking for keys, and ends after the last of them. Set by the extension
// from the word list while the dialog runs.
extern bool WordListMode;

// Runs the dialog until the user ends it (an empty key, Esc, the close box) or, in word-
// list mode, the pending words run out.
// - Keys come from the current pending word when there is one, else from `request` when
//   a text translation asked for its word (the dialog then begins in the direction of
//   that translation), else from the user.
// - In word-list mode exactly the words that were not dealt with stay in UnknownWordList:
//   a word leaves it when its entry was written with translations or confirmed unchanged.
// TranslationDirection and InflectedForms are as before on return; events are flushed.
// Returns the new translations of the requested word's entry when it was changed (empty
// when it was deleted), for the continuation of the translation that asked for it.
std::optional<std::string> EditEntries(const std::optional<translation::EntryRequest>& request);

}  // namespace maintenance
