// The dictionary viewer and the editor's letter-file mode on the full dictionary, headless:
// loading its largest letter file (German "s") into the display list beside loading the
// same file for the editor, printing every letter of the German→English direction to a
// file printer, and a new selection (F9) in that letter file: its entries merged back and
// filtered out again.
//
// The dictionary is taken from VAROMIK_DICTIONARY (a directory with the letter files of
// both directions) or built once with wb_files into the temporary directory.
#include <benchmark/benchmark.h>

#include "full_dictionary.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dictionary/letter_file_editing.h"
#include "dictionary/letter_files.h"
#include "dictionary/lookup.h"
#include "editor/letter_file_mode.h"
#include "maintenance/viewer/view_letter.h"
#include "maintenance/viewer/viewer_state.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/terminal/printer.h"
#include "state/settings.h"
#include "store/line_list.h"

namespace {

namespace fs = std::filesystem;

fs::path WorkDirectory() { return bench::WorkDirectory("viewer-bench"); }

// The full dictionary, as the German→English direction.
bool UseDictionary() {
  fs::path dir = bench::FullDictionary(WorkDirectory());
  if (dir.empty()) return false;
  platform::headless::Devices().Reset();
  platform::headless::Devices().SetWhenEmpty(
      platform::headless::HeadlessDevices::WhenEmpty::PressEnter);
  state::Settings.DictionaryDirectory = platform::DosPathOf(dir.string()) + "\\";
  state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
  store::SharedLineList.Init();  // as the program does at start: texts in the string store
  return true;
}

void BM_LoadLetterFileGermanS(benchmark::State& state) {
  if (!UseDictionary()) return state.SkipWithError("no dictionary");
  for (auto _ : state) {
    if (dictionary::OpenLetterFile('s').Failed() || dictionary::LoadLetterFile().Failed())
      return state.SkipWithError("letter file s cannot be loaded");
    state.counters["lines"] = static_cast<double>(store::SharedLineList.Count());
    store::SharedLineList.Clear();
  }
}
BENCHMARK(BM_LoadLetterFileGermanS)->Unit(benchmark::kMillisecond);

void BM_LoadViewLetterGermanS(benchmark::State& state) {
  if (!UseDictionary()) return state.SkipWithError("no dictionary");
  for (auto _ : state) {
    size_t entries = 0;
    maintenance::LoadViewLetter('s', entries);
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["display lines"] = static_cast<double>(store::SharedLineList.Count());
    store::SharedLineList.Clear();
  }
}
BENCHMARK(BM_LoadViewLetterGermanS)->Unit(benchmark::kMillisecond);

// F9 in the letter file of s, the verbs selected: every entry back into the list, then the
// verbs alone. The comparisons of the merge are counted per entry of the file.
void BM_SelectEntriesInGermanS(benchmark::State& state) {
  if (!UseDictionary()) return state.SkipWithError("no dictionary");
  if (dictionary::OpenLetterFile('s').Failed())
    return state.SkipWithError("letter file s cannot be opened");
  editor::UseLetterFileMode(dictionary::LetterFilePath('s'), nullptr);
  if (dictionary::LoadLetterFile().Failed())
    return state.SkipWithError("letter file s cannot be loaded");
  size_t lines = store::SharedLineList.Count();
  dictionary::TypeMask = "v";
  editor::FilterEntriesOut();
  editor::MergeComparisons = 0;
  for (auto _ : state) {
    editor::MergeEntriesBack();
    editor::FilterEntriesOut();
  }
  state.counters["selected"] = static_cast<double>(store::SharedLineList.Count());
  state.counters["comparisons per line"] = static_cast<double>(editor::MergeComparisons) /
                                           static_cast<double>(lines * state.iterations());
  dictionary::TypeMask.clear();
  store::SharedLineList.Clear();
}
BENCHMARK(BM_SelectEntriesInGermanS)->Unit(benchmark::kMillisecond);

// F8 with no mask: all 29 letters, each loaded and printed, to a file.
void BM_PrintEveryGermanLetter(benchmark::State& state) {
  if (!UseDictionary()) return state.SkipWithError("no dictionary");
  fs::create_directories(WorkDirectory());
  fs::path out = WorkDirectory() / "printer.prn";
  platform::terminal::PrinterPort printer(out.string(), "");
  platform::InstallDevices({.printer = &printer});
  uintmax_t printed = 0;
  for (auto _ : state) {
    fs::remove(out);
    maintenance::ViewerState viewer;
    viewer.letter = 'a';
    maintenance::PrintEntries(viewer);  // its question is answered by the headless Enter
    printed += fs::file_size(out);
  }
  state.counters["MB/s"] =
      benchmark::Counter(static_cast<double>(printed) / 1e6, benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(printed / state.iterations());
  platform::InstallDevices({.printer = &platform::headless::Devices()});
  fs::remove(out);
}
BENCHMARK(BM_PrintEveryGermanLetter)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
