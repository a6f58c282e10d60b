// translation/text_translation.h — translating a whole text file into the translation
// file "varomik.tmp", with the unknown words collected in "unbek.lst".
//
// The menu calls TranslateText with an empty name for "Text übersetzen" (the file
// selection dialog then offers "*.txt") and with "con_tran" for "Übersetzung forts."; the
// editor and the file manager pass the file they hold. The translation sets
// TranslationExists and TranslationResumable as it ends or is interrupted.
#pragma once

#include <optional>
#include <string>

#include "state/settings.h"

namespace translation {

// CurrentFileName that asks for the continuation of the interrupted translation.
inline constexpr char kContinuationName[] = "con_tran";

// The user left a choice of translations for the "Datei" or "Wörterbuch" menu, to enter
// the word in the dictionary: the translation is interrupted at it, and EventCode is Left
// or Right, so that the menu loop opens the menu beside "Übersetzen"; the entry dialog
// starts with the word.
struct EntryRequest {
  std::string key;  // the word's key, as the dictionary's lookup found it
  // The direction of the translation (a continuation's may differ from the current one):
  // the entry dialog offers the word in it.
  state::Direction direction = state::Direction::EnglishToGerman;
};

// Runs a whole translation of `name` (or of the file chosen in the file selection
// dialog when it is empty, unless the file manager runs with a current file), or its
// continuation for "con_tran", which goes on in the direction the translation was made in;
// `changedTranslations` are then those the entry dialog gave the word the translation was
// interrupted at (EditEntries), offered instead of the stored ones. Returns when it is
// finished, interrupted or refused, with the direction as before: the request when the
// user left a choice for the entry dialog.
std::optional<EntryRequest> TranslateText(const std::string& name,
                                          const std::optional<std::string>& changedTranslations);

}  // namespace translation
