// Writing a letter file from SharedLineList, and the test whether a directory exists.
#include "dictionary/index.h"
#include "dictionary/letter_file_editing.h"
#include "dictionary/letter_files.h"
#include "platform/cp437_literal.h"
#include "platform/files.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"

namespace dictionary {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr size_t kWriteBuffer = 16384;

}  // namespace

// The file is written to a temporary file that takes the old file's place when it is
// closed, so a failed write leaves the old file as it was (message 8).
bool WriteLetterFile(const std::string& name) {
  platform::TextFile out;
  if (!platform::CreateTextReplacing(out, name, kWriteBuffer)) {
    platform::IOResult();  // reported as message 11
    ui::ShowError(ui::error::CannotCreateFile);
    return false;
  }
  SharedLineList.GoFirst();
  while (!SharedLineList.AtEnd()) {
    platform::WriteText(out, SharedLineList.CurrentText());
    SharedLineList.GoNext();
    if (!SharedLineList.AtEnd()) platform::WriteText(out, "\r");
  }
  if (!platform::CloseText(out)) {
    platform::IOResult();  // reported as message 8
    ui::ShowError(ui::error::WriteFailed);
    return false;
  }
  // The letter file is saved. An index that cannot take its record keeps the old one,
  // which the next start renews (RenewOutdatedIndex); the message says what was saved.
  bool indexRenewed = platform::CanReplaceFile(IndexFilePath());
  if (indexRenewed) {
    indexRenewed = RebuildIndexRecord(name, state::Settings.DictionaryDirectory);
  } else {
    platform::IOResult();  // answered by the message below
    LetterFileChanged(name);
  }
  if (!indexRenewed) ui::ShowErrorText("Wörterbuchdatei gespeichert, Indexdatei nicht erneuert !"_cp);
  return true;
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
