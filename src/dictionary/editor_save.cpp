// The editor's save, and the test whether a directory exists.
#include "dictionary/entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_file_editing.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/files.h"
#include "state/continuation_record.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/translation_file.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace dictionary {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr size_t kMaxNameLength = 79;
constexpr size_t kWriteBuffer = 16384;

// Asks for a name on the status line; it becomes CurrentFileName. Empty when the user
// gives none or refuses to overwrite an existing file.
std::string AskForName() {
  ui::ShowStatus("Speichern unter: ");
  crt::Window(20, 25, 80, 25);
  crt::TextColor(crt::Red);
  crt::TextBackground(crt::LightGray);
  crt::GotoXY(1, 1);
  ui::SetField(61, 1, 60);
  state::CurrentFileName = state::Cut(ui::InputField(""), kMaxNameLength);
  crt::TextColor(crt::Black);
  if (state::CurrentFileName.empty()) return {};
  if (platform::FileExists(state::CurrentFileName) &&
      !ui::ConfirmBox("Datei schon vorhanden! Überschreiben?"_cp)) {
    ui::FlushEvents();
    return {};
  }
  return state::CurrentFileName;
}

// The translation up to its continuation record, each line with CR LF. False (message
// 15) when the translation file cannot be opened.
bool CopyTranslation(platform::TextFile& out) {
  state::TranslationFileReader in;
  if (!in.Open(state::TranslationFilePath())) {
    platform::IOResult();
    ui::ShowError(ui::error::TemporaryNotFound);
    return false;
  }
  for (std::string line; in.NextLine(line);) platform::WriteLine(out, line);
  in.Close();
  return true;
}

// The lines of SharedLineList, separated by a single CR in a letter file and by CR LF
// otherwise, with nothing after the last.
void WriteList(platform::TextFile& out) {
  const char* separator = state::EditingDictionaryFile ? "\r" : "\r\n";
  SharedLineList.GoFirst();
  while (!SharedLineList.AtEnd()) {
    platform::WriteText(out, SharedLineList.CurrentText());
    SharedLineList.GoNext();
    if (!SharedLineList.AtEnd()) platform::WriteText(out, separator);
  }
}

}  // namespace

// The file is written to a temporary file that takes the old file's place when it is
// closed, so a failed write leaves the old file as it was (message 8).
void SaveEditorText(const std::string& name) {
  std::string file = name.empty() ? AskForName() : state::Cut(name, kMaxNameLength);
  if (file.empty()) return;
  platform::TextFile out;
  if (!platform::CreateTextReplacing(out, file, kWriteBuffer)) {
    platform::IOResult();
    ui::ShowError(ui::error::CannotCreateFile);
    return;
  }
  state::ListingOutdated = true;
  state::TextModified = false;
  ui::ShowStatus("Datei wird gespeichert ...");
  if (state::TranslationExists && SharedLineList.IsEmpty() && !state::EditingDictionaryFile) {
    if (!CopyTranslation(out)) return;
  } else {
    WriteList(out);
  }
  if (!platform::CloseText(out)) {
    platform::IOResult();
    ui::ShowError(ui::error::WriteFailed);
    return;
  }
  if (state::EditingDictionaryFile) RebuildIndexRecord(file, state::Settings.DictionaryDirectory);
}

bool DirectoryExists(const std::string& path) {
  platform::SearchRecord record;
  if (platform::FindFirst(path + "\\*.*", platform::attr::Archive, record) ==
      platform::io::PathNotFound) {
    ui::FlushEvents();
    return false;
  }
  return true;
}

}  // namespace dictionary
