// Sorting and reversing a line list. Both move only the nodes' text references and
// origins; the nodes and their links stay where they are.
#include <algorithm>
#include <cstring>
#include <vector>

#include "store/folding.h"
#include "store/line_list.h"
#include "store/line_node.h"

namespace store {
namespace {

constexpr size_t kKeyLength = 80;

// A line's sort key is its first 80 characters with the first "*" as code 1, so that a
// headword sorts before its longer continuations. It is kept folded: comparing folded
// keys byte by byte, a shorter key first, orders lines exactly as
// CompareFoldedMax(key a, key b, 80) does.
struct SortLine {
  uint32_t keyStart;  // in the key buffer
  uint8_t keyLength;
  TextReference text;
  uint32_t origin;
};

void AppendKey(const TextReference& text, std::vector<uint8_t>& keys, SortLine& line) {
  char raw[kKeyLength];
  raw[0] = '\0';
  ReadText(text, kKeyLength / 2, raw);
  line.text = text;
  line.keyStart = static_cast<uint32_t>(keys.size());
  bool starSeen = false;
  size_t length = 0;
  for (; length < kKeyLength && raw[length] != '\0'; ++length) {
    if (raw[length] == '*' && !starSeen) {
      starSeen = true;
      keys.push_back(1);
    } else {
      keys.push_back(FoldedByte(raw[length]));
    }
  }
  line.keyLength = static_cast<uint8_t>(length);
}

}  // namespace

// The lines are gathered once, with their keys, sorted as a whole and written back in
// order; lines with equal keys end up in no particular order.
void LineList::Sort() {
  GoFirst();
  if (count_ < 2) return;
  if (observer_ != nullptr) observer_->Rebuilt();
  std::vector<SortLine> lines(count_);
  std::vector<uint8_t> keys;
  keys.reserve(count_ * 16);
  size_t i = 0;
  for (LineNode* node = first_; node != nullptr; node = Next(node)) {
    lines[i].origin = node->origin;
    AppendKey(node->text, keys, lines[i++]);
  }
  const uint8_t* base = keys.data();
  std::sort(lines.begin(), lines.end(), [base](const SortLine& a, const SortLine& b) {
    int c = std::memcmp(base + a.keyStart, base + b.keyStart, std::min(a.keyLength, b.keyLength));
    return c != 0 ? c < 0 : a.keyLength < b.keyLength;
  });
  i = 0;
  for (LineNode* node = first_; node != nullptr; node = Next(node)) {
    node->text = lines[i].text;
    node->origin = lines[i++].origin;
  }
  GoFirst();
}

// Swaps from both ends towards the middle; the current node keeps its place and gets the
// text now at that place.
void LineList::Reverse() {
  LineNode* a = first_;
  LineNode* b = last_;
  for (size_t k = count_ / 2; k > 0; --k) {
    SwapTexts(a, b);
    a = Next(a);
    b = Previous(b);
  }
}

}  // namespace store
