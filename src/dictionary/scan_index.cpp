#include "dictionary/scan_index.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "dictionary/letters.h"

namespace dictionary {
namespace {

constexpr size_t kSortLength = 80;

// The sort key of a line: its first 80 characters folded, the first "*" as code 1.
size_t SortKey(std::string_view line, std::array<uint8_t, kSortLength>& key) {
  size_t length = std::min(line.size(), kSortLength);
  bool starSeen = false;
  for (size_t i = 0; i < length; ++i) {
    bool firstStar = line[i] == '*' && !starSeen;
    starSeen |= firstStar;
    key[i] = firstStar ? 1 : Folded(line[i]);
  }
  return length;
}

// Notes the entry line `number` under its key's hash. The lines of one key follow one
// another; a hash met again after other keys is ambiguous.
ScanIndex::KeyLines& SlotOf(ScanIndex& index, uint64_t hash) {
  size_t mask = index.table.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    ScanIndex::KeyLines& k = index.table[slot];
    if (k.first == ScanIndex::kFree) {
      k.hash = hash;
      k.first = ScanIndex::kNoLines;
      return k;
    }
    if (k.hash == hash) return k;
  }
}

void NoteKey(ScanIndex& index, uint64_t hash, uint32_t number) {
  ScanIndex::KeyLines& k = SlotOf(index, hash);
  if (k.first == ScanIndex::kNoLines) {
    k.first = number;
    k.last = number;
  } else if (k.first != ScanIndex::kAmbiguous && uint32_t{k.last} + 1 == number) {
    k.last = number;
  } else {
    k.first = ScanIndex::kAmbiguous;
  }
}

// A key of a direct file: 1 to 80 characters (the part of a line the order looks at),
// none of them below 2, the lowest the line order gives a character (the first "*" counts
// as 1).
bool IsDirectKey(std::string_view key, bool hasStar) {
  if (!hasStar || key.empty() || key.size() > kSortLength) return false;
  for (char c : key)
    if (Folded(c) <= 1) return false;
  return true;
}

// The beginnings of `key` that end before a non-letter: the first words of a longer key.
size_t NoteBeginnings(ScanIndex* index, std::string_view key) {
  size_t count = 0;
  uint64_t hash = ExtendedKeyHash(kEmptyKeyHash, Folded(key[0]));
  for (size_t i = 1; i < key.size(); ++i) {
    if (!IsLetter(static_cast<uint8_t>(key[i]))) {
      ++count;
      if (index) SlotOf(*index, hash).continued = 1;
    }
    hash = ExtendedKeyHash(hash, Folded(key[i]));
  }
  return count;
}

}  // namespace

uint64_t FoldedKeyHash(std::string_view key) {
  uint64_t hash = kEmptyKeyHash;
  for (char c : key) hash = ExtendedKeyHash(hash, Folded(c));
  return hash;
}

const ScanIndex::KeyLines* FindKeyLines(const ScanIndex& index, uint64_t hash) {
  if (index.table.empty()) return nullptr;
  size_t mask = index.table.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const ScanIndex::KeyLines& k = index.table[slot];
    if (k.first == ScanIndex::kFree) return nullptr;
    if (k.hash == hash) return &k;
  }
}

TextLine IndexedLine(const ScanIndex& index, std::string_view file, size_t number) {
  TextLine line;
  line.start = index.starts[number];
  line.text = file.substr(line.start, index.lengths[number]);
  line.next = number + 1 < index.starts.size() ? index.starts[number + 1] : index.entriesEnd;
  return line;
}

ScanIndex BuildScanIndex(std::string_view file) {
  ScanIndex index;
  if (file.size() >= UINT32_MAX) return index;  // positions do not fit: no entries indexed
  if (file.find('\n') == std::string_view::npos) index.lineEnds = LineEnds::CrOnly;
  TextLine line = ReadLineAt(file, 0, index.lineEnds);
  for (; !line.text.empty(); line = ReadLineAt(file, line.next, index.lineEnds)) {
    index.starts.push_back(static_cast<uint32_t>(line.start));
    index.lengths.push_back(static_cast<uint16_t>(line.text.size()));
  }
  index.entriesEnd = line.start;

  // The order of the lines, and whether the file is direct.
  index.ordered = true;
  index.initial = index.starts.empty() ? 0 : Folded(file[0]);
  index.direct = !index.starts.empty() && index.lineEnds == LineEnds::CrOnly &&
                 index.entriesEnd == file.size();
  size_t beginnings = 0;
  std::array<uint8_t, kSortLength> previous{}, current{};
  size_t previousLength = 0;
  for (size_t number = 0; number < index.starts.size(); ++number) {
    std::string_view text = file.substr(index.starts[number], index.lengths[number]);
    size_t length = SortKey(text, current);
    int order = std::memcmp(previous.data(), current.data(), std::min(previousLength, length));
    if (Folded(text[0]) != index.initial ||
        (number > 0 && (order < 0 || (order == 0 && previousLength < length))))
      index.ordered = false;
    previous = current;
    previousLength = length;
    bool hasStar;
    std::string_view key = LineKey(text, hasStar);
    if (index.direct && !IsDirectKey(key, hasStar)) index.direct = false;
    if (index.direct) beginnings += NoteBeginnings(nullptr, key);
  }
  index.direct = index.direct && index.ordered;

  size_t slots = 16;
  while (slots < 2 * (index.starts.size() + beginnings)) slots *= 2;
  index.table.resize(slots);
  for (size_t number = 0; number < index.starts.size(); ++number) {
    bool hasStar;
    std::string_view key = LineKey(IndexedLine(index, file, number).text, hasStar);
    if (!hasStar) continue;
    NoteKey(index, FoldedKeyHash(key), static_cast<uint32_t>(number));
    if (index.direct) NoteBeginnings(&index, key);
    index.longestKey = std::max(index.longestKey, key.size());
  }
  return index;
}

}  // namespace dictionary
