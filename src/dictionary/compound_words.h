// dictionary/compound_words.h — a German compound the dictionary lacks, translated from
// its parts: "Handbuchseiten" from Handbuch and Seite as "manual page".
#pragma once

#include <string>
#include <string_view>

#include "dictionary/dictionary_fault.h"
#include "dictionary/entry.h"

namespace dictionary {

// After LookupEntry and LookupBaseForms have found nothing for `text`: in the German to
// English direction with InflectedForms on, splits the first word of `text` into a first
// part that is a key of its own (a joining s, n, en or es after it, or the stem of a verb
// in -en, may be left out: Such-pfad, Staat-s-vertrag) and a last part that the lookup
// finds alone (with the inflection allowance: Seiten is Seite), the longest first part
// first. On success CurrentEntry holds the word as EntryKey, the first translations of
// both parts as one translation ("manual page"), the word types of the last part, area 0
// and the parts as the note ("Handbuch + Seite"). False, with CurrentEntry untouched,
// when no split fits. The faults of letter files of parts that cannot be used go to
// `report`.
bool LookupCompound(std::string_view text, const FaultReport& report);

// The order LookupCompound takes a part's translations in (its key as the letter file
// holds it, its translations): the translation registers the chosen subject area's, so
// that "Befehlszeile" in a text on computing is "command line". Without one, the entry's.
using PartTranslationOrder = std::string (*)(std::string_view key,
                                             const std::string& translations);
void SetCompoundPartOrder(PartTranslationOrder order);

// LookupCompound for lookups side by side, the entry into `entry`: the parts are looked up
// in the letter files PrepareLetterFiles read (LookupPrepared), and nothing shared is
// changed (nor asked: the parts keep the entry's order).
bool LookupCompoundPrepared(std::string_view text, DictionaryEntry& entry);

}  // namespace dictionary
