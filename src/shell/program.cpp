#include "shell/program.h"

#include "config/settings_file.h"
#include "dictionary/index.h"
#include "editor/editor_modes.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/devices.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "platform/termination.h"
#include "shell/commands.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "shell/start_screen.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/translation_file.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "store/line_list.h"
#include "translation/dictionary_shown.h"
#include "translation/main_screen.h"
#include "translation/text_translation.h"

namespace shell {

using platform::literals::operator""_cp;

std::string FarewellMessage;

namespace {

void ResetProgram() { FarewellMessage.clear(); }
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetProgram);

bool CanOpenForReading(const std::string& path) {
  platform::TextFile f;
  bool ok = platform::OpenTextRead(f, path);
  if (ok) platform::CloseText(f);
  platform::IOResult();  // the answer is `ok`; closing a file only read cannot lose anything
  return ok;
}

// A letter file saved while its index could not be written left the index behind it:
// each direction's index is brought up to date, or the user is told that it could not be.
void RenewOutdatedIndexes() {
  state::Direction current = state::Settings.TranslationDirection;
  for (state::Direction direction :
       {state::Direction::GermanToEnglish, state::Direction::EnglishToGerman}) {
    state::Settings.TranslationDirection = direction;
    switch (dictionary::RenewOutdatedIndex(translation::ShowDictionaryFault)) {
      case dictionary::IndexRenewal::Renewed:
        break;
      case dictionary::IndexRenewal::Failed:
        ui::ShowErrorText("Indexdatei veraltet und nicht erneuerbar !"_cp);
        break;
      case dictionary::IndexRenewal::Busy:
        translation::ShowDictionaryFault(
            {dictionary::DictionaryError::Busy, state::Settings.DictionaryDirectory});
        break;
    }
  }
  state::Settings.TranslationDirection = current;
}

void ShutDown() {
  // A program ended by a signal asked no question, so an unsaved translation is kept.
  if (!state::TranslationResumable && !platform::TerminationRequested() &&
      CanOpenForReading(state::TranslationFilePath())) {
    // A translation file that cannot be removed stays for the next run to find.
    if (!platform::EraseFile(state::TranslationFilePath())) platform::IOResult();
    // Its draft record goes with it (translation/draft_lines.h).
    const std::string draft = state::DraftFilePath();
    if (platform::FileExists(draft) && !platform::EraseFile(draft)) platform::IOResult();
  }
  // Back to the directory the program was started from (a root keeps its backslash).
  std::string start = state::ProgramDirectory;
  if (start.size() > 3 && start.back() == '\\') start.pop_back();
  // The start directory gone: the program ends where it is.
  if (!platform::ChangeDirectory(start)) platform::IOResult();
  crt::Window(1, 1, 80, 25);
  crt::TextColor(crt::LightGray);
  crt::TextBackground(crt::Black);
  crt::ClrScr();
  ui::CursorOn();
}

}  // namespace

int RunProgram() {
  state::ProgramDirectory = platform::CurrentDirectory();
  if (state::ProgramDirectory.empty() || state::ProgramDirectory.back() != '\\')
    state::ProgramDirectory += '\\';
  config::LoadSettings();
  if (state::FailureFlag) {
    FarewellMessage = "Konfigurationsdatei nicht gefunden !";
    crt::WriteLn(FarewellMessage);
    platform::Tone(2000, 500);
    return 1;  // the program could not run
  }
  // A dictionary a stopped writer left half switched is completed before it is read.
  platform::TidyDirectory(state::Settings.DictionaryDirectory);
  state::WorkDirectory = state::ProgramDirectory;
  state::TranslationExists = CanOpenForReading(state::TranslationFilePath());
  state::TranslationResumable = state::TranslationExists;
  state::EditingTranslation = state::FileManagerActive = state::EditingDictionaryFile = false;
  ui::MouseRepeatArmed = ui::MouseRepeatStarted = false;
  store::SharedLineList.Init();
  translation::SetMainScreenRedraw(RedrawMainScreen);
  editor::SetMenuBarRedraw(DrawMenuBar);
  editor::SetEntryRequestTaker(TakeEntryRequest);
  ShowStartScreen();
  RenewOutdatedIndexes();
  ui::MousePresent = ui::DetectMouse();
  ui::WaitEvent();
  crt::Window(1, 25, 80, 25);
  crt::TextBackground(crt::LightGray);
  crt::ClrScr();
  ui::FlushEvents();
  ui::EventCode = ui::event::None;
  MainLoop();
  ShutDown();
  return 0;
}

}  // namespace shell
