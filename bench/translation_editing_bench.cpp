// Finishing a translation in the editor, headless:
// - leaving an edited translation of 100 MB, interrupted (its continuation record kept
//   behind the text), beside a plain save of the same text to a file of the user's;
// - F5 on a word with the full dictionary built from trans-de-en (the window opened and
//   left with Esc, the editor drawn again), beside what vdict does for the same word
//   (index, letter file, lookup) plus the window's drawing.
//
// The dictionary is taken from VAROMIK_DICTIONARY (a directory with the letter files of
// both directions) or built once with wb_files into the temporary directory.
#include <benchmark/benchmark.h>

#include "full_dictionary.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/lookup.h"
#include "editor/editor_save.h"
#include "editor/editor_state.h"
#include "editor/translation_commands.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/translation_file.h"
#include "store/line_list.h"

namespace {

namespace fs = std::filesystem;
using store::SharedLineList;

fs::path WorkDirectory() { return bench::WorkDirectory("editing-bench"); }

fs::path Dictionary() { return bench::FullDictionary(WorkDirectory()); }

void ProgramDirectory() {
  fs::path program = WorkDirectory() / "program";
  fs::create_directories(program);
  auto& devices = platform::headless::Devices();
  devices.Reset();
  devices.SetWhenEmpty(platform::headless::HeadlessDevices::WhenEmpty::PressEsc);
  state::ProgramDirectory = platform::DosPathOf(program.string()) + "\\";
  state::WorkDirectory = state::ProgramDirectory;
  state::Settings.DictionaryDirectory = platform::DosPathOf(Dictionary().string()) + "\\";
  state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
  platform::ChangeDirectory(state::ProgramDirectory);
}

const std::string kRecord =
    "\x1b" "41\r\nC:\\quelle.txt\r\nFALSE\r\nTRUE\r\n is red\r\nthe car is red\r\n\r\n\r\n \r\n"
    "8\r\n14\r\n \r\ncar\r\n\r\nis\r\nist\r\nred\r\nrot\r\n";

// 100 MB of translated text in the editor's list, and the same text with its record in
// "varomik.tmp".
void LoadLargeTranslation() {
  ProgramDirectory();
  const std::string line =
      "der [Haus/Gebäude] ist rot, und das [Auto/Wagen] des Vaters ist alt und neu.";
  SharedLineList.Clear();
  std::string file;
  size_t size = 0;
  while (size < 100'000'000) {
    SharedLineList.Append(line);
    size += line.size() + 2;
  }
  file.reserve(size + kRecord.size());
  for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext())
    file += std::string(SharedLineList.CurrentText()) + "\r\n";
  platform::ReplaceFileContents(state::TranslationFilePath(), file + kRecord);
  state::TranslationExists = state::TranslationResumable = true;
  state::EditingTranslation = true;
}

void BM_WriteBack100MB(benchmark::State& state) {
  LoadLargeTranslation();
  for (auto _ : state)
    if (!editor::WriteBackTranslation()) state.SkipWithError("write-back failed");
  state.counters["MB"] = 100;
}
BENCHMARK(BM_WriteBack100MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlainSave100MB(benchmark::State& state) {
  LoadLargeTranslation();
  std::string name = state::ProgramDirectory + "plain.txt";
  for (auto _ : state)
    if (!editor::SaveEditorText(name)) state.SkipWithError("save failed");
}
BENCHMARK(BM_PlainSave100MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void EditorOnWord() {
  ProgramDirectory();
  state::EditingTranslation = false;
  SharedLineList.Clear();
  SharedLineList.Append("The house is red and the car of the father is old.");
  SharedLineList.GoFirst();
  editor::Editor = editor::EditorState{};
  editor::Editor.WindowColumn = 6;  // on "house"
}

void BM_F5OnAWord(benchmark::State& state) {
  EditorOnWord();
  for (auto _ : state) {
    platform::headless::Devices().QueueKey(platform::kEscKey);
    editor::TranslateWordAtCursor();
  }
}
BENCHMARK(BM_F5OnAWord)->Unit(benchmark::kMicrosecond);

// What vdict does for the word, and the window drawn over the same entry.
void BM_LookupAndWindow(benchmark::State& state) {
  EditorOnWord();
  std::string text = "house is red and the car of the father is old.";
  for (auto _ : state) {
    if (!dictionary::LoadIndex() || dictionary::OpenLetterFile('h').Failed() ||
        !dictionary::LookupEntry(text))
      state.SkipWithError("lookup failed");
    platform::headless::Devices().QueueKey(platform::kEscKey);
    std::string chosen;
    editor::ChooseTranslation(chosen);
  }
}
BENCHMARK(BM_LookupAndWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
