// Creating an empty dictionary, and copying one into another directory.
#include <vector>

#include "dictionary/letter_files.h"
#include "maintenance/dictionary_location.h"
#include "maintenance/directory_dialog.h"
#include "maintenance/whole_dictionaries.h"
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

// A staged copy waiting to replace its target.
struct Staged {
  std::string file, target;
};

void DiscardAll(std::vector<Staged>& staged) {
  for (const Staged& s : staged) platform::DiscardStagedFile(s.file);
  staged.clear();
}

bool SameTimeAndSize(const std::string& a, const std::string& b) {
  platform::FileTime ta, tb;
  bool same = platform::GetFileTime(a, ta) && platform::GetFileTime(b, tb) && ta == tb &&
              platform::FileSize(a) == platform::FileSize(b);
  platform::IOResult();  // a target that is missing is simply copied
  return same;
}

// Stages the copy of one file; on failure the message for `missingMessage` (a source that
// cannot be read), 11 or 8.
bool Stage(const std::string& from, const std::string& to, int missingMessage,
           std::vector<Staged>& staged) {
  std::string file;
  platform::CopyResult result = platform::StageFileCopy(from, to, file);
  if (result == platform::CopyResult::Copied) {
    staged.push_back({file, to});
    return true;
  }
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
  for (char initial : InitialsOf(target.direction)) {
    std::string path = LetterPath(target, initial);
    if (!platform::ReplaceFileContents(path, "")) {
      platform::IOResult();  // answered by the message
      ui::ShowError(ui::error::CannotCreateFile);
      return;
    }
    dictionary::LetterFileChanged(path);
  }
  CreateEmptyIndex(target.directory + LetterFilePrefixOf(target.direction));
  ui::FlushEvents();
}

// Every file is copied into a temporary beside its target first; only when all are
// complete do they replace the old files, the index last. A failure leaves the target
// dictionary as it was.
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
  ui::ShowStatus("Kopiere WB-Dateien ...");
  std::vector<Staged> staged;
  for (char initial : InitialsOf(source.direction)) {
    std::string from = LetterPath(source, initial), to = LetterPath(target, initial);
    if (SameTimeAndSize(from, to)) continue;
    if (!Stage(from, to, ui::error::DictionaryFileNotFound, staged)) return DiscardAll(staged);
  }
  if (!Stage(IndexPath(source), IndexPath(target), ui::error::IndexFileNotFound, staged))
    return DiscardAll(staged);
  for (size_t i = 0; i < staged.size(); ++i) {
    if (!platform::CommitStagedFile(staged[i].file, staged[i].target)) {
      platform::IOResult();  // answered by the message
      staged.erase(staged.begin(), staged.begin() + static_cast<long>(i) + 1);
      DiscardAll(staged);
      ui::ShowError(ui::error::WriteFailed);
      return;
    }
    dictionary::LetterFileChanged(staged[i].target);
  }
  ui::FlushEvents();
}

}  // namespace maintenance
