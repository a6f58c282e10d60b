// Creating an empty dictionary, and copying one into another directory.
#include "dictionary/letter_files.h"
#include "maintenance/whole/dictionary_location.h"
#include "maintenance/whole/directory_dialog.h"
#include "maintenance/whole/whole_dictionaries.h"
#include "maintenance/whole/work_progress.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace maintenance {

using platform::literals::operator""_cp;

namespace {

constexpr int kSameDirectoryPause = 1800;

// A letter file of the direction holds entries: replacing the dictionary loses them.
bool HoldsEntries(const DictionaryLocation& at) {
  for (char initial : InitialsOf(at.direction))
    if (platform::FileSize(LetterPath(at, initial)) > 0) return true;
  platform::IOResult();  // missing letter files hold nothing
  return false;
}

bool SameTimeAndSize(const std::string& a, const std::string& b) {
  platform::FileTime ta, tb;
  bool same = platform::GetFileTime(a, ta) && platform::GetFileTime(b, tb) && ta == tb &&
              platform::FileSize(a) == platform::FileSize(b);
  platform::IOResult();  // a target that is missing is simply copied
  return same;
}

// Copies one file into the staging directory; on failure the message for
// `missingMessage` (a source that cannot be read), 11 or 8.
bool Stage(const std::string& from, const std::string& to, int missingMessage) {
  std::string file;
  platform::CopyResult result = platform::StageFileCopy(from, to, file);
  if (result == platform::CopyResult::Copied && platform::CommitStagedFile(file, to)) return true;
  platform::IOResult();  // answered by the message
  switch (result) {
    case platform::CopyResult::SourceUnreadable: ui::ShowError(missingMessage); break;
    case platform::CopyResult::TargetNotCreatable: ui::ShowError(ui::error::CannotCreateFile); break;
    default: ui::ShowError(ui::error::WriteFailed); break;
  }
  return false;
}

}  // namespace

void CreateEmptyDictionary() {
  std::string field;
  ui::ShowStatus("ENTER: Wörterbuch anlegen     ESC: Abbruch"_cp);
  if (!RunDirectoryDialog(CreateLayout(field))) return;
  DictionaryLocation target{AbsoluteDirectory(field), state::Settings.TranslationDirection};
  if (!TargetDirectoryUsable(target.directory)) return;
  if (HoldsEntries(target) && !ui::ConfirmBox("Vorhandenes Wörterbuch überschreiben ?"_cp)) {
    ui::FlushEvents();
    return;
  }
  ui::ShowStatus("Erstelle WB-Dateien ...");
  DictionaryRewrite rewrite;
  if (!rewrite.Begin(target)) return;
  const DictionaryLocation& staged = rewrite.Staged();
  for (char initial : InitialsOf(target.direction)) {
    if (!platform::ReplaceFileContents(LetterPath(staged, initial), "")) {
      platform::IOResult();  // answered by the message
      ui::ShowError(ui::error::CannotCreateFile);
      return;
    }
  }
  if (CreateEmptyIndex(staged.directory + LetterFilePrefixOf(staged.direction))) rewrite.Commit();
  ui::FlushEvents();
}

// Every file is copied into the staging directory first; only when all are complete do
// they replace the old files, together. A failure leaves the target dictionary as it was.
void CopyDictionary() {
  std::string sourceField = DictionaryDirectoryForDialog(), targetField, sourceDir, targetDir;
  ui::ShowStatus("ENTER: Kopiervorgang starten      ESC: Abbruch"_cp);
  if (!DirectoryDialog("Wörterbuch kopieren"_cp, sourceField, targetField, sourceDir, targetDir))
    return;
  if (platform::SameFile(sourceDir, targetDir)) {
    ui::ShowStatus("Verzeichnisse müssen verschieden sein !"_cp);
    platform::Delay(kSameDirectoryPause);
    ui::FlushEvents();
    return;
  }
  DictionaryLocation source{sourceDir, state::Settings.TranslationDirection};
  DictionaryLocation target{targetDir, source.direction};
  for (char initial : InitialsOf(source.direction))
    if (!platform::FileExists(LetterPath(source, initial))) {
      ui::ShowError(ui::error::DictionaryFileNotFound);
      return;
    }
  if (!platform::FileExists(IndexPath(source))) {
    ui::ShowError(ui::error::IndexFileNotFound);
    return;
  }
  std::string initials = InitialsOf(source.direction);
  WorkProgress progress(initials.size());
  progress.Show("Kopiere WB-Dateien ...");
  DictionaryRewrite rewrite;
  if (!rewrite.Begin(target)) return;
  const DictionaryLocation& staged = rewrite.Staged();
  for (char initial : initials) {
    std::string from = LetterPath(source, initial);
    if (!SameTimeAndSize(from, LetterPath(target, initial)) &&
        !Stage(from, LetterPath(staged, initial), ui::error::DictionaryFileNotFound))
      return;
    if (!progress.Step()) return;
  }
  if (!Stage(IndexPath(source), IndexPath(staged), ui::error::IndexFileNotFound) ||
      !rewrite.Commit())
    return;
  ui::FlushEvents();
}

}  // namespace maintenance
