// dictionary/index_bytes.h — inside the dictionary, its tools and tests: the byte layout of
// the index file. Record r (from 1) begins at byte (r − 1) × 122: 30 group starts as
// signed 32-bit little-endian values, then the line count as 16 bits.
#pragma once

#ifndef VAROMIK_INTERNAL_DICTIONARY
#error "dictionary/index_bytes.h is internal to the dictionary; other parts of the program use its public headers"
#endif

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/index.h"

namespace dictionary {

using IndexRow = std::array<int32_t, kIndexRuns>;

constexpr size_t kRowBytes = kIndexRuns * 4;                         // 120
constexpr uint16_t kCountNotStored = 65535;  // the line count did not fit in 16 bits

// Reads rows 1, 2, … from the bytes of an index file into `table` while the bytes hold
// all 120 bytes of a row; returns the number of rows read.
int ReadIndexRows(std::string_view bytes, std::array<IndexRow, kIndexRecords>& table);

// Writes row r (from 1) and its line count into the bytes of an index file, which grow
// with zero bytes to the full size first when they are shorter.
void WriteIndexRecord(std::string& bytes, int r, const IndexRow& row, uint16_t count);

// The 16-bit value at `offset`.
uint16_t ReadCount(std::string_view bytes, size_t offset);

}  // namespace dictionary
