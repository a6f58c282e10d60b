// The line list at the sizes of large letter files and texts: appending, walking and
// clearing (with the string store on and off), sorting dictionary-like lines against
// std::sort of the same strings, and the store's real memory per byte stored.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/reset.h"
#include "store/line_list.h"
#include "store/xms_store.h"

namespace {

// Lines of 40 characters; a pool of distinct ones used in turn.
const std::vector<std::string>& FortyCharacterLines() {
  static const std::vector<std::string> lines = [] {
    std::mt19937 random(1);
    std::vector<std::string> made(4096);
    for (auto& line : made)
      for (int i = 0; i < 40; ++i) line += static_cast<char>('a' + random() % 26);
    return made;
  }();
  return lines;
}

// Dictionary lines in random order: a headword, a star and the rest of the entry.
const std::vector<std::string>& DictionaryLines(size_t count) {
  static std::vector<std::string> lines;
  if (lines.size() == count) return lines;
  std::mt19937 random(2);
  const std::string letters = std::string("abcdefghijklmnopqrstuvwxyz") + "\x84\x94\x81\xE1";
  lines.clear();
  for (size_t n = 0; n < count; ++n) {
    std::string line;
    size_t length = 3 + random() % 10;
    for (size_t i = 0; i < length; ++i) line += letters[random() % letters.size()];
    if (random() % 4 == 0) line[0] = static_cast<char>(line[0] & ~0x20);
    if (random() % 5 == 0) line += " of the " + std::string(1 + random() % 6, 'x');
    line += "*0s*Eintrag " + std::to_string(random() % 100000);
    lines.push_back(line);
  }
  return lines;
}

void StartList(store::LineList& list, bool store) {
  platform::ResetProgramState();
  list.Init();
  store::XmsInUse = store;
}

void AppendWalkClear(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  const bool store = state.range(1) != 0;
  const auto& pool = FortyCharacterLines();
  store::LineList list;
  StartList(list, store);
  double allocatedPerByte = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < count; ++i) list.Append(pool[i % pool.size()]);
    size_t characters = 0;
    for (list.GoFirst(); !list.AtEnd(); list.GoNext()) characters += list.CurrentText()[39] != 0;
    benchmark::DoNotOptimize(characters);
    if (store) allocatedPerByte = double(store::StoreBytesAllocated()) / double(count * 41);
    list.Clear();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
  if (store) state.counters["allocated_per_byte"] = allocatedPerByte;
  state.SetLabel(store ? "store" : "heap");
}
BENCHMARK(AppendWalkClear)->ArgsProduct({{100000, 1000000}, {1, 0}})->Unit(benchmark::kMillisecond);

void SortLines(benchmark::State& state) {
  const auto& lines = DictionaryLines(static_cast<size_t>(state.range(0)));
  const bool store = state.range(1) != 0;
  store::LineList list;
  StartList(list, store);
  for (auto _ : state) {
    state.PauseTiming();
    list.Clear();
    for (const auto& line : lines) list.Append(line);
    state.ResumeTiming();
    list.Sort();
  }
  list.Clear();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
  state.SetLabel(store ? "store" : "heap");
}
BENCHMARK(SortLines)->ArgsProduct({{200000}, {1, 0}})->Unit(benchmark::kMillisecond);

// The same strings sorted as std::strings by their bytes, for comparison.
void StdSortStrings(benchmark::State& state) {
  const auto& lines = DictionaryLines(static_cast<size_t>(state.range(0)));
  std::vector<std::string> copy;
  for (auto _ : state) {
    state.PauseTiming();
    copy = lines;
    state.ResumeTiming();
    std::sort(copy.begin(), copy.end());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
}
BENCHMARK(StdSortStrings)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
