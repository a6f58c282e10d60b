// store/folding.h — the case folding behind CompareFolded, for the files of this
// subsystem that compare texts.
#pragma once

#include <cstdint>

namespace store {

// a–z to A–Z and ä, ö, ü to Ä, Ö, Ü; every other byte keeps its CP437 value, so the
// umlauts (0x8E, 0x99, 0x9A) sort after Z and ß (0xE1) after them. Only 0 folds to 0.
inline uint8_t FoldedByte(char c) {
  auto byte = static_cast<uint8_t>(c);
  if (byte >= 'a' && byte <= 'z') return static_cast<uint8_t>(byte - ('a' - 'A'));
  if (byte == 0x84) return 0x8E;  // ä
  if (byte == 0x94) return 0x99;  // ö
  if (byte == 0x81) return 0x9A;  // ü
  return byte;
}

}  // namespace store
