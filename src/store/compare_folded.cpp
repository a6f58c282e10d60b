// The program's case-insensitive comparison of CP437 texts.
#include <cstdint>

#include "store/line_list.h"

namespace store {
namespace {

// a–z to A–Z and ä, ö, ü to Ä, Ö, Ü; every other byte keeps its value, so the umlauts
// (0x8E, 0x99, 0x9A) sort after Z and ß (0xE1) after them.
int Fold(char c) {
  auto byte = static_cast<uint8_t>(c);
  if (byte >= 'a' && byte <= 'z') return byte - ('a' - 'A');
  switch (byte) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x81: return 0x9A;  // ü
    default: return byte;
  }
}

}  // namespace

// Walks both texts up to and including b's NUL (or `max` characters). A pair that differs
// only by case is passed over; since a NUL differs from every other byte after folding,
// the walk never runs past the end of a.
int CompareFoldedMax(const char* a, const char* b, size_t max) {
  for (size_t i = 0; i < max; ++i) {
    if (a[i] != b[i]) {
      int difference = Fold(a[i]) - Fold(b[i]);
      if (difference != 0) return difference;
    }
    if (b[i] == '\0') break;
  }
  return 0;
}

int CompareFolded(const char* a, const char* b) { return CompareFoldedMax(a, b, SIZE_MAX); }

}  // namespace store
