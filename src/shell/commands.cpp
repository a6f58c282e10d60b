#include "shell/commands.h"

#include "config/options_dialog.h"
#include "dictionary/letter_file_editing.h"
#include "editor/editor.h"
#include "filemanager/print_translation.h"
#include "filemanager/text_commands.h"
#include "dictionary/lookup.h"
#include "filemanager/file_manager.h"
#include "maintenance/dictionary_info.h"
#include "maintenance/entry_dialog.h"
#include "maintenance/glossary_export.h"
#include "maintenance/letter_file_edit.h"
#include "maintenance/text_file_extension.h"
#include "maintenance/viewer.h"
#include "maintenance/whole_dictionaries.h"
#include "maintenance/word_list_extension.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "shell/menus.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "trainer/trainer.h"
#include "translation/text_translation.h"
#include "translation/unknown_words.h"
#include "translation/word_translation.h"
#include "ui/events.h"

namespace shell {

std::string NextSelectionMode(const std::string& mode) { return state::NextSelectionMode(mode); }

void ClearSelectionMasks() {
  dictionary::SearchMask.clear();
  dictionary::TypeMask.clear();
  dictionary::AreaMask.clear();
}

void CreateTextCommand() { filemanager::CreateOrEditText(); }
void EditTranslationCommand() { editor::EditTranslation(); }
void SaveTranslationCommand() {
  if (!state::TranslationExists) return;
  editor::SaveEditorText("");
  ui::FlushEvents();
}
void PrintTranslationCommand() {
  if (state::TranslationExists) filemanager::PrintTranslation();
}
// The file manager runs the menus on top of itself through the shell.
void RunMenuForFileManager(uint8_t code) {
  switch (code) {
    case ui::event::FileMenu: FileManagerFileMenu(); break;
    case ui::event::TranslateMenu: TranslateMenu(); break;
    case ui::event::DictionaryMenu: DictionaryMenu(); break;
    case ui::event::EndMenu: EndMenu(); break;
    default: ui::EventCode = ui::event::None; break;
  }
}

void FileManagerCommand() {
  filemanager::SetShellHooks({RedrawMainScreen, RunMenuForFileManager});
  filemanager::RunFileManager();
}
void DocumentationCommand() { filemanager::ShowDocumentation(); }
void ProgramOptionsCommand() { config::OptionsDialog(config::OptionsPage::Program); }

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

void TranslationOptionsCommand() { config::OptionsDialog(config::OptionsPage::Translation); }

void EditEntriesCommand() {
  maintenance::EditEntries();
  translation::ClearUnknownWords();
}
void EditDictionaryFileCommand() { maintenance::EditLetterFile(); }
void ExtendFromWordListCommand() { maintenance::ExtendFromWordList(); }
void ExtendFromTextFileCommand() { maintenance::ExtendFromTextFile(); }
void ShowDictionaryCommand() { maintenance::ShowDictionary(); }
void DictionaryInformationCommand() { maintenance::ShowDictionaryInfo(); }
void ExportGlossaryCommand() { maintenance::ExportGlossary(); }

void ToggleDirectionCommand() {
  state::Settings.TranslationDirection = state::GermanToEnglish()
                                             ? state::Direction::EnglishToGerman
                                             : state::Direction::GermanToEnglish;
  ui::EventCode = ui::event::Redraw;
}

void DictionaryOptionsCommand() { config::OptionsDialog(config::OptionsPage::Dictionary); }

void NewEmptyDictionaryCommand() { maintenance::CreateEmptyDictionary(); }
void CopyDictionaryCommand() { maintenance::CopyDictionary(); }
void ReverseDictionaryCommand() { maintenance::ReverseDictionary(); }
void JoinDictionariesCommand() { maintenance::JoinDictionaries(); }

void TrainWordsFromDictionaryCommand() { trainer::TrainDictionaryWords(); }
void TrainWordsFromTextCommand() { trainer::TrainFileWords(); }
void TrainIdiomsCommand() { trainer::TrainIdioms(); }
void TrainIrregularVerbsCommand() { trainer::TrainIrregularVerbs(); }

}  // namespace shell
