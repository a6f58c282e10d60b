#include "maintenance/entries/text_file_extension.h"

#include <string>
#include <vector>

#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "dictionary/own_entries.h"
#include "maintenance/entries/extension_options.h"
#include "maintenance/key_order.h"
#include "maintenance/entries/letter_list.h"
#include "maintenance/entries/pair_line.h"
#include "maintenance/user_text.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/dictionary_shown.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/file_select_dialog.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace maintenance {

using platform::literals::operator""_cp;

namespace {

// The letter file in memory is shown after the status text, from column 45 of row 24.
constexpr int kLetterColumn = 45, kStatusRow = 24;

void ShowRunStatus(const LetterList& list) {
  ui::ShowStatus("Wörterbuch wird erweitert ...    WB-Datei: "_cp);
  if (!list.Loaded()) return;
  ui::WriteAt(dictionary::LetterFilePrefix(), 4, kLetterColumn, kStatusRow, ui::kBarAttr);
  ui::WriteAt(std::string(1, list.Letter()), 1, kLetterColumn + 4, kStatusRow, ui::kBarAttr);
}

// The rejection of a line is on the status line; the user decides whether to go on.
bool GoOnAfterRejection(const LetterList& list) {
  platform::Tone(2000, 200);
  if (!ui::ConfirmBox("Eintrag ignorieren und fortsetzen ?")) return false;
  ShowRunStatus(list);
  return true;
}

bool GoOnAfterRejection(const std::string& rejection, const LetterList& list) {
  ui::ShowStatus(rejection);
  return GoOnAfterRejection(list);
}

// Esc typed since the last line; other keys are dropped.
bool EscWaiting() {
  bool esc = false;
  while (ui::KeyAvailable()) {
    ui::WaitEvent();
    esc |= ui::EventChar == platform::typed::Esc;
  }
  return esc;
}

enum class Step { Next, Stop };

// Puts one entry line into the letter list by the chosen mode; the keys it writes are
// added to `keys`.
Step Merge(LetterList& list, const std::string& line, const ExtensionOptions& options,
           std::vector<std::string>& keys) {
  std::string* stored = list.Find(KeyOfLine(line));
  if (options.existing != ExistingEntryMode::Skip || !stored) keys.emplace_back(KeyOfLine(line));
  if (stored) {
    if (options.existing == ExistingEntryMode::Replace) {
      list.Replace(stored, line);
    } else if (options.existing == ExistingEntryMode::Complete) {
      std::string completed, rejection;
      if (!CompleteEntryLine(*stored, line, completed, rejection))
        return GoOnAfterRejection(rejection, list) ? Step::Next : Step::Stop;
      list.Replace(stored, completed);
    }
    return Step::Next;
  }
  if (list.Insert(line)) return Step::Next;
  // Out of memory: what the list holds is written, and the user decides.
  ui::ShowError(ui::error::MemoryLimit);
  if (!SaveLetterList(list)) return Step::Stop;
  if (!ui::ConfirmBox("Erweiterung trotzdem fortsetzen ?")) return Step::Stop;
  ShowRunStatus(list);
  return Step::Next;
}

// The run over the lines; the letter list is saved on every way out.
void Extend(const std::vector<UserLine>& lines, const ExtensionOptions& options) {
  LetterList list;
  ShowRunStatus(list);
  bool stopped = false;
  std::vector<std::string> keys;
  for (size_t n = 0; n < lines.size() && !stopped; ++n) {
    if (n + 1 == lines.size() && lines[n].cp437.empty() && !lines[n].lacking) break;
    stopped = EscWaiting();
    if (stopped) break;
    // The dictionary holds CP437 only: a pair with another character is named with its
    // line, never stored changed.
    if (lines[n].lacking) {
      ui::ShowUnrepresentableStatus("Zeile " + std::to_string(n + 1) + ": ", lines[n].lacking);
      stopped = !GoOnAfterRejection(list);
      continue;
    }
    PairLine pair = ConvertPairLine(lines[n].cp437, options.separators, dictionary::IsInitialLetter);
    if (!pair.rejection.empty()) {
      stopped = !GoOnAfterRejection(pair.rejection, list);
      continue;
    }
    char letter = static_cast<char>(dictionary::FoldLetter(static_cast<uint8_t>(pair.line[0])));
    if (letter != list.Letter()) {
      if (list.Loaded() && !SaveLetterList(list)) return;
      if (!LoadLetterList(list, letter)) return;
      ShowRunStatus(list);
    }
    stopped = Merge(list, pair.line, options, keys) == Step::Stop;
  }
  bool saved = SaveLetterList(list);
  // The entries are the user's now; a record that cannot be written costs only the glossary.
  if (!dictionary::RecordOwnEntries(keys)) platform::IOResult();
  if (saved && !stopped) platform::Tone(800, 100);
}

}  // namespace

void ExtendFromTextFile() {
  state::CurrentFileName = "*.*";
  if (!ui::FileSelectDialog()) return;
  std::string bytes;
  if (!platform::ReadFileContents(state::CurrentFileName, bytes)) {
    platform::IOResult();  // the message says what went wrong
    ui::ShowError(ui::error::TextFileNotFound);
    return;
  }
  ExtensionOptions options;
  bool confirmed = AskExtensionOptions(options);
  if (confirmed) {
    std::vector<UserLine> lines = UserTextLines(bytes);
    std::string first = lines.empty() ? "" : lines[0].cp437;
    bool empty = lines.empty() ||
                 (lines.size() == 1 && !lines[0].lacking && (first.empty() || first[0] == ' '));
    // The run holds the dictionary's lock from its first letter to its last, so that no
    // other program writes a letter file between its loading and its saving; the index
    // is there before anything is written (message 13 otherwise).
    platform::DirectoryLock lock;
    if (empty)
      ui::ShowError(ui::error::TextFileEmpty);
    else if (!dictionary::LockDictionary(lock, state::Settings.DictionaryDirectory))
      translation::ShowDictionaryFault(
          {dictionary::DictionaryError::Busy, state::Settings.DictionaryDirectory});
    else if (translation::LoadIndexOrShowError())
      Extend(lines, options);
  }
  ui::FlushEvents();
}

}  // namespace maintenance
