// Whole text translations with the full dictionary, headless, mode "erste": an English
// and a German text of at least 500,000 words made of real sentences of the word list
// "trans-de-en", in paragraphs. Beside them, merely reading the same text line by line;
// the whole process of vdict (its start, the reading of the letter files and the output)
// translating the English text, paired with a full machine-translation pipeline on the
// same text as a reference (apertium eng-spa, when it is installed); vdict on an English
// text of 1.7 million words beside `wc -w` counting them; and vdict looking up every word
// of each text through its standard input. The English translation again with a memory of a
// million segments, and the reading of that memory's TMX file.
//
// The dictionary is taken from VAROMIK_DICTIONARY (a directory with the letter files of
// both directions) or built once with wb_files into the temporary directory.
#include <benchmark/benchmark.h>

#include "full_dictionary.h"
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "memory/tmx.h"
#include "memory/translation_memory.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "translation/batch_translation.h"
#include "translation/text_translation.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kWords = 500000;
constexpr const char* kWordList = "/usr/share/trans/de-en";

fs::path WorkDirectory() { return bench::WorkDirectory("translation-bench"); }

std::string Dictionary() { return bench::FullDictionary(WorkDirectory()).string(); }

size_t WordCount(const std::string& sentence) {
  std::istringstream in(sentence);
  size_t n = 0;
  for (std::string word; in >> word;) ++n;
  return n;
}

// The example sentences of one side of the word list (the parts between "|" that are
// sentences of five words or more), repeated in lines of some 70 characters until the
// text has `words` words, with an empty line after every twelfth line, where a sentence
// ends. Written as UTF-8, as a Linux user's text would be.
fs::path Text(bool english, size_t words = kWords) {
  fs::path path = WorkDirectory() /
                  ((english ? "english-" : "german-") + std::to_string(words) + "-paragraphs.txt");
  if (fs::exists(path)) return path;
  std::vector<std::string> sentences;
  std::ifstream list(kWordList);
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    size_t sides = line.find(" :: ");
    if (sides == std::string::npos) continue;
    std::string side = english ? line.substr(sides + 4) : line.substr(0, sides);
    std::istringstream parts(side);
    for (std::string part; std::getline(parts, part, '|');) {
      part.erase(0, part.find_first_not_of(' '));
      part.erase(part.find_last_not_of(' ') + 1);
      if (WordCount(part) >= 5 && (part.back() == '.' || part.back() == '?'))
        sentences.push_back(part);
    }
  }
  std::ofstream out(path, std::ios::binary);
  size_t written = 0, column = 0, lines = 0;
  for (size_t i = 0; written < words; i = (i + 1) % sentences.size()) {
    std::istringstream in(sentences[i]);
    for (std::string word; in >> word; ++written) {
      if (column > 0 && column + word.size() > 70) {
        out << "\r\n";
        column = 0;
        ++lines;
      }
      out << (column ? " " : "") << word;
      column += word.size() + 1;
    }
    if (lines >= 12 && written < words) {  // the paragraph ends with the sentence
      out << "\r\n\r\n";
      column = lines = 0;
    }
  }
  return path;
}

size_t WordsIn(const fs::path& path) {
  std::ifstream in(path);
  size_t n = 0;
  for (std::string word; in >> word;) ++n;
  return n;
}

// A translation memory of a million generated segments, and every tenth line of the
// English text among them, so that a tenth of the text comes from the memory.
const memory::TranslationMemory& MillionSegments() {
  static const memory::TranslationMemory held = [] {
    memory::TranslationMemory m;
    for (int i = 0; i < 1000000; ++i)
      m.Add(memory::Language::English,
            "Segment " + std::to_string(i) + " of the generated memory holds " +
                std::to_string(i % 977) + " words.",
            "Segment " + std::to_string(i) + " des erzeugten Speichers.", i);
    std::ifstream text(Text(true));
    size_t n = 0;
    for (std::string line; std::getline(text, line); ++n) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (n % 10 == 0) m.Add(memory::Language::English, line, "(aus dem Speicher)", 1);
    }
    return m;
  }();
  return held;
}

void Translate(benchmark::State& state, bool english, bool withMemory = false) {
  std::string dictionary = Dictionary();
  if (dictionary.empty()) return state.SkipWithError("no dictionary");
  fs::path text = Text(english);
  translation::BatchTranslation job;
  if (withMemory) job.memory = &MillionSegments();
  job.source = text.string();
  job.dictionaryDirectory = dictionary;
  job.direction =
      english ? ::state::Direction::EnglishToGerman : ::state::Direction::GermanToEnglish;
  size_t lines = 0;
  for (auto _ : state) {
    platform::ResetProgramState();
    translation::BatchResult result;
    if (!translation::TranslateQuietly(
            job,
            [&](std::string_view text) { lines += std::count(text.begin(), text.end(), '\n'); },
            result))
      return state.SkipWithError(result.error.c_str());
    state.counters["unknown"] = static_cast<double>(result.unknownWords.size());
    if (withMemory) state.counters["from memory"] = static_cast<double>(result.memoryMatches.exact);
  }
  state.counters["words"] = benchmark::Counter(static_cast<double>(WordsIn(text)),
                                               benchmark::Counter::kIsIterationInvariantRate);
  state.counters["lines"] = static_cast<double>(lines / state.iterations());
}

void TranslateEnglish(benchmark::State& state) { Translate(state, true); }
void TranslateGerman(benchmark::State& state) { Translate(state, false); }
void TranslateEnglishWithMemory(benchmark::State& state) {
  MillionSegments();  // made before the timing
  Translate(state, true, true);
}

// The million segments read from their TMX file.
void ReadMemoryTmx(benchmark::State& state) {
  std::string tmx = memory::WriteTmx(MillionSegments());
  for (auto _ : state) {
    memory::TranslationMemory m;
    memory::TmxFault fault;
    if (!memory::ReadTmx(tmx, m, fault)) return state.SkipWithError(fault.reason.c_str());
    state.counters["segments"] = static_cast<double>(m.Size());
  }
  state.counters["MB"] = static_cast<double>(tmx.size() >> 20);
}

// "Text übersetzen" of the English text on the headless screen, in mode "erste" with the
// inflected forms, beside the batch translation of the same text with the same settings:
// what the translation screen costs on top of the engine (drawing the source and the
// output, looking at the keyboard). The headless user ends the run with Enter.
void TranslateOnScreen(benchmark::State& state, bool onScreen) {
  std::string dictionary = Dictionary();
  if (dictionary.empty()) return state.SkipWithError("no dictionary");
  fs::path text = Text(true);
  fs::path program = bench::FreshProgramDirectory(WorkDirectory(), dictionary);
  for (auto _ : state) {
    platform::ResetProgramState();
    if (onScreen) {
      platform::headless::Devices().Reset();
      platform::headless::Devices().SetWhenEmpty(
          platform::headless::HeadlessDevices::WhenEmpty::PressEnter);
      state::ProgramDirectory = platform::DosPathOf(program.string()) + "\\";
      state::Settings.DictionaryDirectory = state::ProgramDirectory + "wb\\";
      state::Settings.SelectionMode = state::selection::First;
      state::Settings.InflectedForms = true;
      state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
      translation::TranslateText(platform::DosPathOf(text.string()), {});
    } else {
      translation::BatchTranslation job;
      job.source = text.string();
      job.dictionaryDirectory = dictionary;
      job.inflectedForms = true;
      translation::BatchResult result;
      if (!translation::TranslateQuietly(
              job, [](std::string_view) {}, result))
        return state.SkipWithError(result.error.c_str());
    }
  }
  state.counters["words"] = benchmark::Counter(static_cast<double>(WordsIn(text)),
                                               benchmark::Counter::kIsIterationInvariantRate);
}
void ScreenTranslateInflected(benchmark::State& state) { TranslateOnScreen(state, true); }
void BatchTranslateInflected(benchmark::State& state) { TranslateOnScreen(state, false); }

// Only reading the text, line by line, through the program's text files.
void ReadLines(benchmark::State& state) {
  fs::path text = Text(true);
  std::string dosPath = platform::DosPathOf(text.string());
  for (auto _ : state) {
    platform::TextFile file;
    platform::OpenTextRead(file, dosPath, 4096);
    size_t bytes = 0;
    while (!platform::AtEndOfFile(file)) bytes += platform::ReadLine(file, 255).size();
    platform::CloseText(file);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["words"] = benchmark::Counter(static_cast<double>(WordsIn(text)),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

// A shell command run once an iteration, its wall time measured; the rate is that of the
// text's words. `succeeded` judges its exit status; a failure skips the benchmark.
void TimeCommand(benchmark::State& state, const std::string& command, const fs::path& text,
                 bool (*succeeded)(int status), const char* failure) {
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (!succeeded(std::system(command.c_str()))) return state.SkipWithError(failure);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["words"] = benchmark::Counter(static_cast<double>(WordsIn(text)),
                                               benchmark::Counter::kIsIterationInvariantRate);
}

bool ExitedWithZero(int status) { return status == 0; }

// The reference: a whole machine-translation pipeline on the English text.
void ApertiumEnglishToSpanish(benchmark::State& state) {
  if (std::system("command -v apertium > /dev/null") != 0)
    return state.SkipWithError("apertium is not installed");
  fs::path text = Text(true);
  TimeCommand(state, "apertium eng-spa < '" + text.string() + "' > /dev/null", text, ExitedWithZero,
              "apertium failed");
}

// A whole vdict process on the text, started in the work directory (where no varomik.cfg
// sets the inflection), its wall time measured.
void Vdict(benchmark::State& state, const std::string& arguments, const fs::path& text) {
  std::string dictionary = Dictionary();
  if (dictionary.empty()) return state.SkipWithError("no dictionary");
  std::string command = "cd '" + WorkDirectory().string() + "' && '" VDICT "' --dir '" +
                        dictionary + "' " + arguments + " > /dev/null";
  // Exit code 1 only says that some words are unknown.
  TimeCommand(
      state, command, text,
      [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) <= 1; }, "vdict failed");
}

void VdictTranslateEnglish(benchmark::State& state) {
  fs::path text = Text(true);
  Vdict(state, "--from en --translate '" + text.string() + "'", text);
}

// 1.7 million words: vdict's whole process, and `wc -w` counting the words as the
// measure of merely reading them.
constexpr size_t kLongWords = 1700000;
void VdictTranslateLongEnglish(benchmark::State& state) {
  fs::path text = Text(true, kLongWords);
  Vdict(state, "--from en --translate '" + text.string() + "'", text);
}
void WordCountLongEnglish(benchmark::State& state) {
  fs::path text = Text(true, kLongWords);
  TimeCommand(state, "wc -w '" + text.string() + "' > /dev/null", text, ExitedWithZero,
              "wc failed");
}
void VdictLookUpEnglish(benchmark::State& state) {
  fs::path text = Text(true);
  Vdict(state, "--from en < '" + text.string() + "'", text);
}
void VdictLookUpGerman(benchmark::State& state) {
  fs::path text = Text(false);
  Vdict(state, "--from de < '" + text.string() + "'", text);
}
// The same with the inflected forms: endings, base forms and compounds.
void VdictLookUpEnglishInflected(benchmark::State& state) {
  fs::path text = Text(true);
  Vdict(state, "--from en --inflect < '" + text.string() + "'", text);
}
void VdictLookUpGermanInflected(benchmark::State& state) {
  fs::path text = Text(false);
  Vdict(state, "--from de --inflect < '" + text.string() + "'", text);
}

BENCHMARK(TranslateEnglish)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TranslateEnglishWithMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadMemoryTmx)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TranslateGerman)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ScreenTranslateInflected)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BatchTranslateInflected)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(VdictTranslateEnglish)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(VdictTranslateLongEnglish)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(WordCountLongEnglish)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(ApertiumEnglishToSpanish)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(VdictLookUpEnglish)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(VdictLookUpGerman)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(VdictLookUpEnglishInflected)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK(VdictLookUpGermanInflected)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

}  // namespace
