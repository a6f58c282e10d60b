#include "maintenance/entries/word_list_extension.h"

#include "maintenance/entries/entry_dialog.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/unknown_words.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace maintenance {

using platform::literals::operator""_cp;

namespace {

constexpr int kNoticePause = 2000;

void ShowNotice(const std::string& text) {
  ui::ShowStatus(text);
  platform::Delay(kNoticePause);
  ui::FlushEvents();
}

// What is left of the list goes back to the file; an empty list empties it.
void WriteBackWordList(const std::string& path) {
  if (!translation::UnknownWordList.words.empty()) {
    translation::ShowFault(translation::WriteUnknownWords());
    return;
  }
  if (!platform::ReplaceFileContents(path, "")) {
    bool writeError = platform::IOResult() == platform::io::WriteError;
    ui::ShowError(writeError ? ui::error::WriteFailed : ui::error::CannotCreateFile);
  }
}

}  // namespace

void ExtendFromWordList() {
  std::string path = state::ProgramDirectory + "unbek.lst";
  if (!platform::FileExists(path)) {
    ShowNotice("Wortliste nicht auffindbar");
    return;
  }
  // Memory running short is reported there; the file then stays as it was.
  translation::ListLoad list = translation::LoadUnknownWords(false);
  if (!list) return translation::ShowFault(list.fault);
  // Only the words of the direction's source language are offered (and those of an older
  // list, which does not say); the others wait for the other direction.
  std::list<translation::UnknownWord> otherLanguage =
      translation::TakeOtherLanguage(translation::SourceLanguage(state::Settings.TranslationDirection));
  if (translation::UnknownWordList.words.empty()) {
    translation::PutBackUnknownWords(otherLanguage);
    translation::ClearUnknownWords();
    ShowNotice("Wortliste ist leer");
    return;
  }
  translation::UnknownWordList.current = &translation::UnknownWordList.words.front();
  WordListMode = true;
  EditEntries(std::nullopt);  // the listed words are no translation's
  WordListMode = false;
  translation::PutBackUnknownWords(otherLanguage);
  WriteBackWordList(path);
  ui::FlushEvents();
}

}  // namespace maintenance
