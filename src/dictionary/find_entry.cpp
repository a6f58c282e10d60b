// The search for the longest key that begins a word: the index narrows the letter file to
// the run of lines that share the word's second letter, a bisection over byte positions
// comes close to the word, and a forward scan finds the first fitting line, which is the
// longest fitting key because the file is in descending order.
#include "dictionary/find_entry.h"

#include <algorithm>

#include "dictionary/direct_search.h"
#include "dictionary/letter_text.h"
#include "dictionary/letters.h"
#include "dictionary/search_rules.h"

namespace dictionary {
namespace {

// A forward scan longer than this many lines goes on through the scan index.
constexpr size_t kWalkBeforeIndex = 16;

// The probe line: the first line that begins at or after byte mid (the line read from byte
// 0 when mid is 1).
TextLine Probe(const Search& s, int64_t mid) {
  TextLine rest = ReadLineAt(s.file, static_cast<size_t>(mid - 1), s.lineEnds);
  return mid > 1 ? ReadLineAt(s.file, rest.next, s.lineEnds) : rest;
}

// Bisection between lo and hi; true on an exact match. `current` is the last probe line.
bool Bisect(const Search& s, int64_t lo, int64_t hi, TextLine& current) {
  for (;;) {
    int64_t mid = (lo + hi) >> 1;
    current = Probe(s, mid);
    bool hasStar;
    std::string_view key = LineKey(current.text, hasStar);
    // An empty probe key (an empty line, the end of the file) counts as lying below the
    // word, so that an empty probe is never taken for the one-letter word.
    int comparison = key.empty() ? 1 : CompareFoldedText(s.tail, key.substr(1));
    if (comparison == 0) {
      if (CanStandFor(s, key, hasStar)) return true;
      comparison = 1;
    }
    if (comparison < 0) {
      lo = mid;
      if (lo + kScanWindow >= hi) return false;
    } else {
      hi = mid;
      if (lo >= hi) return false;
    }
  }
}

// Where the word's search begins and ends. A word whose second character is no letter
// but sorts above Z (é, codes outside the letter table) belongs to none of the runs the
// index records, and one whose initial has no record neither: the whole file is searched.
void Bounds(const Search& s, const IndexRow* row, int64_t& lo, int64_t& hi) {
  auto second = s.word.size() >= 2 ? static_cast<uint8_t>(s.word[1]) : uint8_t{0};
  int j = LetterIndex(second);
  int64_t size = static_cast<int64_t>(s.file.size());
  lo = 1;
  hi = size;
  if (row == nullptr || (s.word.size() >= 2 && j == 0 && Folded(s.word[1]) > 'Z')) return;
  if (j == 0) j = 1;
  if ((*row)[j - 1] > 0) lo = (*row)[j - 1];
  for (int t = j - 1; t >= 1; --t) {
    if ((*row)[t - 1] != 0) {
      hi = (*row)[t - 1];
      break;
    }
  }
}

// The forward scan from entry line `from` on, jumping through the scan index (see
// scan_index.h): the lines the scan passes over are those whose first k − m tail
// characters do not sort below the word's, a stretch that ends at `stop`; in it the first
// line whose key is a fitting beginning of the word is the result. False when the index
// cannot answer.
bool IndexedScan(const Search& s, const ScanIndex& index, size_t from, TextLine& current, size_t& d,
                 bool& found) {
  size_t n = s.k - s.m;
  if (!index.ordered || n >= 80) return false;
  auto lineAt = [&](size_t number) { return IndexedLine(index, s.file, number); };
  size_t lo = from, hi = index.starts.size();  // the first line that stops the scan
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    if (CompareFoldedPrefix(lineAt(mid).text.substr(1), s.tail, n) < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  size_t stop = lo, best = stop;
  // A short stretch is walked; in a long one the word's fitting beginnings are looked up.
  for (size_t number = from; number < stop && stop - from <= kWalkBeforeIndex; ++number) {
    if (Fits(s, lineAt(number).text, d)) {
      best = number;
      break;
    }
  }
  std::string_view beginning = s.word.substr(0, s.tail.size() + 1);
  for (size_t length = n; length <= s.tail.size() && stop - from > kWalkBeforeIndex; ++length) {
    if (!FittingLength(s, length)) continue;
    std::string_view key = beginning.substr(0, length + 1);
    if (key.size() > index.longestKey) break;
    // Beyond 79 characters, equal keys lie together only when no key is longer than 80.
    if (key.size() >= 80 && index.longestKey > 80) return false;
    ScanIndex::KeyLines lines = FindKeyLines(index, FoldedKeyHash(key));
    if (lines.first == ScanIndex::kFree || lines.first == ScanIndex::kNoLines) continue;
    if (lines.first == ScanIndex::kAmbiguous) return false;
    size_t candidate = std::max<size_t>(lines.first, from);
    if (candidate > lines.last || candidate >= best) continue;
    bool hasStar;
    std::string_view lineKey = LineKey(lineAt(candidate).text, hasStar);
    if (!hasStar || CompareFoldedText(lineKey, key) != 0) return false;  // a hash collision
    best = candidate;
    d = length;
  }
  found = best < stop;
  current = best < index.starts.size() ? lineAt(best) : ReadLineAt(s.file, index.entriesEnd);
  return true;
}

constexpr size_t kNoEntry = SIZE_MAX;

// The number of the entry line that `line` is in the scan index, or kNoEntry.
size_t EntryNumber(const ScanIndex* index, const TextLine& line) {
  if (index == nullptr || line.text.empty()) return kNoEntry;
  auto found = std::lower_bound(index->starts.begin(), index->starts.end(), line.start);
  return found != index->starts.end() && *found == line.start
             ? static_cast<size_t>(found - index->starts.begin())
             : kNoEntry;
}

}  // namespace

FoundEntry FindEntry(std::string_view file, const IndexRow* row, std::string_view word,
                     bool inflectedForms, const ScanIndex* scanIndex) {
  FoundEntry result;
  result.position = PositionOf(file, ReadLineAt(file, file.size()));
  if (word.empty()) return result;
  Search s = SearchFor(file, word, inflectedForms);
  if (scanIndex) s.lineEnds = scanIndex->lineEnds;

  int64_t lo, hi;
  Bounds(s, row, lo, hi);
  if (scanIndex && scanIndex->direct && FindDirectly(s, *scanIndex, lo, hi, result)) return result;
  TextLine current;
  if (lo < hi && Bisect(s, lo, hi, current)) {
    bool hasStar;
    result.found = true;
    result.line = current.text;
    result.keyLength = LineKey(current.text, hasStar).size();
    result.position = PositionOf(file, current);
    return result;
  }
  if (lo >= hi) current = ReadLineAt(file, 0);
  size_t d = 0;
  size_t number = EntryNumber(scanIndex, current);
  for (size_t walked = 1; !current.text.empty(); ++walked) {
    if (Fits(s, current.text, d)) {
      result.found = true;
      break;
    }
    if (CompareFoldedPrefix(current.text.substr(1), s.tail, s.k - s.m) < 0) break;
    if (number == kNoEntry) {
      current = ReadLineAt(file, current.next);
    } else if (++number == scanIndex->starts.size()) {
      current = ReadLineAt(file, scanIndex->entriesEnd);
      number = kNoEntry;
    } else if (walked != kWalkBeforeIndex ||
               !IndexedScan(s, *scanIndex, number, current, d, result.found)) {
      current = IndexedLine(*scanIndex, file, number);
    } else {
      break;
    }
  }
  if (result.found) {
    result.line = current.text;
    result.inflected = d < s.k;
    result.keyLength = result.inflected ? s.k + 1 : d + 1;
  }
  result.position = PositionOf(file, current);
  return result;
}

}  // namespace dictionary
