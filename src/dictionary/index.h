// dictionary/index.h — the binary index of the current direction ("dic.idx"/"lex.idx"):
// 29 records of 122 bytes, one per initial letter index, each holding the byte offsets
// of the runs of second letters (30 signed 32-bit values, little-endian) and the line
// count (16 bits, 65,535 when the file has more lines).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dictionary/dictionary_fault.h"

namespace dictionary {

constexpr int kIndexRecords = 29;
constexpr int kIndexRuns = 30;
constexpr int kIndexRecordSize = 122;
constexpr size_t kIndexFileSize = kIndexRecords * kIndexRecordSize;  // 3538

// The group starts in memory: [initial letter index − 1][second letter index − 1].
extern std::array<std::array<int32_t, kIndexRuns>, kIndexRecords> DictionaryIndex;

// "dic.idx" or "lex.idx" in DictionaryDirectory.
std::string IndexFilePath();

// Loads the index of the current direction; false when it is missing or short (its
// users show message 13).
bool LoadIndex();

// Renews the record of a letter file in the index file and in memory. `indexLocation` is
// a directory ending in "\" (the direction's index name is appended) or an index file.
// The fault when the index or the letter file cannot be read (IndexMissing,
// LetterFileMissing) or the index cannot be written (WriteFailed).
[[nodiscard]] DictionaryFault RebuildIndexRecord(const std::string& letterFilePath,
                                                 const std::string& indexLocation);

// Renews the records of the current direction's letter files that were changed after
// the index was last written (a letter file saved while its index was read-only); a
// damaged one keeps its record, and its fault goes to `report`. Failed when the index is
// outdated and cannot be replaced, or a renewal failed (its fault to `report` first);
// Renewed also when there is no index, which its users report; Busy, with nothing
// written, when another program writes the dictionary, which is then left as it is.
enum class IndexRenewal { Renewed, Failed, Busy };
IndexRenewal RenewOutdatedIndex(const FaultReport& report);

// The number of entries of a letter file (as the index counts them) into `count`; the
// fault when the letter file or the index cannot be read (LetterFileMissing,
// IndexMissing).
[[nodiscard]] DictionaryFault LetterEntryCount(char letter, size_t& count);

}  // namespace dictionary
