#include "dictionary/scan_index.h"

#include <algorithm>

#include "dictionary/letters.h"

namespace dictionary {
namespace {

constexpr size_t kSortLength = 80;

// Whether `line` may follow `previous` in the descending order of a letter file: their
// first 80 characters compared folded, the first "*" below every other character, and a
// line that ends first being the smaller.
bool MayFollow(std::string_view previous, std::string_view line) {
  size_t length = std::min({previous.size(), line.size(), kSortLength});
  bool starSeen = false;  // in the part both lines share
  for (size_t i = 0; i < length; ++i) {
    char a = previous[i], b = line[i];
    if (a == b) {
      starSeen |= a == '*';
      continue;
    }
    uint8_t above = a == '*' && !starSeen ? 1 : Folded(a);
    uint8_t below = b == '*' && !starSeen ? 1 : Folded(b);
    if (above != below) return above > below;
  }
  return std::min(previous.size(), kSortLength) >= std::min(line.size(), kSortLength);
}

// The key table while it is built: a slot for every hash noted, in a table that doubles
// when more than three quarters of its slots are taken.
class TableBuilder {
 public:
  explicit TableBuilder(ScanIndex& index, size_t lines) : index_(index) {
    size_t slots = 16;
    while (slots < 2 * lines) slots *= 2;
    index_.table.assign(slots, {});
  }

  // Notes the entry line `number` under its key's hash. The lines of one key follow one
  // another; a hash met again after other keys is ambiguous.
  void NoteKey(uint64_t hash, uint32_t number) {
    ScanIndex::KeyLines& k = SlotOf(hash);
    if (k.first == ScanIndex::kNoLines) {
      k.first = number;
      k.last = number;
    } else if (k.first != ScanIndex::kAmbiguous && uint32_t{k.last} + 1 == number) {
      k.last = number;
    } else {
      k.first = ScanIndex::kAmbiguous;
    }
  }

  // Notes that a longer key goes on from a beginning with this hash.
  void NoteBeginning(uint64_t hash) { SlotOf(hash).continued = 1; }

 private:
  // The slot of `hash`, taken for it (without lines) when it is new.
  ScanIndex::KeyLines& SlotOf(uint64_t hash) {
    if (4 * (used_ + 1) > 3 * index_.table.size()) Grow();
    ScanIndex::KeyLines& k = Probe(index_.table, hash);
    if (k.first == ScanIndex::kFree) {
      ++used_;
      k.hash = hash;
      k.first = ScanIndex::kNoLines;
    }
    return k;
  }

  static ScanIndex::KeyLines& Probe(std::vector<ScanIndex::KeyLines>& table, uint64_t hash) {
    size_t mask = table.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask)
      if (table[slot].first == ScanIndex::kFree || table[slot].hash == hash) return table[slot];
  }

  void Grow() {
    std::vector<ScanIndex::KeyLines> larger(2 * index_.table.size());
    for (const ScanIndex::KeyLines& k : index_.table)
      if (k.first != ScanIndex::kFree) Probe(larger, k.hash) = k;
    index_.table = std::move(larger);
  }

  ScanIndex& index_;
  size_t used_ = 0;
};

// A key of a direct file: 1 to 80 characters (the part of a line the order looks at),
// none of them below 2, the lowest the line order gives a character (the first "*" counts
// as 1).
bool IsDirectKey(std::string_view key, bool hasStar) {
  if (!hasStar || key.empty() || key.size() > kSortLength) return false;
  for (char c : key)
    if (Folded(c) <= 1) return false;
  return true;
}

// Notes the beginnings of `key` that end before a non-letter, the first words of a
// longer key, and returns the hash of the whole key. Those it shares with the key before
// it, the previous line's, are noted already.
uint64_t NoteBeginnings(TableBuilder& table, std::string_view key, std::string_view previousKey) {
  size_t shared = 0;
  while (shared < key.size() && shared < previousKey.size() &&
         Folded(key[shared]) == Folded(previousKey[shared]))
    ++shared;
  uint64_t hash = kEmptyKeyHash;
  for (size_t i = 0; i < key.size(); ++i) {
    if (i >= shared && i > 0 && !IsLetter(static_cast<uint8_t>(key[i]))) table.NoteBeginning(hash);
    hash = ExtendedKeyHash(hash, Folded(key[i]));
  }
  return hash;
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

  // The order of the lines, whether the file is direct, and the key table.
  index.ordered = true;
  index.initial = index.starts.empty() ? 0 : Folded(file[0]);
  index.direct = !index.starts.empty() && index.lineEnds == LineEnds::CrOnly &&
                 index.entriesEnd == file.size();
  TableBuilder table(index, index.starts.size());
  if (index.direct) index.heads.reserve(index.starts.size());
  std::string_view previous, previousKey;
  for (size_t number = 0; number < index.starts.size(); ++number) {
    std::string_view text = file.substr(index.starts[number], index.lengths[number]);
    if (Folded(text[0]) != index.initial || (number > 0 && !MayFollow(previous, text)))
      index.ordered = false;
    previous = text;
    bool hasStar;
    std::string_view key = LineKey(text, hasStar);
    if (index.direct && !IsDirectKey(key, hasStar)) index.direct = false;
    if (index.direct) index.heads.push_back(FoldedHead(key.substr(1)));
    if (!hasStar) continue;
    table.NoteKey(NoteBeginnings(table, key, previousKey), static_cast<uint32_t>(number));
    previousKey = key;
    index.longestKey = std::max(index.longestKey, key.size());
  }
  index.direct = index.direct && index.ordered;
  if (!index.direct) index.heads = {};
  return index;
}

}  // namespace dictionary
