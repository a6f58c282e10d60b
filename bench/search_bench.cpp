// Searching the full dictionary: a text in the keys and translations of every letter file
// of the German→English direction (about 24 MB) beside grep -F over the same files, a
// whole word, a regular expression, and the nearest keys for misspelt words of either
// direction (the search over the keys alone, and a word for which only Hunspell has one).
//
// The dictionary is taken from VAROMIK_DICTIONARY (a directory with the letter files of
// both directions) or built once with wb_files into the temporary directory. Each search
// is run once before it is timed, so that the letter files are read and folded: the
// figures are those of a search in a running program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/dictionary_search.h"
#include "dictionary/letter_files.h"
#include "dictionary/suggestions.h"
#include "full_dictionary.h"
#include "platform/cp437.h"
#include "platform/headless/headless.h"
#include "state/settings.h"

namespace {

namespace fs = std::filesystem;

fs::path Dictionary() { return bench::FullDictionary(bench::WorkDirectory("search-bench")); }

bool UseDictionary(state::Direction direction) {
  fs::path dir = Dictionary();
  if (dir.empty()) return false;
  platform::headless::Devices().Reset();
  state::Settings.DictionaryDirectory = platform::DosPathOf(dir.string()) + "\\";
  state::Settings.TranslationDirection = direction;
  return true;
}

size_t Search(const std::string& utf8, dictionary::SearchKind kind, dictionary::SearchField field) {
  size_t hits = 0;
  std::string error;
  dictionary::SearchDictionary(
      {platform::Utf8ToCp437(utf8), kind, field}, [&](std::string_view) { return ++hits, true; },
      [] { return false; }, {}, error);
  return hits;
}

void RunSearch(benchmark::State& state, const std::string& text, dictionary::SearchKind kind,
               dictionary::SearchField field) {
  if (!UseDictionary(state::Direction::GermanToEnglish))
    return state.SkipWithError("no dictionary");
  Search(text, kind, field);
  for (auto _ : state) state.counters["hits"] = static_cast<double>(Search(text, kind, field));
}

void BM_TextInAllGermanLetters(benchmark::State& state) {
  RunSearch(state, "reliable", dictionary::SearchKind::Text, dictionary::SearchField::All);
}
BENCHMARK(BM_TextInAllGermanLetters)->Unit(benchmark::kMillisecond);

// A text found in many lines: each place found is checked against its line's fields.
void BM_FrequentTextInAllGermanLetters(benchmark::State& state) {
  RunSearch(state, "ung", dictionary::SearchKind::Text, dictionary::SearchField::All);
}
BENCHMARK(BM_FrequentTextInAllGermanLetters)->Unit(benchmark::kMillisecond);

// The reference: grep -F over the same letter files, a process of its own each time.
void BM_GrepFixedStringOverTheSameFiles(benchmark::State& state) {
  fs::path dir = Dictionary();
  if (dir.empty()) return state.SkipWithError("no dictionary");
  std::string command = "grep -F -a -c reliable '" + dir.string() + "'/dic.* > /dev/null";
  if (std::system(command.c_str()) != 0) return state.SkipWithError("grep failed");
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_GrepFixedStringOverTheSameFiles)->Unit(benchmark::kMillisecond);

void BM_WordInGermanTranslations(benchmark::State& state) {
  RunSearch(state, "reliable", dictionary::SearchKind::Word, dictionary::SearchField::Translations);
}
BENCHMARK(BM_WordInGermanTranslations)->Unit(benchmark::kMillisecond);

void BM_PatternInGermanKeys(benchmark::State& state) {
  RunSearch(state, "^ver.*ung$", dictionary::SearchKind::Pattern, dictionary::SearchField::Keys);
}
BENCHMARK(BM_PatternInGermanKeys)->Unit(benchmark::kMillisecond);

// Misspelt words, each looked up once an iteration: the time divided by the number of
// words is the figure.
void RunSuggestions(benchmark::State& state, state::Direction direction,
                    const std::vector<std::string>& words) {
  if (!UseDictionary(direction)) return state.SkipWithError("no dictionary");
  for (const std::string& word : words) dictionary::SuggestKeys(platform::Utf8ToCp437(word), {});
  size_t found = 0;
  for (auto _ : state)
    for (const std::string& word : words)
      found += dictionary::SuggestKeys(platform::Utf8ToCp437(word), {}).size();
  // items_per_second is words a second.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * words.size()));
  state.counters["suggestions"] =
      static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_SuggestionsGerman(benchmark::State& state) {
  RunSuggestions(state, state::Direction::GermanToEnglish,
                 {"Wörtebruch", "Strasse", "Haeuser", "Kinderbuchh", "Ubersetzung", "Schiffahrt",
                  "Rhytmus", "Standart", "Entgeld", "wiederspiegeln"});
}
BENCHMARK(BM_SuggestionsGerman)->Unit(benchmark::kMillisecond);

void BM_SuggestionsEnglish(benchmark::State& state) {
  RunSuggestions(state, state::Direction::EnglishToGerman,
                 {"recieve", "definately", "seperate", "houze", "acommodate", "occurence", "untill",
                  "wich", "beleive", "adress"});
}
BENCHMARK(BM_SuggestionsEnglish)->Unit(benchmark::kMillisecond);

// No key within two edits of these: Hunspell is asked.
void BM_SuggestionsFromHunspell(benchmark::State& state) {
  RunSuggestions(state, state::Direction::EnglishToGerman, {"kwestion", "nollege"});
}
BENCHMARK(BM_SuggestionsFromHunspell)->Unit(benchmark::kMillisecond);

}  // namespace
