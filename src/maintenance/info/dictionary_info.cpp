// The dictionary information window.
#include "maintenance/info/dictionary_info.h"

#include <cstdint>
#include <string>
#include <tuple>

#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/dictionary_shown.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/windows.h"

namespace maintenance {

using platform::literals::operator""_cp;
namespace key = platform::key;

namespace {

// The index keeps 16 bits of a letter's count; a letter file with more lines shows this
// many, and its lines are counted in the file instead.
constexpr size_t kSaturatedCount = 65535;

struct Figures {
  int64_t size = 0;
  platform::FileTime newest{0, 0, 0, 0, 0, 0};
  uint64_t entries = 0;
};

bool Later(const platform::FileTime& a, const platform::FileTime& b) {
  return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) >
         std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

// The lines of a letter file before its first empty line, as the index counts them.
uint64_t CountedLines(char letter) {
  std::string bytes;
  if (!platform::ReadFileContents(dictionary::LetterFilePath(letter), bytes)) {
    platform::IOResult();  // unreadable now: the saturated count stands
    return kSaturatedCount;
  }
  uint64_t lines = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == start) break;
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

// Adds up the letter files of the direction; false after message 2 or 13.
bool Measure(Figures& figures) {
  int letters = dictionary::InitialCount();
  for (int i = 0; i < letters; ++i) {
    char letter = dictionary::LetterTable[i];
    platform::SearchRecord record;
    if (platform::FindFirst(dictionary::LetterFilePath(letter), platform::attr::Archive, record) !=
        platform::io::Ok) {
      ui::ShowError(ui::error::DictionaryFileNotFound);
      return false;
    }
    figures.size += record.size;
    if (Later(record.time, figures.newest)) figures.newest = record.time;
    size_t count;
    if (dictionary::DictionaryFault fault = dictionary::LetterEntryCount(letter, count);
        fault.Failed()) {
      translation::ShowDictionaryFault(fault);
      return false;
    }
    figures.entries += count == kSaturatedCount ? CountedLines(letter) : count;
  }
  // The count of an empty letter file needs no index: a dictionary of empty files is
  // without one only when the index is missing, which the window must say.
  return translation::LoadIndexOrShowError();
}

std::string DateText(const platform::FileTime& t) {
  using std::to_string;
  return to_string(t.day) + "." + to_string(t.month) + "." + to_string(t.year) + "  " +
         to_string(t.hour) + ":" + to_string(t.minute) + " " + to_string(t.second);
}

void WaitForClose() {
  do {
    ui::WaitEvent();
    if (ui::MouseClicked && ui::MouseIn(16, 18, 7, 7)) ui::EventCode = key::Esc;
  } while (ui::EventCode != key::Esc && ui::EventCode != key::Enter);
}

}  // namespace

void ShowDictionaryInfo() {
  ui::OpenWindow(15, 8, 67, 19, "Wörterbuch-Informationen"_cp);
  std::string directory = state::Settings.DictionaryDirectory;
  if (!directory.empty() && directory.back() == '\\') directory.pop_back();
  crt::WriteLn();
  crt::WriteLn(state::GermanToEnglish() ? " Richtung: deutsch \x1A englisch"
                                        : " Richtung: englisch \x1A deutsch");
  crt::WriteLn(" Verzeichnis: " + directory);
  crt::WriteLn();
  Figures figures;
  if (Measure(figures)) {
    crt::WriteLn(" Größe: "_cp + std::to_string(figures.size));
    crt::WriteLn(" letzte Änderung: "_cp + DateText(figures.newest));
    crt::WriteLn();
    crt::Write(" Anzahl der Einträge: "_cp + std::to_string(figures.entries));
    WaitForClose();
  }
  ui::FlushEvents();
}

}  // namespace maintenance
