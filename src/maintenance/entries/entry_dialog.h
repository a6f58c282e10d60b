// maintenance/entries/entry_dialog.h — the entry dialog "Wörterbuch erweitern": entries of the
// current direction added, changed and deleted one key after the other, each written
// into its letter file at once, with the reverse entries of a new entry offered in the
// other direction.
#pragma once

namespace maintenance {

// The dialog works through the pending words of UnknownWordList (from its current item
// on) instead of asking for keys, and ends after the last of them. Set by the extension
// from the word list while the dialog runs.
extern bool WordListMode;

// Runs the dialog until the user ends it (an empty key, Esc, the close box) or, in word-
// list mode, the pending words run out.
// - Keys come from the current pending word when there is one, else from EntryKey when
//   the text translation asked for its word (WordEntryRequest; the dialog then begins in
//   the direction of that translation), else from the user.
// - In word-list mode exactly the words that were not dealt with stay in UnknownWordList:
//   a word leaves it when its entry was written with translations or confirmed unchanged.
// - When the entry of the word the translation asked for was changed, EntryKey is
//   "{change}" and EntryTranslations its new translations on return.
// TranslationDirection and InflectedForms are as before on return; events are flushed.
void EditEntries();

}  // namespace maintenance
