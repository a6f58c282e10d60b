// tools/wb_files/word_list.h — the Debian word list trans-de-en turned into entry lines of
// both directions.
//
// A line of the list reads "Deutsch :: English"; both sides hold the same number of
// sub-entries separated by " | ", each a list of synonyms separated by "; ". A synonym
// carries markers in braces ({m}, {adj}, {vt}, {+Dat.}, and on the English side the
// forms of an irregular verb, {went; gone}), labels in brackets ([ugs.], [Br.]),
// remarks in parentheses and search words in angle brackets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb_files {

// An entry line in CP437 and its rank among the lines of the same key, lowest first:
// how much its key stands for the sense of its line of the list, from the headword (the
// first synonym of the first sub-entry) over another synonym of the first sub-entry to
// the synonyms of a later sub-entry (an inflected form, a phrase, an example).
struct Entry {
  std::string line;
  int rank = 0;
};

struct EntryLines {
  std::vector<Entry> germanToEnglish;
  std::vector<Entry> englishToGerman;
};

// Adds the entries of one line of the list: one per synonym of every sub-entry, in each
// direction, with the synonyms of the other side as its translations.
void ConvertWordListLine(std::string_view line, EntryLines& out);

// The entry lines with one line per key, as far as the lines fit: the entries of a key
// are merged as the revision of a letter file merges them, but in the order of their
// ranks and of the list, so that the main sense of a word comes first.
std::vector<std::string> MergedByKey(std::vector<Entry> entries);

}  // namespace wb_files
