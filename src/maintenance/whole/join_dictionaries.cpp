// Joining the dictionaries of the current direction of two directories into a third.
#include <string>

#include "dictionary/entry.h"
#include "dictionary/letter_file_editing.h"
#include "maintenance/whole/dictionary_location.h"
#include "maintenance/whole/directory_dialog.h"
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
constexpr int kEqualSourcesPause = 1500;
constexpr int kDoneTone = 1000, kDoneToneMs = 100, kDonePause = 1000;

enum class Reading { Complete, Partial, Stopped };

// Reads the two letter files alternately, a line from each in turn, into SharedLineList.
// When memory runs out the user may go on with the next letter (Partial) or stop.
Reading ReadAlternately(platform::TextFile& a, platform::TextFile& b) {
  SharedLineList.Clear();
  for (;;) {
    bool anyLeft = false;
    for (platform::TextFile* f : {&a, &b}) {
      if (platform::AtEndOfFile(*f)) continue;
      anyLeft = true;
      std::string line = platform::ReadLine(*f, dictionary::kMaxLineLength);
      if (line.empty()) continue;
      SharedLineList.Append(line);
      if (!state::FailureFlag) continue;
      ui::ShowError(ui::error::MemoryLimit);
      if (ui::ConfirmBox("Mit der nächsten WB-Datei fortfahren ?"_cp)) return Reading::Partial;
      ui::FlushEvents();
      return Reading::Stopped;
    }
    if (!anyLeft) return Reading::Complete;
  }
}

bool OpenSource(platform::TextFile& f, const std::string& path) {
  if (platform::OpenTextRead(f, path, kReadBuffer)) return true;
  platform::IOResult();  // answered by the message
  ui::ShowError(ui::error::DictionaryFileNotFound);
  return false;
}

// Joins the letter files of one initial into the staging directory; the log names the
// letter file it will replace. False when the command ends.
bool JoinLetter(const DictionaryLocation& first, const DictionaryLocation& second,
                const DictionaryLocation& target, const DictionaryLocation& staged, char initial,
                bool targetIsSource, WorkProgress& progress) {
  progress.Show("Verbinde WB-Dateien ...");
  std::string a = LetterPath(first, initial), b = LetterPath(second, initial);
  std::string to = LetterPath(target, initial);
  platform::TextFile fa, fb;
  if (!OpenSource(fa, a) || !OpenSource(fb, b)) return false;
  crt::WriteLn("   " + a + " + " + b);
  crt::WriteLn(" \x1A " + to);
  crt::WriteLn();
  Reading reading = ReadAlternately(fa, fb);
  bool readFailed = platform::IOResult() != platform::io::Ok;
  platform::CloseText(fa);
  platform::CloseText(fb);
  if (readFailed) {
    SharedLineList.Clear();
    ui::ShowError(ui::error::DictionaryFileNotFound);
    return false;
  }
  if (reading == Reading::Stopped) {
    SharedLineList.Clear();
    return false;
  }
  // A target that is one of the sources keeps its letter file when not all of it fitted
  // into memory: writing what was read would lose the rest. Nothing staged, the old
  // letter file and its index record stay.
  if (reading == Reading::Partial && targetIsSource) {
    SharedLineList.Clear();
    return true;
  }
  translation::ReviseDictionaryFileWithStatus();
  progress.Show("Speichere WB-Datei ...");
  bool written = WriteLetterFile(LetterPath(staged, initial), IndexPath(staged));
  SharedLineList.Clear();
  return written;
}

}  // namespace

void JoinDictionaries() {
  std::string firstField, secondField, targetField;
  ui::ShowStatus("ENTER: WB-Verbinden starten     ESC: Abbruch");
  DirectoryDialogLayout layout = JoinLayout(firstField, secondField, targetField);
  if (!RunDirectoryDialog(layout)) {
    ui::FlushEvents();
    return;
  }
  if (firstField == secondField) {
    ui::ShowStatus("Quellverzeichnisse müssen verschieden sein !"_cp);
    platform::Delay(kEqualSourcesPause);
    ui::FlushEvents();
    return;
  }
  ui::ShowStatus("Teste Verzeichnisse ...");
  state::Direction direction = state::Settings.TranslationDirection;
  DictionaryLocation first{AbsoluteDirectory(firstField), direction};
  DictionaryLocation second{AbsoluteDirectory(secondField), direction};
  DictionaryLocation target{AbsoluteDirectory(targetField), direction};
  if (!SourceDirectoryUsable(first.directory) || !SourceDirectoryUsable(second.directory) ||
      !TargetDirectoryUsable(target.directory))
    return;
  bool targetIsSource = platform::SameFile(target.directory, first.directory) ||
                        platform::SameFile(target.directory, second.directory);
  DictionaryRewrite rewrite;
  if (!rewrite.Begin(target)) return;
  SharedLineList.Clear();
  OpenLog(layout);
  std::string initials = InitialsOf(direction);
  WorkProgress progress(initials.size());
  for (char initial : initials)
    if (!JoinLetter(first, second, target, rewrite.Staged(), initial, targetIsSource, progress) ||
        !progress.Step())
      return;
  if (!rewrite.Commit()) return;
  ui::ShowStatus("WB-Verbinden beendet.");
  platform::Tone(kDoneTone, kDoneToneMs);
  platform::Delay(kDonePause);
  ui::FlushEvents();
}

}  // namespace maintenance
