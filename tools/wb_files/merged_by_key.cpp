// The entry lines of a key merged into one, in the order of their ranks.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "dictionary/entry_merge.h"
#include "dictionary/letter_text.h"
#include "word_list.h"

namespace wb_files {

std::vector<std::string> MergedByKey(std::vector<Entry> entries) {
  struct Keyed {
    std::string folded;
    int rank;
    size_t order;
  };
  std::vector<Keyed> keys(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& line = entries[i].line;
    std::string folded = line.substr(0, line.find('*'));
    for (char& c : folded) c = static_cast<char>(dictionary::Folded(c));
    keys[i] = {std::move(folded), entries[i].rank, i};
  }
  std::sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
    return a.folded != b.folded ? a.folded < b.folded : a.order < b.order;
  });
  // A translation that many lines of the list give the key is an everyday one: within
  // the lines of a key, each gains points for the others that give its translation.
  std::unordered_map<std::string_view, int> support;
  for (size_t start = 0, end; start < keys.size(); start = end) {
    for (end = start + 1; end < keys.size() && keys[end].folded == keys[start].folded;) ++end;
    if (end - start == 1) continue;
    auto translation = [&](size_t i) {
      std::string_view line = entries[keys[i].order].line;
      line.remove_prefix(line.find('*', line.find('*') + 1) + 1);
      return line.substr(0, line.find('#'));
    };
    support.clear();
    for (size_t i = start; i < end; ++i) ++support[translation(i)];
    for (size_t i = start; i < end; ++i)
      keys[i].rank -= std::min(24, static_cast<int>(6 * std::log2(support[translation(i)])));
    std::stable_sort(keys.begin() + static_cast<std::ptrdiff_t>(start),
                     keys.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Keyed& a, const Keyed& b) { return a.rank < b.rank; });
  }
  std::vector<std::string> merged;
  merged.reserve(entries.size());
  const std::string* previousKey = nullptr;
  std::string joined;
  for (const Keyed& k : keys) {
    std::string& line = entries[k.order].line;
    if (!previousKey || *previousKey != k.folded)
      merged.push_back(std::move(line));
    else if (dictionary::MergeEntryLines(merged.back(), line, joined))
      merged.back() = std::move(joined);
    // Otherwise the translation does not fit: the key's translations end at 255
    // characters, and those left out rank lowest.
    previousKey = &k.folded;
  }
  return merged;
}

}  // namespace wb_files
