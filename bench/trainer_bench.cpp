// The vocabulary trainer's collecting, on the full dictionary: the words of a text of 10 MB
// and of 100 MB (beside `vdict --translate` on the same text, and the peak memory after
// each), and the idioms and irregular verbs beside a plain pass over the letter files;
// loading and saving a schedule of 100,000 of the dictionary's keys.
//
// The dictionary is taken from VAROMIK_DICTIONARY (a directory with the letter files of
// both directions) or built once with wb_files into the temporary directory.
#include <benchmark/benchmark.h>

#include "full_dictionary.h"
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dictionary/index.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "trainer/schedule.h"
#include "trainer/text_words.h"
#include "trainer/trainer.h"

namespace {

namespace fs = std::filesystem;

fs::path WorkDirectory() { return bench::WorkDirectory("trainer-bench"); }

fs::path Dictionary() { return bench::FullDictionary(WorkDirectory()); }

// The GPL repeated until the text has `megabytes` MB.
fs::path Text(size_t megabytes) {
  fs::path path = WorkDirectory() / ("text-" + std::to_string(megabytes) + ".txt");
  if (fs::exists(path)) return path;
  std::ifstream gpl("/usr/share/common-licenses/GPL-3", std::ios::binary);
  std::string one((std::istreambuf_iterator<char>(gpl)), {});
  std::ofstream out(path, std::ios::binary);
  for (size_t written = 0; written < megabytes << 20; written += one.size()) out << one;
  return path;
}

size_t Words(const fs::path& text) {
  std::ifstream in(text);
  size_t n = 0;
  for (std::string w; in >> w;) ++n;
  return n;
}

void Configure() {
  platform::headless::Devices().SetWhenEmpty(platform::headless::HeadlessDevices::WhenEmpty::PressEsc);
  state::Settings.DictionaryDirectory = platform::DosPathOf(Dictionary().string()) + "\\";
  state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
  state::Settings.InflectedForms = true;
  state::ProgramDirectory = platform::DosPathOf(WorkDirectory().string()) + "\\";
}

long PeakKilobytes() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_CollectTextWords(benchmark::State& state) {
  Configure();
  fs::path text = Text(static_cast<size_t>(state.range(0)));
  dictionary::LoadIndex();
  for (auto _ : state) {
    trainer::TextWords words;
    trainer::CollectTextWords(platform::DosPathOf(text.string()), words);
    benchmark::DoNotOptimize(words.entries.size());
  }
  state.counters["words/s"] = benchmark::Counter(
      static_cast<double>(Words(text) * state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak KB"] = static_cast<double>(PeakKilobytes());
}
BENCHMARK(BM_CollectTextWords)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_VdictTranslate(benchmark::State& state) {
  fs::path text = Text(static_cast<size_t>(state.range(0)));
  std::string command = "'" VDICT "' --dir '" + Dictionary().string() + "' --from en --inflect --translate '" +
                        text.string() + "' > /dev/null";
  for (auto _ : state) {
    int status = std::system(command.c_str());
    // 1 only says that some words were unknown.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) state.SkipWithError("vdict failed");
  }
  state.counters["words/s"] = benchmark::Counter(
      static_cast<double>(Words(text) * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VdictTranslate)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Modes 3 and 4 collect and then wait for the first question: Esc ends them there.
void BM_CollectIdioms(benchmark::State& state) {
  Configure();
  for (auto _ : state) trainer::TrainIdioms();
}
BENCHMARK(BM_CollectIdioms)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CollectIrregularVerbs(benchmark::State& state) {
  Configure();
  for (auto _ : state) trainer::TrainIrregularVerbs();
}
BENCHMARK(BM_CollectIrregularVerbs)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading every English→German letter file line by line, and nothing else.
void BM_PlainPassOverLetterFiles(benchmark::State& state) {
  Configure();
  for (auto _ : state) {
    size_t lines = 0;
    for (char c = 'a'; c <= 'z'; ++c) {
      platform::TextFile in;
      platform::OpenTextRead(in, state::Settings.DictionaryDirectory + "lex." + c, 1 << 16);
      while (!platform::AtEndOfFile(in)) lines += !platform::ReadLine(in, 510).empty();
      platform::CloseText(in);
    }
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_PlainPassOverLetterFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// A schedule of `words` keys, half of each direction, in boxes and on days spread out.
trainer::Schedule KeysOfTheDictionary(size_t words) {
  trainer::Schedule schedule;
  size_t n = 0;
  for (const char* prefix : {"lex.", "dic."}) {
    size_t half = n + words / 2;
    for (char c = 'a'; c <= 'z' && n < half; ++c) {
      platform::TextFile in;
      platform::OpenTextRead(in, state::Settings.DictionaryDirectory + prefix + c, 1 << 16);
      for (size_t i = 0; i < 5000 && n < half && !platform::AtEndOfFile(in); ++i) {
        std::string line = platform::ReadLine(in, 510);
        std::string key = line.substr(0, line.find('*'));
        if (key.empty()) continue;
        trainer::Verdict verdict = n % 3 == 0 ? trainer::Verdict::Wrong : trainer::Verdict::Right;
        for (size_t k = 0; k <= n % 5; ++k)
          schedule.Record(prefix[0] == 'l' ? 'e' : 'd', key, verdict, 20454 + static_cast<int64_t>(n % 90));
        ++n;
      }
      platform::CloseText(in);
    }
  }
  return schedule;
}

void BM_ScheduleLoad(benchmark::State& state) {
  Configure();
  trainer::Schedule schedule = KeysOfTheDictionary(static_cast<size_t>(state.range(0)));
  schedule.Save(trainer::SchedulePath());
  for (auto _ : state) {
    trainer::Schedule loaded;
    loaded.Load(trainer::SchedulePath());
    benchmark::DoNotOptimize(loaded.Size());
  }
  state.counters["words"] = static_cast<double>(schedule.Size());
}
BENCHMARK(BM_ScheduleLoad)->Arg(100000)->Unit(benchmark::kMillisecond);

// Saving writes the whole file, syncs it and renames it over the old one.
void BM_ScheduleSave(benchmark::State& state) {
  Configure();
  trainer::Schedule schedule = KeysOfTheDictionary(static_cast<size_t>(state.range(0)));
  for (auto _ : state) schedule.Save(trainer::SchedulePath());
  state.counters["words"] = static_cast<double>(schedule.Size());
}
BENCHMARK(BM_ScheduleSave)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
