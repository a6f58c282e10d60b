// dictionary/scan_index.h — inside the dictionary, its tools and tests: an index of a
// letter file's entry lines that lets the lookup's forward scan walk without searching for
// line ends and reach its end without walking there line by line (a scan through all the
// keys that begin with "the " passes thousands of lines).
//
// The jump stands in for the walk only in a letter file whose entries are in the file's
// descending order (the order of the revision: the first 80 characters, case folded,
// the first "*" lowest) and all begin with the same letter: then the lines a scan passes
// over form one stretch, the line where it stops is found by bisection over the lines,
// and the first fitting line is the first line of the stretch whose key is one of the
// word's fitting beginnings, found through a table of the keys.
//
// A file that is moreover plain (see `direct`) is searched without bisecting its bytes at
// all (direct_search.h): the table then also holds the beginnings of its keys that end
// before a non-letter ("house of" of "house of cards"), so that a word's beginnings are
// looked up only as long as some key goes on with them.
#pragma once

#ifndef VAROMIK_INTERNAL_DICTIONARY
#error "dictionary/scan_index.h is internal to the dictionary; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <string_view>
#include <vector>

#include "dictionary/letter_text.h"

namespace dictionary {

struct ScanIndex {
  LineEnds lineEnds = LineEnds::Any;  // CrOnly when the file holds no LF
  bool ordered = false;               // the entries are in descending order, of one initial
  std::vector<uint32_t> starts;   // where the entry lines (those before the first empty line) begin
  std::vector<uint16_t> lengths;  // their texts' lengths (at most 510)
  size_t entriesEnd = 0;          // where the first empty line begins, or the end of the file
  size_t longestKey = 0;          // characters of the longest key
  // Every line (none follows the entries) ends in a single CR or the end of the file, the
  // entries are ordered, and every key, of 1 to 80 characters after which a "*" follows,
  // holds no byte below 2: the order of the keys is then the order of the lines, and the
  // bisection's probes can be told from line numbers alone.
  bool direct = false;
  uint8_t initial = 0;  // the folded first character of the entries
  // In a direct file: each entry's key after its initial as FoldedHead gives it, so that
  // the lines can be searched by their keys mostly without reading them.
  std::vector<uint64_t> heads;

  // The entry lines whose folded key (up to the first "*") has one hash: a stretch of
  // lines in an ordered file, found through an open-addressed table. A key also tells
  // whether a longer key goes on from a beginning with that hash before a non-letter; such
  // a beginning that is no key itself has no lines.
  struct KeyLines {
    uint32_t first = kFree;  // a line, or one of the three values below
    uint32_t last = 0;
    bool continued = false;
  };
  static constexpr uint32_t kFree = UINT32_MAX;           // nothing has the hash
  static constexpr uint32_t kAmbiguous = UINT32_MAX - 1;  // two stretches share the hash
  static constexpr uint32_t kNoLines = UINT32_MAX - 2;    // only a beginning of longer keys
  // The table's slots, a power of two of them, each a KeyLines packed in eight bytes with
  // the upper bits of its hash (0 for a free slot): the table is read once for nearly
  // every word, and half its size keeps twice as much of it in the cache. Two hashes
  // whose slots and upper bits agree count as one; the lookups tell that from the lines.
  std::vector<uint64_t> table;
};

ScanIndex BuildScanIndex(std::string_view file);

// The first `limit` (at most 8) characters of `text` folded, as a big-endian number padded
// with zeros. Two such numbers that differ compare as the texts do, as long as no text
// holds a character that folds to 0.
inline uint64_t FoldedHead(std::string_view text, size_t limit = 8) {
  uint64_t head = 0;
  for (size_t i = 0; i < 8; ++i)
    head = head << 8 | (i < text.size() && i < limit ? Folded(text[i]) : 0);
  return head;
}

// Entry line `number`, as ReadLineAt reads it.
TextLine IndexedLine(const ScanIndex& index, std::string_view file, size_t number);

// The hash of a folded key, and the entry lines of the key with that hash (first kFree
// when there are none). The hash grows a character at a time: FoldedKeyHash(key + c) is
// ExtendedKeyHash(FoldedKeyHash(key), c).
constexpr uint64_t kEmptyKeyHash = 14695981039346656037ull;  // FNV-1a
inline uint64_t ExtendedKeyHash(uint64_t hash, uint8_t folded) {
  return (hash ^ folded) * 1099511628211ull;
}
uint64_t FoldedKeyHash(std::string_view key);
ScanIndex::KeyLines FindKeyLines(const ScanIndex& index, uint64_t hash);

}  // namespace dictionary
