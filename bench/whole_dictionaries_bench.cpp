// The whole-dictionary commands on the full dictionary, headless: reversing the German→
// English direction, joining the two directions' copies, copying a dictionary (beside
// `cp -r` of the same directory), and, for the reversal's second phase, loading, revising
// and saving each reversed letter file alone.
//
// The dictionary is taken from VAROMIK_DICTIONARY (a directory with the letter files of
// both directions) or built once with wb_files into the temporary directory.
#include <benchmark/benchmark.h>

#include "full_dictionary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dictionary/letter_file_editing.h"
#include "maintenance/whole/dictionary_location.h"
#include "maintenance/whole/whole_dictionaries.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"

namespace {

namespace fs = std::filesystem;

fs::path WorkDirectory() { return bench::WorkDirectory("maintenance-bench"); }

fs::path Dictionary() { return bench::FullDictionary(WorkDirectory()); }

// A fresh program directory with a copy of the full dictionary in "wb".
fs::path FreshProgramDirectory() { return bench::FreshProgramDirectory(WorkDirectory(), Dictionary()); }

void Type(const std::string& text) {
  for (char c : text) platform::headless::Devices().QueueKey(platform::TypedKey(static_cast<uint8_t>(c)));
}

void BM_ReverseGermanToEnglish(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshProgramDirectory();
    state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
    state.ResumeTiming();
    maintenance::ReverseDictionary();
  }
  state.counters["source entries/s"] = benchmark::Counter(437963.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReverseGermanToEnglish)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the reversal's second phase does for each letter, done on the reversed letter
// files themselves: load, revise, save.
void BM_LoadReviseSaveEveryEnglishLetter(benchmark::State& state) {
  fs::path program = FreshProgramDirectory();
  state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
  maintenance::ReverseDictionary();
  maintenance::DictionaryLocation at{state::Settings.DictionaryDirectory,
                                     state::Direction::EnglishToGerman};
  for (auto _ : state) {
    for (char initial : maintenance::InitialsOf(at.direction)) {
      platform::TextFile in;
      platform::OpenTextRead(in, maintenance::LetterPath(at, initial), 1 << 16);
      store::SharedLineList.Clear();
      while (!platform::AtEndOfFile(in)) store::SharedLineList.Append(platform::ReadLine(in, 510));
      platform::CloseText(in);
      dictionary::ReviseDictionaryFile();
      maintenance::WriteLetterFile(maintenance::LetterPath(at, initial), maintenance::IndexPath(at));
      store::SharedLineList.Clear();
    }
  }
}
BENCHMARK(BM_LoadReviseSaveEveryEnglishLetter)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JoinBothDirectionsCopies(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    fs::path program = FreshProgramDirectory();
    // The English→German letter files renamed as a second German→English dictionary.
    fs::create_directories(program / "zwei");
    for (const auto& e : fs::directory_iterator(program / "wb")) {
      std::string name = e.path().filename().string();
      if (name.rfind("lex.", 0) == 0) fs::copy_file(e.path(), program / "zwei" / ("dic." + name.substr(4)));
    }
    for (const char* german : {"dic.ü", "dic.ä", "dic.ö"}) std::ofstream(program / "zwei" / german);
    state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
    platform::headless::Devices().QueueKey(platform::TypedKey('1'));
    Type("wb\r");
    platform::headless::Devices().QueueKey(platform::TypedKey('2'));
    Type("zwei\r");
    platform::headless::Devices().QueueKey(platform::TypedKey('z'));
    Type("neu\r");
    state.ResumeTiming();
    maintenance::JoinDictionaries();
  }
  state.counters["entries/s"] = benchmark::Counter((437963.0 + 440991.0) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JoinBothDirectionsCopies)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyDictionary(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FreshProgramDirectory();
    state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
    platform::headless::Devices().QueueKey(platform::TypedKey('z'));
    Type("kopie\r");
    state.ResumeTiming();
    maintenance::CopyDictionary();
  }
}
BENCHMARK(BM_CopyDictionary)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CpRecursive(benchmark::State& state) {
  fs::path program = FreshProgramDirectory();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(program / "kopie");
    state.ResumeTiming();
    std::string command = "cp -r '" + (program / "wb").string() + "' '" + (program / "kopie").string() + "'";
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
  }
}
BENCHMARK(BM_CpRecursive)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
