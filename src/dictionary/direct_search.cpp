// The bisection over a direct letter file's bytes, computed from line numbers, and its
// forward scan, computed from the stretches of lines of the word's fitting beginnings.
#include "dictionary/direct_search.h"

#include <algorithm>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/letters.h"

namespace dictionary {
namespace {

// The lines that the key table gives for one of the word's fitting beginnings, d + 1
// characters. They are that key's lines unless another key has the same hash: Held tells.
struct Stretch {
  size_t d;
  size_t first, last;
};

// Those beginnings, shortest first; at most one for each length of the tail and the
// initial. Left uninitialised: a lookup fills only the few it finds.
struct FittingKeys {
  Stretch stretches[kMaxKeyLength + 1];
  size_t count = 0;
  const Stretch* Longest() const { return count ? &stretches[count - 1] : nullptr; }
};

std::string_view KeyOf(const ScanIndex& index, std::string_view file, size_t number) {
  bool hasStar;
  return LineKey(IndexedLine(index, file, number).text, hasStar);
}

// Whether line `number` has the key `key`, which holds no "*".
bool HasKey(const ScanIndex& index, std::string_view file, size_t number, std::string_view key) {
  std::string_view line = IndexedLine(index, file, number).text;
  return line.size() > key.size() && line[key.size()] == '*' &&
         CompareFoldedPrefix(line, key, key.size()) == 0;
}

// Whether the lines of the stretch are all lines of its beginning of the word: its first
// and its last line are (between them, in a direct file, lie only lines of the same key).
// Told only of a stretch the result depends on, whose lines are read then anyway.
bool Held(const Search& s, const ScanIndex& index, const Stretch& stretch) {
  std::string_view key = s.word.substr(0, stretch.d + 1);
  return HasKey(index, s.file, stretch.first, key) && HasKey(index, s.file, stretch.last, key);
}

// The word's fitting beginnings from n tail characters on that the key table has lines
// for. Past a word boundary a longer key can only be one that goes on from the beginning
// there, so the search stops at the first beginning no key goes on from. False when the
// table cannot tell: two stretches of lines share a hash.
bool FindFittingKeys(const Search& s, const ScanIndex& index, size_t n, FittingKeys& keys) {
  uint64_t hash = kEmptyKeyHash;
  for (size_t i = 0; i < n; ++i) hash = ExtendedKeyHash(hash, Folded(s.word[i]));
  for (size_t d = n; d <= s.tail.size() && d < index.longestKey; ++d) {
    if (s.word[d] == '*') break;                      // a key ends before its first "*"
    hash = ExtendedKeyHash(hash, Folded(s.word[d]));  // the word's first d + 1 characters
    if (!FittingLength(s, d)) continue;
    ScanIndex::KeyLines lines = FindKeyLines(index, hash);
    if (lines.first == ScanIndex::kAmbiguous) return false;
    if (lines.first != ScanIndex::kFree && lines.first != ScanIndex::kNoLines)
      keys.stretches[keys.count++] = {d, lines.first, lines.last};
    if (d >= s.k && !lines.continued) break;
  }
  return true;
}

// The line of the bisection's probe at byte `mid`: the first line that begins at or after
// it, or line 0 for mid 1 (the number of lines for the end of the file). `near` is a line
// the answer is likely close to: the search begins there, in steps that double, so that a
// close answer costs a few reads of neighbouring starts instead of a search of them all.
size_t ProbeLine(const ScanIndex& index, int64_t mid, size_t near = 0) {
  if (mid <= 1) return 0;
  const std::vector<uint32_t>& starts = index.starts;
  size_t lines = starts.size();
  // The answer is the first x in [0, lines] for which atOrAfter holds.
  auto atOrAfter = [&](size_t x) { return x == lines || int64_t{starts[x]} >= mid; };
  size_t lo = 0, hi = std::min(near, lines);
  if (atOrAfter(hi)) {
    for (size_t step = 1; hi > 0; step *= 2) {
      size_t probe = hi > step ? hi - step : 0;
      if (!atOrAfter(probe)) {
        lo = probe + 1;
        break;
      }
      hi = probe;
    }
  } else {
    lo = hi + 1;
    for (size_t step = 1;; step *= 2) {
      size_t probe = std::min(lines, lo - 1 + step);
      if (atOrAfter(probe)) {
        hi = probe;
        break;
      }
      lo = probe + 1;
    }
  }
  return static_cast<size_t>(
      std::lower_bound(starts.begin() + static_cast<std::ptrdiff_t>(lo),
                       starts.begin() + static_cast<std::ptrdiff_t>(hi), mid,
                       [](uint32_t start, int64_t byte) { return start < byte; }) -
      starts.begin());
}

// The bisection between the bytes lo < hi for a word whose key the lines from `equalFrom`
// to before `belowFrom` hold, with the lines before them above it and those after them
// below it: true when it ends on a line of the key, probed at byte `mid`; otherwise it ends
// at `lo`, whose probe line is the forward scan's start.
bool Bisection(const ScanIndex& index, int64_t& lo, int64_t hi, size_t equalFrom, size_t belowFrom,
               int64_t& mid) {
  // A probe at or before these bytes lies above the word, or on its key.
  auto startBefore = [&](size_t number) -> int64_t {
    return number > 0 ? int64_t{index.starts[number - 1]} : -1;
  };
  int64_t aboveUpTo = startBefore(equalFrom), equalUpTo = startBefore(belowFrom);
  for (;;) {
    mid = (lo + hi) >> 1;
    int64_t at = mid <= 1 ? 0 : mid;
    if (at <= aboveUpTo) {
      lo = mid;
      if (lo + kScanWindow >= hi) return false;
    } else if (at <= equalUpTo) {
      return true;
    } else {
      hi = mid;
      if (lo >= hi) return false;
    }
  }
}

// The first of the lines from `from` to before `to` for which `below` holds, or `to`;
// `below` holds for a line when it holds for the one before it.
template <typename Below>
size_t FirstBelow(size_t from, size_t to, Below below) {
  while (from < to) {
    size_t mid = from + (to - from) / 2;
    if (below(mid))
      to = mid;
    else
      from = mid + 1;
  }
  return from;
}

void Found(const Search& s, const ScanIndex& index, size_t number, size_t d, FoundEntry& result) {
  TextLine line = IndexedLine(index, s.file, number);
  result.found = true;
  result.line = line.text;
  result.inflected = d < s.k;
  result.keyLength = result.inflected ? s.k + 1 : d + 1;
  result.position = static_cast<int64_t>(line.start);
}

}  // namespace

bool FindDirectly(const Search& s, const ScanIndex& index, int64_t lo, int64_t hi,
                  FoundEntry& result) {
  size_t n = s.k - s.m;
  if (n >= kMaxKeyLength || Folded(s.word[0]) != index.initial) return false;
  FittingKeys keys;
  if (!FindFittingKeys(s, index, n, keys)) return false;
  size_t lines = index.starts.size();
  const Stretch* longest = keys.Longest();
  uint64_t tailHead = FoldedHead(s.tail);
  auto lineAbove = [&](size_t number) {
    if (index.heads[number] != tailHead) return tailHead < index.heads[number];
    return CompareFoldedText(s.tail, KeyOf(index, s.file, number).substr(1)) < 0;
  };

  // Where the bisection ends, which is where the forward scan starts.
  size_t start = 0;
  if (lo < hi) {
    int64_t mid;
    if (longest && longest->d == s.tail.size()) {
      // The whole tail is a key: the bisection may end on one of its lines.
      if (!Held(s, index, *longest)) return false;
      if (Bisection(index, lo, hi, longest->first, longest->last + 1, mid)) {
        Found(s, index, ProbeLine(index, mid, longest->first), longest->d, result);
        return true;
      }
      start = ProbeLine(index, lo, longest->first);
    } else if (start = ProbeLine(index, lo); start < lines && lineAbove(start)) {
      // The bisection ends above the word, so before every line that fits it.
      if (longest) {
        if (!Held(s, index, *longest)) return false;
        Found(s, index, longest->first, longest->d, result);
        return true;
      }
      size_t belowFrom = FirstBelow(start, lines, [&](size_t x) { return !lineAbove(x); });
      Bisection(index, lo, hi, belowFrom, belowFrom, mid);
      start = ProbeLine(index, lo, belowFrom);
    }
  }

  // The forward scan: the first fitting line from its start on, the longest key first.
  for (size_t i = keys.count; i-- > 0;) {
    const Stretch& key = keys.stretches[i];
    if (key.last >= start) {
      if (!Held(s, index, key)) return false;
      Found(s, index, std::max(key.first, start), key.d, result);
      return true;
    }
  }
  // Nothing fits: the scan stops at the first line whose first n tail characters sort below
  // the word's.
  size_t headLength = std::min<size_t>(n, 8);
  uint64_t mask = headLength ? ~uint64_t{0} << (64 - 8 * headLength) : 0;
  uint64_t prefixHead = tailHead & mask;
  size_t stop = FirstBelow(start, lines, [&](size_t x) {
    // The tail's first n characters are letters: where a key ends before them, its line's
    // "*" and the head's padding both lie below them.
    uint64_t head = index.heads[x] & mask;
    if (head != prefixHead) return head < prefixHead;
    return n > 8 &&
           CompareFoldedPrefix(IndexedLine(index, s.file, x).text.substr(1), s.tail, n) < 0;
  });
  result.found = false;
  result.position = stop < lines ? static_cast<int64_t>(index.starts[stop])
                                 : PositionOf(s.file, ReadLineAt(s.file, s.file.size()));
  return true;
}

}  // namespace dictionary
