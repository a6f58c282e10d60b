// dictionary/base_forms.h — a word the lookup did not find, looked up again by its base
// forms from a morphology dictionary (Hunspell): "Häusern" by Haus, "possesses" by
// possess.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/dictionary_fault.h"
#include "dictionary/entry.h"

namespace dictionary {

// After LookupEntry has found nothing for `text`: when InflectedForms is on, looks the
// first word of `text` (its first run of letters) up again by each of its base forms in
// turn, then by the forms of a German zu-infinitive without "zu" and of a Swiss "ss"
// written "ß"; a base form counts only when it is a key of its own, exactly. On success
// CurrentEntry holds that entry, with EntryKey the word as it stands in `text`, as for
// an inflected form; the letter files it opened are closed. False, with CurrentEntry
// untouched, when no base form is a key or no morphology dictionary is installed. Last,
// a German word written small may be a form of an English verb the German list lacks
// ("gekillt", "killt"): when the English letter files have the verb and its English form
// ("killed", "kills") as keys, CurrentEntry is a verb entry translated by that form. The
// faults of letter files that cannot be used go to `report`.
bool LookupBaseForms(std::string_view text, const FaultReport& report);

// LookupBaseForms for lookups side by side, the entry into `entry`: the base forms are
// looked up in the letter files PrepareLetterFiles read (LookupPrepared), and nothing shared
// is changed (so the forms of English verbs, which read the English letter files, are not
// looked up).
bool LookupBaseFormsPrepared(std::string_view text, DictionaryEntry& entry);

}  // namespace dictionary
