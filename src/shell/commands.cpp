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

// A command that is not part of the program yet: the menu stays open.
void NotYetAvailable() { ui::EventCode = ui::event::None; }

}  // namespace

std::string NextSelectionMode(const std::string& mode) {
  namespace selection = state::selection;
  if (mode == selection::First) return std::string(selection::All);
  if (mode == selection::All) return std::string(selection::Ask);
  return std::string(selection::First);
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
  ui::EventCode = ui::event::Redraw;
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
  ui::EventCode = ui::event::Redraw;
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
