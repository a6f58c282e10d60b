#include "dictionary/scan_index.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "dictionary/entry.h"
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

// A slot of the key table: bit 63 tells that it is taken, bit 62 that a longer key goes on
// from the hash, bits 40 to 61 hold the hash's upper 22 bits, bits 16 to 39 the first line,
// bits 0 to 15 the number of lines after it, or a mark for no lines or two stretches.
constexpr uint64_t kTaken = uint64_t{1} << 63;
constexpr uint64_t kContinued = uint64_t{1} << 62;
constexpr int kTagShift = 40;
constexpr uint64_t kTagBits = ((uint64_t{1} << 22) - 1) << kTagShift;
constexpr int kFirstShift = 16;
constexpr uint64_t kFirstBits = ((uint64_t{1} << 24) - 1) << kFirstShift;
constexpr uint64_t kSpanBits = 0xFFFF;
constexpr uint64_t kNoLinesSpan = 0xFFFF, kAmbiguousSpan = 0xFFFE;
// Line numbers that fit in a slot; a file with more lines gets no table.
constexpr size_t kMostTableLines = size_t{1} << 24;

uint64_t TagOf(uint64_t hash) { return kTaken | (hash >> 42) << kTagShift; }

bool HasTag(uint64_t slot, uint64_t tag) { return (slot & (kTaken | kTagBits)) == tag; }

// The table while it is built, with room for `entries` hashes at most at half its size.
class TableBuilder {
 public:
  TableBuilder(ScanIndex& index, size_t entries) : table_(index.table) {
    size_t slots = 16;
    while (slots < 2 * entries) slots *= 2;
    table_.assign(slots, 0);
  }

  // Notes the entry line `number` under its key's hash. The lines of one key follow one
  // another; a hash met again after other keys is ambiguous.
  void NoteKey(uint64_t hash, uint32_t number) {
    uint64_t& k = SlotOf(hash);
    uint64_t span = k & kSpanBits;
    uint64_t first = (k & kFirstBits) >> kFirstShift;
    if (span == kNoLinesSpan)
      k = (k & ~(kFirstBits | kSpanBits)) | uint64_t{number} << kFirstShift;
    else if (span < kAmbiguousSpan - 1 && first + span + 1 == number)
      k += 1;
    else
      k = (k & ~kSpanBits) | kAmbiguousSpan;
  }

  // Notes that a longer key goes on from a beginning with this hash.
  void NoteBeginning(uint64_t hash) { SlotOf(hash) |= kContinued; }

  // Asks the memory for the slot of `hash` before it is noted.
  void Prepare(uint64_t hash) const { __builtin_prefetch(&table_[hash & (table_.size() - 1)]); }

 private:
  // The slot of `hash`, taken for it (without lines) when it is new.
  uint64_t& SlotOf(uint64_t hash) {
    uint64_t tag = TagOf(hash);
    size_t mask = table_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      uint64_t& k = table_[slot];
      if (k == 0) k = tag | kNoLinesSpan;
      if (HasTag(k, tag)) return k;
    }
  }

  std::vector<uint64_t>& table_;
};

// A key of a direct file: 1 to 80 characters (the part of a line the order looks at),
// none of them below 2, the lowest the line order gives a character (the first "*" counts
// as 1); KeyHashes::Note tells the latter.
bool IsDirectKey(std::string_view key) { return !key.empty() && key.size() <= kSortLength; }

// The hashes of a line's key and of its beginnings that end before a non-letter (the
// first words of a longer key), gathered while the lines are read and noted in the table
// once their number is known. The hash of every beginning of the key before is kept, so
// that only the part of a key it does not share with the key before is hashed.
struct KeyHashes {
  std::vector<std::pair<uint64_t, uint32_t>> keys;  // the hash of each line's key
  std::vector<uint64_t> beginnings;
  std::array<uint64_t, kMaxLineLength + 1> previous{kEmptyKeyHash};  // of the key before
  std::string_view previousKey;

  // Notes the key of line `number`; false when the key holds a character below 2, which a
  // direct file has not, told only of the part not shared with the key before.
  bool Note(std::string_view key, uint32_t number) {
    size_t shared = 0;
    while (shared < key.size() && shared < previousKey.size() &&
           Folded(key[shared]) == Folded(previousKey[shared]))
      ++shared;
    bool direct = true;
    uint64_t hash = previous[shared];
    for (size_t i = shared; i < key.size(); ++i) {
      if (i > 0 && !IsLetter(static_cast<uint8_t>(key[i]))) beginnings.push_back(hash);
      uint8_t folded = Folded(key[i]);
      direct &= folded > 1;
      hash = ExtendedKeyHash(hash, folded);
      previous[i + 1] = hash;
    }
    keys.emplace_back(hash, number);
    previousKey = key;
    return direct;
  }
};

}  // namespace

uint64_t FoldedKeyHash(std::string_view key) {
  uint64_t hash = kEmptyKeyHash;
  for (char c : key) hash = ExtendedKeyHash(hash, Folded(c));
  return hash;
}

ScanIndex::KeyLines FindKeyLines(const ScanIndex& index, uint64_t hash) {
  ScanIndex::KeyLines lines;
  if (index.table.empty()) return lines;
  uint64_t tag = TagOf(hash);
  size_t mask = index.table.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    uint64_t k = index.table[slot];
    if (k == 0) return lines;
    if (!HasTag(k, tag)) continue;
    uint64_t span = k & kSpanBits;
    lines.first = span == kNoLinesSpan     ? ScanIndex::kNoLines
                  : span == kAmbiguousSpan ? ScanIndex::kAmbiguous
                                           : static_cast<uint32_t>((k & kFirstBits) >> kFirstShift);
    lines.last = span < kAmbiguousSpan ? lines.first + static_cast<uint32_t>(span) : lines.first;
    lines.continued = (k & kContinued) != 0;
    return lines;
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

  // The order of the lines, whether the file is direct, and the keys' hashes.
  index.ordered = index.starts.size() < kMostTableLines;
  index.initial = index.starts.empty() ? 0 : Folded(file[0]);
  index.direct = !index.starts.empty() && index.lineEnds == LineEnds::CrOnly &&
                 index.entriesEnd == file.size();
  if (!index.ordered) index.direct = false;
  if (index.direct) index.heads.reserve(index.starts.size());
  KeyHashes hashes;
  hashes.keys.reserve(index.starts.size());
  std::string_view previous;
  for (size_t number = 0; number < index.starts.size() && index.ordered; ++number) {
    std::string_view text = file.substr(index.starts[number], index.lengths[number]);
    if (Folded(text[0]) != index.initial || (number > 0 && !MayFollow(previous, text)))
      index.ordered = false;
    previous = text;
    bool hasStar;
    std::string_view key = LineKey(text, hasStar);
    if (!hasStar) {
      index.direct = false;
      continue;
    }
    bool directKey = hashes.Note(key, static_cast<uint32_t>(number));
    if (index.direct && !(directKey && IsDirectKey(key))) index.direct = false;
    if (index.direct) index.heads.push_back(FoldedHead(key.substr(1)));
    index.longestKey = std::max(index.longestKey, key.size());
  }

  // The key table, noted in the order of the lines; the slot of a key a few lines on is
  // asked for while one is noted, as the slots lie all over the table.
  if (index.ordered) {
    TableBuilder table(index, hashes.keys.size() + hashes.beginnings.size());
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < hashes.keys.size(); ++i) {
      if (i + kAhead < hashes.keys.size()) table.Prepare(hashes.keys[i + kAhead].first);
      table.NoteKey(hashes.keys[i].first, hashes.keys[i].second);
    }
    for (uint64_t hash : hashes.beginnings) table.NoteBeginning(hash);
  }
  index.direct = index.direct && index.ordered;
  if (!index.direct) index.heads = {};
  return index;
}

}  // namespace dictionary
