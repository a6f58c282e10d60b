/*
 * Compares keys byte by byte after folding, through one helper with a length limit: the file's
 * order stops at the maximum key length, while SameKey demands equal lengths and looks at every
 * byte.
 */
#include "maintenance/key_order.h"

#include <algorithm>

#include "dictionary/entry.h"
#include "store/folding.h"

namespace maintenance {
namespace {

int CompareFoldedUpTo(std::string_view a, std::string_view b, size_t limit) {
  size_t la = std::min(a.size(), limit), lb = std::min(b.size(), limit);
  for (size_t i = 0; i < std::min(la, lb); ++i) {
    int difference = store::FoldedByte(a[i]) - store::FoldedByte(b[i]);
    if (difference != 0) return difference;
  }
  return la == lb ? 0 : la < lb ? -1 : 1;
}

}  // namespace

int CompareKeys(std::string_view a, std::string_view b) {
  return CompareFoldedUpTo(a, b, dictionary::kMaxKeyLength);
}

std::string_view KeyOfLine(std::string_view line) { return line.substr(0, line.find('*')); }

// Keys that first differ at byte 81 give 0 in CompareKeys but are not the same here.
bool SameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareFoldedUpTo(a, b, a.size()) == 0;
}

}  // namespace maintenance
