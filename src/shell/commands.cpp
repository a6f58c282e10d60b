#include "shell/commands.h"

#include "state/settings.h"
#include "ui/events.h"

namespace shell {

namespace {

constexpr uint8_t kRedrawMenu = 255;

// A command that is not part of the program yet: the menu stays open.
void NotYetAvailable() { ui::EventCode = 0; }

}  // namespace

std::string NextSelectionMode(const std::string& mode) {
  if (mode == "erste") return "alle ";
  if (mode == "alle ") return "ja   ";
  return "erste";
}

void ClearSelectionMasks() {}

void CreateTextCommand() { NotYetAvailable(); }
void EditTranslationCommand() { NotYetAvailable(); }
void SaveTranslationCommand() { NotYetAvailable(); }
void PrintTranslationCommand() { NotYetAvailable(); }
void FileManagerCommand() { NotYetAvailable(); }
void DocumentationCommand() { NotYetAvailable(); }
void ProgramOptionsCommand() { NotYetAvailable(); }

void TranslateWordsCommand() { NotYetAvailable(); }
void TranslateTextCommand() { NotYetAvailable(); }
void ContinueTranslationCommand() { NotYetAvailable(); }

void CycleSelectionModeCommand() {
  state::Settings.SelectionMode = NextSelectionMode(state::Settings.SelectionMode);
  ui::EventCode = kRedrawMenu;
}

void TranslationOptionsCommand() { NotYetAvailable(); }

void EditEntriesCommand() { NotYetAvailable(); }
void EditDictionaryFileCommand() { NotYetAvailable(); }
void ExtendFromWordListCommand() { NotYetAvailable(); }
void ExtendFromTextFileCommand() { NotYetAvailable(); }
void ShowDictionaryCommand() { NotYetAvailable(); }
void DictionaryInformationCommand() { NotYetAvailable(); }

void ToggleDirectionCommand() {
  state::Settings.TranslationDirection = state::GermanToEnglish()
                                             ? state::Direction::EnglishToGerman
                                             : state::Direction::GermanToEnglish;
  ui::EventCode = kRedrawMenu;
}

void DictionaryOptionsCommand() { NotYetAvailable(); }

void NewEmptyDictionaryCommand() { NotYetAvailable(); }
void CopyDictionaryCommand() { NotYetAvailable(); }
void ReverseDictionaryCommand() { NotYetAvailable(); }
void JoinDictionariesCommand() { NotYetAvailable(); }

void TrainWordsFromDictionaryCommand() { NotYetAvailable(); }
void TrainWordsFromTextCommand() { NotYetAvailable(); }
void TrainIdiomsCommand() { NotYetAvailable(); }
void TrainIrregularVerbsCommand() { NotYetAvailable(); }

}  // namespace shell
