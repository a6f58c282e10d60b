/*
 * Carries out the shell's commands, mostly by passing each on to the module that does the work.
 * The commands that do more keep the global state in step: the current file name, the settings,
 * the pending event and the hand-over between text translation and the entry dialog. That
 * hand-over runs in a circle: a translation leaves a request, EditEntriesCommand takes it and
 * stores the dialog's answer, and ContinueTranslationCommand passes the answer to the resumed
 * translation.
 */
#include "shell/commands.h"

#include <optional>
#include <utility>

#include "config/options_dialog.h"
#include "dictionary/letter_file_editing.h"
#include "editor/editor.h"
#include "filemanager/print_translation.h"
#include "filemanager/text_commands.h"
#include "dictionary/lookup.h"
#include "filemanager/file_manager.h"
#include "maintenance/info/dictionary_info.h"
#include "maintenance/entries/entry_dialog.h"
#include "maintenance/entries/glossary_export.h"
#include "maintenance/entries/letter_file_edit.h"
#include "maintenance/entries/text_file_extension.h"
#include "maintenance/viewer/viewer.h"
#include "maintenance/whole/whole_dictionaries.h"
#include "maintenance/entries/word_list_extension.h"
#include "platform/reset.h"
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

namespace {

// What text translations leave for the entry dialog: the word the user left a choice of
// translations at, until the dialog takes it or another translation ends, and the
// translations the dialog gave that word's entry, until the translation goes on.
struct EntryHandOver {
  std::optional<translation::EntryRequest> request;
  std::optional<std::string> changedTranslations;
};
EntryHandOver handOver;

void ResetHandOver() { handOver = {}; }
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetHandOver);

}  // namespace

// Runs after a translation has returned. An empty request is stored as well, so a word left by an
// earlier translation cannot reach the entry dialog later. The changed translations are dropped
// because they belonged to the entry of the previous request.
void TakeEntryRequest(const std::optional<translation::EntryRequest>& request) {
  handOver.request = request;
  handOver.changedTranslations.reset();
}

// The state:: qualifier is needed: without it the name would find this function and the call would
// recurse without end.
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
  // The name the translation was saved under is the one the program works with next (the
  // file manager's choice, for one).
  if (std::optional<std::string> saved = editor::SaveEditorText(""))
    state::CurrentFileName = *saved;
  // Reached whether or not the save returned a name, but not when there is no translation.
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
    // Any other code opens no menu and replaces the pending event with None.
    default: ui::EventCode = ui::event::None; break;
  }
}

void FileManagerCommand() {
  // The hooks must be in place before the file manager runs. Passing TakeEntryRequest lets
  // translations started there fill the same hand-over as the commands below.
  filemanager::SetShellHooks({RedrawMainScreen, RunMenuForFileManager, TakeEntryRequest});
  filemanager::RunFileManager();
}
void DocumentationCommand() { filemanager::ShowDocumentation(); }
void ProgramOptionsCommand() { config::OptionsDialog(config::OptionsPage::Program); }

void TranslateWordsCommand() { translation::WordTranslationDialog(); }

// Starts afresh: the empty name and nullopt tell TranslateText that there is neither a file chosen
// beforehand nor an edited entry to take up.
void TranslateTextCommand() {
  state::CurrentFileName.clear();
  TakeEntryRequest(translation::TranslateText("", std::nullopt));
}

void ContinueTranslationCommand() {
  if (!state::TranslationResumable) return;
  state::CurrentFileName = translation::kContinuationName;
  // Moving from an optional leaves it engaged with a moved-from string; TakeEntryRequest resets it
  // once the translation has returned.
  std::optional<std::string> changed = std::move(handOver.changedTranslations);
  TakeEntryRequest(translation::TranslateText(state::CurrentFileName, changed));
}

void CycleSelectionModeCommand() {
  state::Settings.SelectionMode = NextSelectionMode(state::Settings.SelectionMode);
  // The command draws nothing itself; it leaves a Redraw event for the code that reads EventCode.
  ui::EventCode = ui::event::Redraw;
}

void TranslationOptionsCommand() { config::OptionsDialog(config::OptionsPage::Translation); }

void EditEntriesCommand() {
  // The exchange empties the request before the dialog opens, so each request is used once:
  // opening the dialog again without a new translation passes nullopt. The result waits in
  // changedTranslations for ContinueTranslationCommand.
  handOver.changedTranslations =
      maintenance::EditEntries(std::exchange(handOver.request, std::nullopt));
  // Done after every visit to the dialog, with or without a request.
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

// Like the dictionary commands above, the trainer wrappers leave the hand-over and the event code
// to others.
void TrainWordsFromDictionaryCommand() { trainer::TrainDictionaryWords(); }
void TrainWordsFromTextCommand() { trainer::TrainFileWords(); }
void TrainIdiomsCommand() { trainer::TrainIdioms(); }
void TrainIrregularVerbsCommand() { trainer::TrainIrregularVerbs(); }

}  // namespace shell
