// Reversing a dictionary: every translation of the current direction becomes a key of the
// other direction, with the source key as its translation.
#include <array>
#include <string>
#include <string_view>

#include "dictionary/entry.h"
#include "dictionary/letter_file_editing.h"
#include "dictionary/letters.h"
#include "maintenance/whole/dictionary_location.h"
#include "maintenance/whole/directory_dialog.h"
#include "maintenance/whole/reverse_lines.h"
#include "maintenance/whole/whole_dictionaries.h"
#include "maintenance/whole/work_progress.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/devices.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "translation/dictionary_shown.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace maintenance {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr size_t kReadBuffer = 1 << 16;
constexpr int kDoneTone = 1000, kDoneToneMs = 100, kDonePause = 1000;

// The reversed lines of each target initial, collected in private temporary files in the
// staging directory while the source is read, so that a stopped reversal leaves none
// behind that the next start does not throw away.
struct Collected {
  std::string initials;
  std::array<platform::TextFile, 29> files;
  std::array<std::string, 29> paths;

  ~Collected() {
    for (size_t i = 0; i < initials.size(); ++i) {
      if (files[i].mode != platform::FileMode::Closed) platform::CloseText(files[i]);
      if (!paths[i].empty()) platform::EraseFile(paths[i]);
    }
    platform::IOResult();  // a temporary that is gone already is no loss
  }
};

bool OpenCollected(Collected& c, const DictionaryLocation& target) {
  c.initials = InitialsOf(target.direction);
  for (size_t i = 0; i < c.initials.size(); ++i) {
    std::string stem = LetterFilePrefixOf(target.direction) + c.initials[i];
    if (!platform::CreateTemporaryText(c.files[i], target.directory, stem, c.paths[i],
                                       kReadBuffer)) {
      platform::IOResult();  // answered by the message
      ui::ShowError(ui::error::CannotCreateFile);
      return false;
    }
  }
  return true;
}

// A reversed line whose initial has no letter file in the target direction: the user
// may drop it and go on.
bool SkipLineWithoutLetterFile(const std::string& line, WorkProgress& progress) {
  ui::ShowError(ui::error::DictionaryFileNotFound);
  ui::ShowStatus("Eintrag lautet: " + line);
  if (!ui::ConfirmBox("Eintrag ignorieren und fortsetzen ?"_cp)) {
    ui::FlushEvents();
    return false;
  }
  progress.Show("Konvertiere WB-Dateien ...");
  return true;
}

// Reads every source letter file and appends its reversed lines to the collected file of
// their folded initial.
bool CollectReversedLines(const DictionaryLocation& source, Collected& c,
                          state::Direction targetDirection, WorkProgress& progress) {
  std::vector<std::string> reversed;
  progress.Show("Konvertiere WB-Dateien ...");
  for (char initial : InitialsOf(source.direction)) {
    std::string path = LetterPath(source, initial);
    crt::WriteLn(path);
    state::CurrentFileName = path;
    platform::TextFile in;
    if (!platform::OpenTextRead(in, path, kReadBuffer)) {
      platform::IOResult();  // answered by the message
      ui::ShowError(ui::error::DictionaryFileNotFound);
      return false;
    }
    while (!platform::AtEndOfFile(in)) {
      std::string line = platform::ReadLine(in, dictionary::kMaxLineLength);
      if (line.empty()) continue;
      ReverseEntryLine(line, reversed);
      for (const std::string& r : reversed) {
        size_t slot = c.initials.find(static_cast<char>(dictionary::FoldLetter(static_cast<uint8_t>(r[0]))));
        if (slot == std::string::npos || !IsInitialOf(static_cast<uint8_t>(r[0]), targetDirection)) {
          if (SkipLineWithoutLetterFile(r, progress)) continue;
          platform::CloseText(in);
          return false;
        }
        platform::WriteText(c.files[slot], r);
        platform::WriteText(c.files[slot], "\r");
      }
    }
    bool readFailed = platform::IOResult() != platform::io::Ok;
    platform::CloseText(in);
    if (readFailed) {
      ui::ShowError(ui::error::DictionaryFileNotFound);
      return false;
    }
    if (!progress.Step()) return false;
  }
  for (size_t i = 0; i < c.initials.size(); ++i) {
    if (!platform::CloseText(c.files[i])) {
      platform::IOResult();  // answered by the message
      ui::ShowError(ui::error::WriteFailed);
      return false;
    }
  }
  return true;
}

// Loads the collected lines of one initial into SharedLineList; when memory runs out the
// user may leave the rest out. False when the command ends.
bool LoadCollected(const std::string& path) {
  platform::TextFile in;
  if (!platform::OpenTextRead(in, path, kReadBuffer)) {
    platform::IOResult();  // answered by the message
    ui::ShowError(ui::error::DictionaryFileNotFound);
    return false;
  }
  SharedLineList.Clear();
  while (!platform::AtEndOfFile(in)) {
    std::string line = platform::ReadLine(in, dictionary::kMaxLineLength);
    if (line.empty()) continue;
    SharedLineList.Append(line);
    if (!state::FailureFlag) continue;
    ui::ShowError(ui::error::MemoryLimit);
    if (ui::ConfirmBox("Einen Teil der Wörter weglassen und fortfahren ?"_cp)) break;
    platform::CloseText(in);
    SharedLineList.Clear();
    ui::FlushEvents();
    return false;
  }
  bool readFailed = platform::IOResult() != platform::io::Ok;
  platform::CloseText(in);
  if (readFailed) {
    ui::ShowError(ui::error::DictionaryFileNotFound);
    SharedLineList.Clear();
    return false;
  }
  return true;
}

// Sorts and merges the lines of each target letter and writes its letter file into the
// staging directory; the log names the letter file it will replace.
bool WriteTargetLetters(const DictionaryLocation& target, const DictionaryLocation& staged,
                        const Collected& c, WorkProgress& progress) {
  for (size_t i = 0; i < c.initials.size(); ++i) {
    progress.Show("Lade Wörterbuchdatei ..."_cp);
    std::string path = LetterPath(target, c.initials[i]);
    crt::WriteLn(path);
    state::CurrentFileName = path;
    if (!LoadCollected(c.paths[i])) return false;
    translation::ReviseDictionaryFileWithStatus();
    bool written = WriteLetterFile(LetterPath(staged, c.initials[i]), IndexPath(staged));
    SharedLineList.Clear();
    if (!written || !progress.Step()) return false;
  }
  return true;
}

}  // namespace

void ReverseDictionary() {
  std::string sourceField = DictionaryDirectoryForDialog(), targetField = sourceField;
  std::string sourceDir, targetDir;
  ui::ShowStatus("ENTER: Umwandlung starten     ESC: Abbruch");
  if (!DirectoryDialog("Wörterbuch umdrehen"_cp, sourceField, targetField, sourceDir, targetDir))
    return;
  DictionaryLocation source{sourceDir, state::Settings.TranslationDirection};
  DictionaryLocation target{targetDir, OtherDirection(source.direction)};
  bool holdsEntries = false;
  for (char initial : InitialsOf(target.direction))
    holdsEntries = holdsEntries || platform::FileSize(LetterPath(target, initial)) > 0;
  platform::IOResult();  // missing letter files hold nothing
  if (holdsEntries && !ui::ConfirmBox("Vorhandenes Wörterbuch überschreiben ?"_cp)) {
    ui::FlushEvents();
    return;
  }
  ui::ShowStatus("Erstelle WB-Dateien ...");
  DictionaryRewrite rewrite;
  if (!rewrite.Begin(target)) return;
  Collected collected;
  if (!OpenCollected(collected, rewrite.Staged())) return;
  // Every source letter file is read, then every target letter file written.
  WorkProgress progress(InitialsOf(source.direction).size() + InitialsOf(target.direction).size());
  DirectoryDialogLayout layout = CopyOrReverseLayout("", sourceField, targetField);
  OpenLog(layout);
  if (!CollectReversedLines(source, collected, target.direction, progress)) return;
  OpenLog(layout);
  if (!WriteTargetLetters(target, rewrite.Staged(), collected, progress) || !rewrite.Commit())
    return;
  ui::ShowStatus("Wörterbuch-Umwandlung beendet."_cp);
  platform::Tone(kDoneTone, kDoneToneMs);
  platform::Delay(kDonePause);
  ui::FlushEvents();
}

}  // namespace maintenance
