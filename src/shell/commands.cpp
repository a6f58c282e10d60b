#include "shell/commands.h"

#include "dictionary/letter_file_editing.h"
#include "dictionary/lookup.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/text_translation.h"
#include "translation/word_translation.h"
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

void ClearSelectionMasks() {
  dictionary::SearchMask.clear();
  dictionary::TypeMask.clear();
  dictionary::AreaMask.clear();
}

void CreateTextCommand() { NotYetAvailable(); }
void EditTranslationCommand() { NotYetAvailable(); }
void SaveTranslationCommand() {
  if (!state::TranslationExists) return;
  dictionary::SaveEditorText("");
  ui::FlushEvents();
}
void PrintTranslationCommand() { NotYetAvailable(); }
void FileManagerCommand() { NotYetAvailable(); }
void DocumentationCommand() { NotYetAvailable(); }
void ProgramOptionsCommand() { NotYetAvailable(); }

void TranslateWordsCommand() { translation::WordTranslationDialog(); }

void TranslateTextCommand() {
  state::CurrentFileName.clear();
  translation::TranslateText("");
}

void ContinueTranslationCommand() {
  if (!state::TranslationResumable) return;
  state::CurrentFileName = translation::kContinuationName;
  translation::TranslateText(state::CurrentFileName);
}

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
