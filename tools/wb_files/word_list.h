// tools/wb_files/word_list.h — the Debian word list trans-de-en turned into entry lines of
// both directions.
//
// A line of the list reads "Deutsch :: English"; both sides hold the same number of
// sub-entries separated by " | ", each a list of synonyms separated by "; " (their
// notation: notation.h). Every synonym of a sub-entry is a key with the synonyms of the
// other side as its translations; the entries of a key are ordered by rank (ranking.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ranking.h"

namespace wb_files {

// An entry line in CP437 and its rank among the lines of the same key, lowest first.
struct Entry {
  std::string line;
  int rank = 0;
};

struct EntryLines {
  std::vector<Entry> germanToEnglish;
  std::vector<Entry> englishToGerman;
  // The translations the list labels with a subject area, "area*key*translation"
  // (dictionary/subject_areas.h), in each direction.
  std::vector<std::string> germanSubjects, englishSubjects;
};

// The most pairs of synonyms one line may make: each synonym of a sub-entry with each
// of the other side, and each of the main entry's with the later sub-entries, which the
// ranking compares. The largest line of trans-de-en makes fewer than 7,000; a crafted
// line with thousands of synonyms on each side would make millions, and take minutes
// and gigabytes.
constexpr size_t kMostPairsInALine = 100000;

// Adds the entries of one line of the list: one per synonym of every sub-entry and
// translation, in each direction. Without `counts` the commonness of the words is not
// known and plays no part in the ranks. False, adding nothing, for a line that would
// make more than kMostPairsInALine pairs.
bool ConvertWordListLine(std::string_view line, EntryLines& out,
                         const Commonness* counts = nullptr);

// The words of a whole list counted.
Commonness CountedWords(const std::vector<std::string>& lines);

// Every line of a list converted, with the commonness of the words as `counts` has it
// (those of another list: a small list merged with a large one takes the large one's).
// Returns the numbers (from 1) of the lines left out for making too many pairs. With
// `taken`, `out` is handed to it after every line, and it may take the entries away.
std::vector<size_t> ConvertWordList(const std::vector<std::string>& lines,
                                    const Commonness& counts, EntryLines& out,
                                    const std::function<void(EntryLines&)>& taken = {});

// The whole list: its words counted first, then every line converted.
std::vector<size_t> ConvertWordList(const std::vector<std::string>& lines, EntryLines& out);

// The entry lines with one line per key, as far as the translations fit: the entries of
// a key are merged as the revision of a letter file merges them, in the order of their
// ranks and of the list, so that the everyday sense comes first; a translation that
// does not fit into 255 characters any more is left out.
std::vector<std::string> MergedByKey(std::vector<Entry> entries);

}  // namespace wb_files
