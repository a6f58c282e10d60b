// The file manager's operations on the selected entry and on the current directory.
#include <string>

#include "filemanager/file_manager_parts.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/print_job.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace filemanager {

using platform::literals::operator""_cp;
namespace key = platform::key;

namespace {

constexpr size_t kMaxTarget = 80;
constexpr size_t kLongestPrintedLine = size_t{1} << 20;
constexpr size_t kPrintBuffer = 1 << 16;
constexpr int kNoticeTone = 2000, kNoticeToneMs = 100, kNoticePause = 1700;

}  // namespace

void ShowNotice(const std::string& text) {
  ui::ShowStatus(text);
  platform::Tone(kNoticeTone, kNoticeToneMs);
  platform::Delay(kNoticePause);
  ShowKeyLine();
}

namespace {

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// Esc between the blocks of a long copy stops it.
bool KeepCopying() { return !ui::EscWaiting(); }

}  // namespace

void CopySelected(Browser& b) {
  const ListingEntry* e = Selected(b);
  if (!e || e->Directory) return;
  std::string source = e->Path, hostName = e->HostName, shown = e->Name, target;
  state::FailureFlag = false;
  if (!PromptName("Ziel: ", target) || target.empty()) return;
  bool intoDirectory = platform::IsDirectory(target);
  if (intoDirectory) target = platform::EntryPath(target, hostName);
  if (platform::SameFile(target, source)) {
    ui::ShowError(ui::error::CannotCopyOntoItself);
    return ShowKeyLine();
  }
  if (platform::IsSpecialFile(target)) {
    ui::ShowNotATextFile();
    return ShowKeyLine();
  }
  if (platform::FileExists(target)) {
    if (platform::IsReadOnlyFile(target)) {
      ui::ShowError(ui::error::CannotCreateFile);
      return ShowKeyLine();
    }
    if (!ui::ConfirmBox("Zieldatei schon vorhanden! Überschreiben?"_cp)) return ShowKeyLine();
  }
  ui::ShowStatus("Kopieren von " + shown);
  std::string staged;
  switch (platform::StageFileCopy(source, target, staged, KeepCopying)) {
    case platform::CopyResult::Copied:
      break;
    case platform::CopyResult::Stopped:
      ShowKeyLine();
      return;
    case platform::CopyResult::SourceUnreadable:
      platform::IOResult();  // answered by the message
      ui::ShowError(ui::error::TextFileNotFound);
      return ShowKeyLine();
    case platform::CopyResult::TargetNotCreatable:
      platform::IOResult();  // answered by the message
      ui::ShowError(ui::error::CannotCreateFile);
      return ShowKeyLine();
    case platform::CopyResult::WriteFailed:
      platform::IOResult();  // answered by the message
      ui::ShowError(ui::error::WriteFailed);
      return ShowKeyLine();
  }
  if (!platform::CommitStagedFile(staged, target)) {
    platform::IOResult();  // answered by the message
    ui::ShowError(ui::error::WriteFailed);
    return ShowKeyLine();
  }
  ShowKeyLine();
  if (intoDirectory) return;
  // The copy may be listed here: read the listing again, the source still selected.
  BuildListing();
  for (size_t i = 0; i < DirectoryListing.size(); ++i)
    if (DirectoryListing[i].HostName == hostName) b.selected = i;
  b.Clamp(DirectoryListing.size());
}

void RenameSelected(const Browser& b) {
  const ListingEntry* e = Selected(b);
  if (!e || e->Name == "..") return;
  std::string target;
  if (!PromptName("Zieldatei: ", target) || target.empty()) return;
  if (!platform::RenameFile(e->Path, target)) {
    platform::IOResult();  // answered by the message
    ui::ShowError(ui::error::CannotRename);
    return ShowKeyLine();
  }
  state::ListingOutdated = true;
}

void ChangeDirectory() {
  std::string target;
  if (!PromptName("Verzeichnis: ", target, state::WorkDirectory) || target.empty()) return;
  // The directory as shown is the current one, whatever its names would read as.
  if (target != state::WorkDirectory && !platform::ChangeDirectory(target)) {
    platform::IOResult();  // the question follows
    if (!ui::ConfirmBox("Verzeichnis nicht auffindbar!  Neu anlegen?"_cp)) return ShowKeyLine();
    if (!platform::MakeDirectory(target) || !platform::ChangeDirectory(target)) {
      platform::IOResult();  // answered by the message
      ui::ShowError(ui::error::CannotCreateDirectory);
      return ShowKeyLine();
    }
    ShowKeyLine();
  }
  state::WorkDirectory = platform::CurrentDirectory();
  state::ListingOutdated = true;
}

// A mask names files of this directory only: the listing and the operations on it must
// speak of the same files.
void ChangeMask() {
  std::string mask;
  if (!Prompt("Dataiauswahl: ", FileMask, mask)) return;
  if (mask.find_first_of("\\/:") != std::string::npos) {
    ui::ShowError(ui::error::InvalidFileName);
    return ShowKeyLine();
  }
  FileMask = state::Cut(mask, kMaxTarget);
  state::ListingOutdated = true;
}

void CreateTextFile() {
  std::string name;
  if (!PromptName("Name der Textdatei: ", name)) return;
  state::CurrentFileName = name;
  if (state::CurrentFileName.empty()) return;
  if (HasWildcard(state::CurrentFileName)) {
    ui::ShowError(ui::error::InvalidFileName);
    return ShowKeyLine();
  }
  if (platform::IsSpecialFile(state::CurrentFileName)) {
    ui::ShowNotATextFile();
    return ShowKeyLine();
  }
  if (platform::FileExists(state::CurrentFileName)) {
    if (platform::IsReadOnlyFile(state::CurrentFileName)) {
      ui::ShowError(ui::error::CannotCreateFile);
      return ShowKeyLine();
    }
    if (!ui::ConfirmBox("Datei schon vorhanden! Überschreiben?"_cp)) return ShowKeyLine();
  }
  if (!platform::ReplaceFileContents(state::CurrentFileName, "")) {
    platform::IOResult();  // answered by the message
    ui::ShowError(ui::error::CannotCreateFile);
    return ShowKeyLine();
  }
  ShowKeyLine();
  state::ListingOutdated = true;
}

// Only J or a click on "Ja" deletes: Enter, which the box takes for yes, does not.
void DeleteSelected(Browser& b) {
  const ListingEntry* e = Selected(b);
  if (!e || e->Name == "..") return;
  bool confirmed = ui::ConfirmBox(e->Directory ? "Verzeichnis löschen?"_cp : "   Datei löschen?   "_cp) &&
                   ui::EventCode == key::J;
  ShowKeyLine();
  if (!confirmed) return;
  if (e->Directory ? !platform::RemoveDirectory(e->Path) : !platform::EraseFile(e->Path)) {
    platform::IOResult();  // answered by the message
    if (e->Directory)
      ui::ShowError(ui::error::CannotRemoveDirectory);
    else
      ShowNotice("Datei kann nicht gelöscht werden !"_cp);
    return ShowKeyLine();
  }
  DirectoryListing.erase(DirectoryListing.begin() + static_cast<long>(b.selected));
  b.Removed(DirectoryListing.size());
}

void PrintSelected(const Browser& b) {
  const ListingEntry* e = Selected(b);
  if (!e || e->Directory || e->Size == 0) return;
  ui::PrintJob job;
  if (!job.Start()) return ShowKeyLine();
  state::FailureFlag = false;
  platform::TextFile in;
  if (!platform::OpenTextRead(in, e->Path, kPrintBuffer)) {
    platform::IOResult();  // answered by the message
    ui::ShowError(ui::error::TextFileNotFound);
    job.Finish();
    return ShowKeyLine();
  }
  while (!platform::AtEndOfFile(in))
    if (!job.Print(platform::ReadLine(in, kLongestPrintedLine))) break;
  platform::CloseText(in);
  platform::IOResult();  // what could be read was printed
  job.Finish();
  ShowKeyLine();
}

}  // namespace filemanager
