// translation/text_translation.h — translating a whole text file into the translation
// file "varomik.tmp", with the unknown words collected in "unbek.lst".
//
// The menu calls TranslateText with an empty name for "Text übersetzen" (the file
// selection dialog then offers "*.txt") and with "con_tran" for "Übersetzung forts."; the
// editor and the file manager pass the file they hold. The translation sets
// TranslationExists and TranslationResumable as it ends or is interrupted.
#pragma once

#include <string>

#include "state/settings.h"

namespace translation {

// CurrentFileName that asks for the continuation of the interrupted translation.
inline constexpr char kContinuationName[] = "con_tran";

// Left in EntryKey by the entry dialog when it changed the entry of the word the
// translation was interrupted at; EntryTranslations then holds the new translations.
inline constexpr char kChangedEntryKey[] = "{change}";

// Set when the user leaves a choice of translations for the "Datei" or "Wörterbuch"
// menu: the word is then in EntryKey, and EventCode is Left or Right, so that
// the menu loop opens the menu beside "Übersetzen" and the entry dialog starts with the
// word. Cleared when a translation starts and when it ends.
extern bool WordEntryRequest;
// The direction of the translation that set WordEntryRequest (a continuation's may differ
// from the current one): the entry dialog offers the word in it.
extern state::Direction WordEntryDirection;

// Runs a whole translation of `name` (or of the file chosen in the file selection
// dialog when it is empty, unless the file manager runs with a current file), or its
// continuation for "con_tran", which goes on in the direction the translation was made in.
// Returns when it is finished, interrupted or refused, with the direction as before.
void TranslateText(const std::string& name);

}  // namespace translation
