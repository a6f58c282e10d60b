// The lookup on the full dictionary built from trans-de-en, for 100,000 words of real
// running text (the example sentences of the word list: 50,000 German words looked up
// German to English, 50,000 English words English to German, each with the rest of its
// sentence as the text translation looks it up), each with the opening of its letter
// file as the translation does it. For comparison, on the same words: the lookup without
// the opening (with and without the scan index), a bare open+read+close of a letter file,
// and the first 200 words looked up the way a grep-based front end does it.
//
// The dictionary is built into a temporary directory first, unless VAROMIK_BENCH_DICT
// names a directory that holds one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/find_entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "dictionary/scan_index.h"
#include "dictionary_build.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "word_list.h"

namespace {

constexpr const char* kWordList = "/usr/share/trans/de-en";
constexpr size_t kWordsPerLanguage = 50000;

struct Lookup {
  std::string text;  // CP437: the word and the rest of its sentence
  std::string word;  // UTF-8: the word alone, for grep
};

struct Setup {
  std::string hostDirectory;
  std::vector<Lookup> german, english;
  double buildSeconds = 0;
};

// The sentences of one side of the word list: sub-entries that end like a sentence, with
// the annotations in braces and brackets taken out.
void CollectSentences(std::string_view side, std::vector<std::string>& sentences) {
  size_t start = 0;
  while (start <= side.size()) {
    size_t bar = side.find(" | ", start);
    std::string_view part = side.substr(start, bar == std::string_view::npos ? bar : bar - start);
    std::string plain;
    int depth = 0;
    for (char c : part) {
      if (c == '{' || c == '[') ++depth;
      if (depth == 0) plain += c;
      if ((c == '}' || c == ']') && depth > 0) --depth;
    }
    while (!plain.empty() && plain.back() == ' ') plain.pop_back();
    if (plain.find(' ') != std::string::npos && !plain.empty() &&
        (plain.back() == '.' || plain.back() == '!' || plain.back() == '?'))
      sentences.push_back(platform::Utf8ToCp437(plain, 0));
    if (bar == std::string_view::npos) break;
    start = bar + 3;
  }
}

// Every word of the sentences, spread over the whole list, with the rest of its sentence.
std::vector<Lookup> WordsOf(const std::vector<std::string>& sentences) {
  size_t words = 0;
  for (const auto& s : sentences)
    for (size_t i = 0; i < s.size(); ++i)
      words += dictionary::IsLetter(s[i]) && (i == 0 || !dictionary::IsLetter(s[i - 1]));
  size_t stride = std::max<size_t>(1, words / kWordsPerLanguage);
  std::vector<Lookup> lookups;
  size_t n = 0;
  for (const auto& s : sentences) {
    for (size_t i = 0; i < s.size() && lookups.size() < kWordsPerLanguage; ++i) {
      if (!dictionary::IsLetter(s[i]) || (i > 0 && dictionary::IsLetter(s[i - 1]))) continue;
      if (n++ % stride != 0) continue;
      size_t end = i;
      while (end < s.size() && dictionary::IsLetter(s[end])) ++end;
      lookups.push_back({s.substr(i, 255), platform::Cp437ToUtf8(s.substr(i, end - i))});
    }
  }
  return lookups;
}

void UseDictionary(const std::string& hostDirectory, state::Direction direction) {
  state::Settings.DictionaryDirectory = platform::DosPathOf(hostDirectory) + "\\";
  state::Settings.TranslationDirection = direction;
  state::Settings.InflectedForms = false;
}

Setup& TheSetup() {
  static Setup setup = [] {
    Setup s;
    std::vector<std::string> germanSentences, englishSentences;
    std::ifstream in(kWordList);
    std::string line;
    while (std::getline(in, line)) {
      size_t middle = line.find(" :: ");
      if (line.empty() || line[0] == '#' || middle == std::string::npos) continue;
      CollectSentences(std::string_view(line).substr(0, middle), germanSentences);
      CollectSentences(std::string_view(line).substr(middle + 4), englishSentences);
    }
    s.german = WordsOf(germanSentences);
    s.english = WordsOf(englishSentences);

    const char* given = std::getenv("VAROMIK_BENCH_DICT");
    if (given && *given) {
      s.hostDirectory = std::filesystem::absolute(given).string();
      return s;
    }
    s.hostDirectory = (std::filesystem::temp_directory_path() / "varomik-bench-dict").string();
    std::filesystem::remove_all(s.hostDirectory);
    std::filesystem::create_directories(s.hostDirectory);
    auto started = std::chrono::steady_clock::now();
    wb_files::EntryLines lines;
    std::ifstream list(kWordList);
    while (std::getline(list, line)) wb_files::ConvertWordListLine(line, lines);
    UseDictionary(s.hostDirectory, state::Direction::GermanToEnglish);
    store::SharedLineList.Init();
    wb_files::DirectionReport report;
    std::string error;
    if (!wb_files::BuildDirection(state::Direction::GermanToEnglish,
                                  wb_files::MergedByKey(std::move(lines.germanToEnglish)), report,
                                  error) ||
        !wb_files::BuildDirection(state::Direction::EnglishToGerman,
                                  wb_files::MergedByKey(std::move(lines.englishToGerman)), report,
                                  error)) {
      std::fprintf(stderr, "building the dictionary failed: %s\n", error.c_str());
      std::exit(1);
    }
    s.buildSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return s;
  }();
  return setup;
}

// OpenLetterFile and LookupEntry for every word of one language, as the text
// translation does it.
size_t LookUpAll(const std::vector<Lookup>& lookups, state::Direction direction) {
  UseDictionary(TheSetup().hostDirectory, direction);
  if (!dictionary::LoadIndex()) std::exit(1);
  size_t found = 0;
  for (const Lookup& l : lookups) {
    if (!dictionary::IsInitialLetter(l.text[0]) || dictionary::OpenLetterFile(l.text[0]).Failed())
      continue;
    found += dictionary::LookupEntry(l.text);
  }
  return found;
}

void BM_LookupWithOpening(benchmark::State& state) {
  Setup& s = TheSetup();
  size_t found = 0;
  for (auto _ : state) {
    found = LookUpAll(s.german, state::Direction::GermanToEnglish) +
            LookUpAll(s.english, state::Direction::EnglishToGerman);
    benchmark::DoNotOptimize(found);
  }
  size_t words = s.german.size() + s.english.size();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * words));
  state.counters["words"] = static_cast<double>(words);
  state.counters["found"] = static_cast<double>(found);
  state.counters["build_s"] = s.buildSeconds;
}
BENCHMARK(BM_LookupWithOpening)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same search in letter files already in memory, without OpenLetterFile: with the
// scan index, as LookupEntry does it, and walking every line of the forward scan, as the
// algorithm is written.
void LookUpInMemory(benchmark::State& state, bool withScanIndex) {
  Setup& s = TheSetup();
  struct Loaded {
    std::string bytes[30];
    dictionary::ScanIndex scan[30];
    std::array<dictionary::IndexRow, dictionary::kIndexRecords> index;
  };
  static Loaded directions[2];
  const std::vector<Lookup>* lists[2] = {&s.german, &s.english};
  for (int d = 0; d < 2; ++d) {
    UseDictionary(s.hostDirectory,
                  d == 0 ? state::Direction::GermanToEnglish : state::Direction::EnglishToGerman);
    dictionary::LoadIndex();
    directions[d].index = dictionary::DictionaryIndex;
    for (int i = 1; i <= 29; ++i) {
      platform::ReadFileContents(dictionary::LetterFilePath(dictionary::LetterTable[i - 1]),
                                 directions[d].bytes[i]);
      directions[d].scan[i] = dictionary::BuildScanIndex(directions[d].bytes[i]);
    }
    platform::IOResult();
  }
  for (auto _ : state) {
    for (int d = 0; d < 2; ++d)
      for (const Lookup& l : *lists[d]) {
        int i = dictionary::LetterIndex(static_cast<uint8_t>(l.text[0]));
        if (i < 1 || i > 29) continue;
        benchmark::DoNotOptimize(
            dictionary::FindEntry(directions[d].bytes[i], &directions[d].index[i - 1], l.text,
                                  false, withScanIndex ? &directions[d].scan[i] : nullptr));
      }
  }
  state.SetItemsProcessed(
      static_cast<int64_t>(state.iterations() * (s.german.size() + s.english.size())));
}
void BM_LookupInMemory(benchmark::State& state) { LookUpInMemory(state, true); }
BENCHMARK(BM_LookupInMemory)->Unit(benchmark::kMillisecond)->MinTime(3);
void BM_LookupInMemoryWalking(benchmark::State& state) { LookUpInMemory(state, false); }
BENCHMARK(BM_LookupInMemoryWalking)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_BareOpenReadClose(benchmark::State& state) {
  std::string path = TheSetup().hostDirectory + "/dic.s";
  char buffer[4096];
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
    ::close(fd);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_BareOpenReadClose)->MinTime(1);

// grep -i -w -- WORD /usr/share/trans/de-en, one process a word, its output read from a pipe.
void BM_GrepFirst200(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) {
    for (size_t i = 0; i < 200 && i < s.german.size(); ++i) {
      std::string command = "grep -i -w -- '" + s.german[i].word + "' " + kWordList;
      FILE* pipe = popen(command.c_str(), "r");
      char buffer[65536];
      while (fread(buffer, 1, sizeof buffer, pipe) > 0) {
      }
      pclose(pipe);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 200));
}
BENCHMARK(BM_GrepFirst200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
