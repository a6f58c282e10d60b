// store/folding.h — the case folding behind CompareFolded, for the files of this
// subsystem that compare texts.
#pragma once

#include <cstdint>

#include "platform/cp437.h"

namespace store {

// a–z to A–Z and ä, ö, ü to Ä, Ö, Ü; every other byte keeps its CP437 value, so the
// umlauts (0x8E, 0x99, 0x9A) sort after Z and ß (0xE1) after them. Only 0 folds to 0.
inline uint8_t FoldedByte(char c) { return platform::UpperLetter(static_cast<uint8_t>(c)); }

}  // namespace store
