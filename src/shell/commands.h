// shell/commands.h — the commands behind the menu entries. Each leaves in ui::EventCode
// what the menu does next (see shell/menus.h).
#pragma once

#ifndef VAROMIK_INTERNAL_SHELL
#error "shell/commands.h is internal to the shell; other parts of the program use its public headers"
#endif

#include <optional>
#include <string>

#include "translation/text_translation.h"

namespace shell {

// How a text translation ended for the entry dialog ("Einträge bearbeiten"): the word the
// user left a choice for a menu at, or none. Every translation hands its end here (the
// editor's and the file manager's through their hooks).
void TakeEntryRequest(const std::optional<translation::EntryRequest>& request);

// "Datei"
void CreateTextCommand();
void EditTranslationCommand();
void SaveTranslationCommand();
void PrintTranslationCommand();
void FileManagerCommand();
void DocumentationCommand();
void ProgramOptionsCommand();
// "Übersetzen"
void TranslateWordsCommand();
void TranslateTextCommand();
void ContinueTranslationCommand();
void CycleSelectionModeCommand();
void TranslationOptionsCommand();
// "Wörterbuch"
void EditEntriesCommand();
void EditDictionaryFileCommand();
void ExtendFromWordListCommand();
void ExtendFromTextFileCommand();
void ShowDictionaryCommand();
void DictionaryInformationCommand();
void ExportGlossaryCommand();
void ToggleDirectionCommand();
void DictionaryOptionsCommand();
// "Wörterbuch anlegen"
void NewEmptyDictionaryCommand();
void CopyDictionaryCommand();
void ReverseDictionaryCommand();
void JoinDictionariesCommand();
// "Vokabeltrainer"
void TrainWordsFromDictionaryCommand();
void TrainWordsFromTextCommand();
void TrainIdiomsCommand();
void TrainIrregularVerbsCommand();

// Opening "Wörterbuch" empties the selection masks of the viewer and the editor.
void ClearSelectionMasks();

// The selection mode that follows `mode`: "erste" → "alle " → "ja   " → "erste".
std::string NextSelectionMode(const std::string& mode);

}  // namespace shell
