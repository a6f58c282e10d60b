#include "dictionary/scan_index.h"

#include <algorithm>
#include <array>
#include <cstring>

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
void NoteKey(ScanIndex& index, uint64_t hash, uint32_t number) {
  size_t mask = index.table.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    ScanIndex::KeyLines& k = index.table[slot];
    if (k.first == ScanIndex::kFree) {
      k = {hash, number, number};
      return;
    }
    if (k.hash != hash) continue;
    if (k.first != ScanIndex::kAmbiguous && k.last + 1 == number)
      k.last = number;
    else
      k.first = ScanIndex::kAmbiguous;
    return;
  }
}

}  // namespace

uint64_t FoldedKeyHash(std::string_view key) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char c : key) hash = (hash ^ Folded(c)) * 1099511628211ull;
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
  TextLine line = ReadLineAt(file, 0);
  for (; !line.text.empty(); line = ReadLineAt(file, line.next)) {
    index.starts.push_back(static_cast<uint32_t>(line.start));
    index.lengths.push_back(static_cast<uint16_t>(line.text.size()));
  }
  index.entriesEnd = line.start;
  size_t slots = 16;
  while (slots < 2 * index.starts.size()) slots *= 2;
  index.table.resize(slots);

  index.ordered = true;
  std::array<uint8_t, kSortLength> previous{}, current{};
  size_t previousLength = 0;
  uint8_t initial = index.starts.empty() ? 0 : Folded(file[0]);
  for (size_t number = 0; number < index.starts.size(); ++number) {
    std::string_view text = file.substr(index.starts[number], index.lengths[number]);
    size_t length = SortKey(text, current);
    int order = std::memcmp(previous.data(), current.data(), std::min(previousLength, length));
    if (Folded(text[0]) != initial ||
        (number > 0 && (order < 0 || (order == 0 && previousLength < length))))
      index.ordered = false;
    previous = current;
    previousLength = length;
    bool hasStar;
    std::string_view key = LineKey(text, hasStar);
    if (!hasStar) continue;
    NoteKey(index, FoldedKeyHash(key), static_cast<uint32_t>(number));
    index.longestKey = std::max(index.longestKey, key.size());
  }
  return index;
}

}  // namespace dictionary
