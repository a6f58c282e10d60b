// The letter-file mode: selecting entries, merging them back, and the save around the
// editor's F2 and its question on leaving.
#include "editor/letter_file_mode.h"

#include <string_view>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/letter_file_editing.h"
#include "dictionary/lookup.h"
#include "editor/editor_modes.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "translation/dictionary_shown.h"
#include "ui/errors.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

size_t MergeComparisons = 0;

namespace {

struct LetterFileMode {
  std::string path;
  bool stamped = false;
  platform::FileStamp stamp;  // the file as it was loaded or last saved
  // The file has lines the list cannot hold whole: longer than 510 characters, or with a
  // NUL byte.
  bool damaged = false;
  std::vector<std::string> held;  // the entries outside the selection, in list order
  bool reversed = false;          // the list is in the file's order, ready to be written
  bool saving = false;            // PrepareSave let a save go ahead
  void (*selectEntries)() = nullptr;
};

LetterFileMode mode;

[[maybe_unused]] const bool registered = platform::RegisterStateReset([] {
  mode = LetterFileMode{};
  MergeComparisons = 0;
});

bool AnyMask() {
  return !dictionary::SearchMask.empty() || !dictionary::TypeMask.empty() ||
         !dictionary::AreaMask.empty();
}

bool Selected(const std::string& line) {
  dictionary::ParseEntryLine(line);
  return dictionary::MatchesSearchMask(dictionary::CurrentEntry.EntryKey) &&
         dictionary::MatchesTypeMask() && dictionary::MatchesAreaMask();
}

// The key of a line without its first character: what lies between it and the first "*".
const char* KeyTail(std::string_view line, std::string& buffer) {
  buffer.assign(line.substr(0, line.find('*')));
  return buffer.empty() ? buffer.c_str() : buffer.c_str() + 1;
}

bool SingleEmptyLine() {
  if (SharedLineList.Count() != 1) return false;
  SharedLineList.GoFirst();
  return SharedLineList.CurrentText()[0] == '\0';
}

// Lines that LoadLetterFile could not keep whole.
bool HasDamagedLines(const std::string& bytes) {
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    if (end - start > dictionary::kMaxLineLength || bytes.find('\0', start) < end) return true;
    start = end + 1;
  }
  return false;
}

bool ChangedOnDisk() {
  platform::FileStamp now;
  bool exists = platform::StampOfHostFile(platform::HostPath(mode.path), now);
  if (!mode.stamped) return exists;
  return !exists || !(now == mode.stamp);
}

void TakeStamp() {
  mode.stamped = platform::StampOfHostFile(platform::HostPath(mode.path), mode.stamp);
}

// The keys ascend as the lookup needs them to: compared case-insensitively, a key before
// the keys it begins; lines of equal keys in any order.
bool Ascending() {
  std::string previous, key;
  bool first = true;
  for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext()) {
    std::string_view line = SharedLineList.CurrentText();
    key.assign(line.substr(0, line.find('*')));
    if (!first && store::CompareFolded(previous.c_str(), key.c_str()) > 0) return false;
    previous.swap(key);
    first = false;
  }
  return true;
}

// Empty lines are no entries: written into a letter file, they would end it for the
// lookup and the index.
void DropEmptyLines() {
  SharedLineList.GoFirst();
  for (size_t n = SharedLineList.Count(); n > 0; --n) {
    bool last = SharedLineList.Index() == SharedLineList.Count();
    if (SharedLineList.CurrentText()[0] == '\0')
      SharedLineList.DeleteCurrent();
    else
      SharedLineList.GoNext();
    if (last) break;
  }
}

// The cursor on a line of the list, after the list got shorter.
void ClampCursor() {
  size_t count = SharedLineList.Count();
  if (CursorLine() > count) {
    if (Editor.TopLineOffset >= count) {
      Editor.TopLineOffset = count - 1;
      Editor.WindowRow = 1;
    } else {
      Editor.WindowRow = static_cast<int>(count - Editor.TopLineOffset);
    }
  }
  GoToCursorLine();
  ClampColumn();
}

void AtEntry() { FilterEntriesOut(); }

}  // namespace

bool CheckEntriesWithUser() {
  ui::ShowStatus("Überprüfe Einträge ..."_cp);
  auto askToDelete = [](const std::vector<std::string>& faults) {
    // The tone gives the user time to read each fault.
    for (const std::string& fault : faults) {
      ui::ShowStatus(fault);
      platform::Tone(2000, 200);
    }
    return ui::ConfirmBox("Eintrag löschen und fortsetzen ?"_cp);
  };
  return dictionary::CheckEntries(state::CurrentFileName, askToDelete);
}

namespace {

// Merges, checks and orders the whole file for writing. F2 saves only a list that passed
// the check; leaving saves also one that did not, but never with empty lines or unsorted.
bool PrepareSave(bool leaving) {
  mode.saving = false;
  if (!MergeEntriesBack()) return false;
  if (ChangedOnDisk() &&
      !ui::ConfirmBox("Datei wurde inzwischen geändert. Trotzdem speichern ?"_cp))
    return false;
  if (mode.damaged &&
      !ui::ConfirmBox(
          "Zeilen über 510 Zeichen oder mit NUL werden gekürzt. Trotzdem speichern ?"_cp))
    return false;
  bool checked = SharedLineList.IsEmpty() || CheckEntriesWithUser();
  if (!checked && !leaving) return false;
  DropEmptyLines();
  if (Editor.KeysChanged || !Ascending())
    translation::ReviseDictionaryFileWithStatus();
  else
    SharedLineList.Reverse();
  mode.reversed = true;
  mode.saving = true;
  state::TextModified = true;  // a successful write clears it
  return true;
}

void AfterSave() {
  bool saved = mode.saving && !state::TextModified;
  mode.saving = false;
  if (mode.reversed) {
    SharedLineList.Reverse();
    mode.reversed = false;
  }
  if (saved) {
    TakeStamp();
    mode.damaged = false;
  }
  if (mode.held.empty()) FilterEntriesOut();
  if (SharedLineList.IsEmpty()) SharedLineList.Append("");
  ClampCursor();
}

void SelectEntries() {
  if (mode.selectEntries != nullptr) mode.selectEntries();
  if (MergeEntriesBack()) FilterEntriesOut();
  ResetCursor();
  DrawEditorScreen();
}

void AtExit() { mode = LetterFileMode{}; }

}  // namespace

void UseLetterFileMode(const std::string& path, void (*selectEntries)()) {
  mode = LetterFileMode{};
  mode.path = path;
  mode.selectEntries = selectEntries;
  TakeStamp();
  std::string bytes;
  if (platform::ReadFileContents(path, bytes))
    mode.damaged = HasDamagedLines(bytes);
  else
    platform::IOResult();  // the loading that follows reports an unreadable file
  SetLetterFileModeHooks({AtEntry, PrepareSave, AfterSave, SelectEntries, AtExit});
}

// The list is built anew from the selected lines, so that the string store, which keeps
// the texts of deleted lines until the list is cleared, does not grow with every new
// selection. A selected line the store refuses waits with the others (message 5).
void FilterEntriesOut() {
  if (SharedLineList.IsEmpty()) SharedLineList.Append("");
  SharedLineList.GoFirst();
  if (!AnyMask()) return;
  ui::ShowStatus("Suche zugehörige Einträge ..."_cp);
  std::vector<std::string> lines;
  std::vector<bool> selected;
  lines.reserve(SharedLineList.Count());
  selected.reserve(SharedLineList.Count());
  for (; !SharedLineList.AtEnd(); SharedLineList.GoNext()) {
    lines.emplace_back(SharedLineList.CurrentText());
    selected.push_back(Selected(lines.back()));
  }
  SharedLineList.Clear();
  bool refused = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (selected[i] && !refused) {
      SharedLineList.Append(lines[i]);
      refused = state::FailureFlag;
    }
    if (!selected[i] || refused) mode.held.push_back(std::move(lines[i]));
  }
  if (refused) ui::ShowError(ui::error::MemoryLimit);
  if (SharedLineList.IsEmpty()) SharedLineList.Append("");
  SharedLineList.GoFirst();
}

bool MergeEntriesBack() {
  if (SingleEmptyLine()) SharedLineList.Clear();
  SharedLineList.GoFirst();
  if (mode.held.empty()) return true;
  ui::ShowStatus("Binde Einträge ein ..."_cp);

  std::string heldKey, listKey;
  size_t back = 0;
  for (; back < mode.held.size(); ++back) {
    const std::string& line = mode.held[back];
    const char* key = KeyTail(line, heldKey);
    while (!SharedLineList.AtEnd()) {
      ++MergeComparisons;
      if (store::CompareFolded(KeyTail(SharedLineList.CurrentText(), listKey), key) > 0) break;
      SharedLineList.GoNext();
    }
    if (SharedLineList.AtEnd())
      SharedLineList.Append(line);
    else
      SharedLineList.InsertBefore(line);
    if (state::FailureFlag) break;
    if (!SharedLineList.AtEnd()) SharedLineList.GoNext();
  }
  mode.held.erase(mode.held.begin(), mode.held.begin() + static_cast<std::ptrdiff_t>(back));
  SharedLineList.GoFirst();
  if (mode.held.empty()) return true;
  ui::ShowError(ui::error::MemoryLimit);
  return false;
}

size_t HeldEntryCount() { return mode.held.size(); }

}  // namespace editor
