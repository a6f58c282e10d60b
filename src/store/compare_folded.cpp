// The program's case-insensitive comparison of CP437 texts.
#include "store/folding.h"
#include "store/line_list.h"

namespace store {

// Walks both texts up to and including b's NUL (or `max` characters). A pair that differs
// only by case is passed over; since a NUL differs from every other byte after folding,
// the walk never runs past the end of a.
int CompareFoldedMax(const char* a, const char* b, size_t max) {
  for (size_t i = 0; i < max; ++i) {
    if (a[i] != b[i]) {
      int difference = FoldedByte(a[i]) - FoldedByte(b[i]);
      if (difference != 0) return difference;
    }
    if (b[i] == '\0') break;
  }
  return 0;
}

int CompareFolded(const char* a, const char* b) { return CompareFoldedMax(a, b, SIZE_MAX); }

}  // namespace store
