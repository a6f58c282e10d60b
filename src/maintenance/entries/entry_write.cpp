#include "maintenance/entries/entry_write.h"

#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/own_entries.h"
#include "maintenance/entries/entry_rewrite.h"
#include "platform/files.h"
#include "state/settings.h"
#include "translation/dictionary_shown.h"
#include "ui/errors.h"

namespace maintenance {
namespace {

constexpr size_t kWriteBuffer = 1 << 16;

// The message for a file that could not be replaced.
void ShowReplaceError() {
  ui::ShowError(platform::IOResult() == platform::io::WriteError ? ui::error::WriteFailed
                                                                 : ui::error::CannotCreateFile);
}

}  // namespace

bool WriteEntry(const std::string& key, const std::string& line, int64_t foundAt) {
  std::string path = dictionary::LetterFilePath(key.empty() ? '\0' : key[0]);
  // Kept from one entry to the next: a letter file of some megabytes is read for every
  // entry, and fresh memory for it each time would cost more than the reading.
  static std::string bytes;
  if (!platform::ReadFileContents(path, bytes)) {
    platform::IOResult();  // the message says what went wrong
    ui::ShowError(ui::error::DictionaryFileNotFound);
    return false;
  }
  // Both files or neither: a read-only index must not leave a letter file it does not fit.
  if (!platform::CanReplaceFile(path) || !platform::CanReplaceFile(dictionary::IndexFilePath())) {
    ShowReplaceError();
    return false;
  }
  SplicedFile spliced = SpliceEntryLine(bytes, FindKeyPlace(bytes, key, foundAt), line);
  platform::TextFile out;
  if (!platform::CreateTextReplacing(out, path, kWriteBuffer)) {
    platform::IOResult();  // the file may be replaced, so its temporary could not be made
    ui::ShowError(ui::error::CannotCreateTemporary);
    return false;
  }
  platform::WriteText(out, spliced.before);
  platform::WriteText(out, spliced.middle);
  platform::WriteText(out, spliced.after);
  // A failed write leaves the old file; the closing reports it.
  if (!platform::CloseText(out)) {
    ShowReplaceError();
    return false;
  }
  if (!translation::RebuildIndexRecordOrShowError(path, state::Settings.DictionaryDirectory))
    return false;
  // The entry is the user's now; a record that cannot be written costs only the glossary.
  if (!line.empty() && !dictionary::RecordOwnEntries({key})) platform::IOResult();
  return true;
}

}  // namespace maintenance
