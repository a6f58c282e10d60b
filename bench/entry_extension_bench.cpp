// Growing the full dictionary built from trans-de-en, headless:
// - one entry written into the largest English letter file (lex.s), beside a plain
//   atomic replacement of the same file with its own bytes;
// - the extension from a text file with 100,000 new word pairs sorted by key, beside the
//   loading and saving of every letter file it touches (its lines per second are counted
//   without that share), with the number of letter files it wrote;
// - 2,000 and 20,000 pairs of one letter, sorted and shuffled, to show that the order of
//   the input does not make the run quadratic.
//
// The dictionary is taken from VAROMIK_DICTIONARY (a directory with the letter files of
// both directions) or built once with wb_files into the temporary directory.
#include <benchmark/benchmark.h>

#include "full_dictionary.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "maintenance/entries/entry_write.h"
#include "maintenance/entries/letter_list.h"
#include "maintenance/entries/text_file_extension.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "state/run_state.h"
#include "state/settings.h"

namespace {

namespace fs = std::filesystem;

fs::path WorkDirectory() { return bench::WorkDirectory("extension-bench"); }

fs::path Dictionary() { return bench::FullDictionary(WorkDirectory()); }

// A fresh program directory with a copy of the full dictionary in "wb", English→German.
fs::path FreshProgramDirectory() {
  fs::path program = bench::FreshProgramDirectory(WorkDirectory(), Dictionary());
  state::WorkDirectory = state::ProgramDirectory;
  state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
  platform::ChangeDirectory(state::ProgramDirectory);
  return program;
}

void BM_WriteOneEntry(benchmark::State& state) {
  FreshProgramDirectory();
  dictionary::LoadIndex();
  bool present = false;
  for (auto _ : state) {
    // Added, then deleted again: the file stays the size of lex.s.
    std::string line = present ? "" : "sun zebra*0s*Sonnenzebra";
    if (!maintenance::WriteEntry("sun zebra", line, -1)) state.SkipWithError("write failed");
    present = !present;
  }
}
BENCHMARK(BM_WriteOneEntry)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PlainAtomicReplacement(benchmark::State& state) {
  FreshProgramDirectory();
  std::string path = state::Settings.DictionaryDirectory + "lex.s", bytes;
  platform::ReadFileContents(path, bytes);
  for (auto _ : state)
    if (!platform::ReplaceFileContents(path, bytes)) state.SkipWithError("replace failed");
}
BENCHMARK(BM_PlainAtomicReplacement)->Unit(benchmark::kMillisecond)->Iterations(20);

// New English keys: each initial letter, then letters, so that none is in the dictionary.
std::vector<std::string> NewPairs(size_t count, const std::string& initials) {
  std::vector<std::string> pairs;
  std::mt19937 random(7);
  for (size_t i = 0; i < count; ++i) {
    std::string key(1, initials[i % initials.size()]);
    key += "qx";
    for (int j = 0; j < 6; ++j) key += static_cast<char>('a' + random() % 26);
    pairs.push_back(key + "*Neu" + std::to_string(i));
  }
  return pairs;
}

void WritePairs(const fs::path& program, std::vector<std::string> pairs, bool sorted) {
  if (sorted)
    std::sort(pairs.begin(), pairs.end());
  else
    std::shuffle(pairs.begin(), pairs.end(), std::mt19937(11));
  std::ofstream out(program / "paare.txt", std::ios::binary);
  for (const std::string& pair : pairs) out << pair << "\n";
}

// The file selection dialog (a name typed: N, Ctrl+Y, the name, Enter twice), then Enter
// in the options.
void ScriptExtension() {
  auto& devices = platform::headless::Devices();
  devices.QueueKey(platform::TypedKey('n'));
  devices.QueueKey(platform::TypedKey(25));
  for (char c : std::string("paare.txt")) devices.QueueKey(platform::TypedKey(static_cast<uint8_t>(c)));
}

int ChangedLetterFiles(const fs::path& program) {
  int changed = 0;
  for (const auto& e : fs::directory_iterator(Dictionary())) {
    std::string name = e.path().filename().string();
    if (name.rfind("lex.", 0) != 0 || name == "lex.idx") continue;
    std::ifstream a(e.path(), std::ios::binary), b(program / "wb" / name, std::ios::binary);
    std::string x((std::istreambuf_iterator<char>(a)), {}), y((std::istreambuf_iterator<char>(b)), {});
    changed += x != y;
  }
  return changed;
}

// Loading and saving (as changed) every English letter file the pairs touch.
double LoadAndSaveSeconds(const std::string& initials) {
  dictionary::LoadIndex();
  auto start = std::chrono::steady_clock::now();
  for (char letter : initials) {
    maintenance::LetterList list;
    maintenance::LoadLetterList(list, letter);
    list.Insert(std::string(1, letter) + "qqqqq*0w*x");
    maintenance::SaveLetterList(list);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The run over `count` new pairs; with `loadSaveShare` also the time of the loading and
// saving it does, and the rate of the rest.
void RunExtension(benchmark::State& state, size_t count, const std::string& initials, bool sorted,
                  bool loadSaveShare) {
  double total = 0, loadSave = 0;
  int changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::path program = FreshProgramDirectory();
    WritePairs(program, NewPairs(count, initials), sorted);
    ScriptExtension();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    maintenance::ExtendFromTextFile();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    changed = ChangedLetterFiles(program);
    if (loadSaveShare) {
      FreshProgramDirectory();
      loadSave += LoadAndSaveSeconds(initials);
    }
    state.ResumeTiming();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["letter files written"] = changed;
  if (!loadSaveShare) return;
  state.counters["load+save ms"] = loadSave / n * 1000;
  state.counters["lines/s without load+save"] = count / ((total - loadSave) / n);
}

void BM_Extend100000SortedPairs(benchmark::State& state) {
  RunExtension(state, 100000, "abcdefghijklmnopqrstuvwxyz", true, true);
}
BENCHMARK(BM_Extend100000SortedPairs)->Unit(benchmark::kMillisecond)->Iterations(3);

// Pairs of one letter (s, the largest file), in key order and shuffled.
void BM_ExtendOneLetter(benchmark::State& state) {
  RunExtension(state, static_cast<size_t>(state.range(0)), "s", state.range(1) == 1, false);
}
BENCHMARK(BM_ExtendOneLetter)
    ->ArgNames({"pairs", "sorted"})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Args({20000, 1})
    ->Args({20000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
