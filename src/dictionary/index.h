// dictionary/index.h — the binary index of the current direction ("dic.idx"/"lex.idx"):
// 29 records of 122 bytes, one per initial letter index, each holding the byte offsets
// of the runs of second letters (30 signed 32-bit values, little-endian) and the line
// count (16 bits, 65,535 when the file has more lines).
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
bool RebuildIndexRecord(const std::string& letterFilePath, const std::string& indexLocation);

// Renews the records of the current direction's letter files that were changed after
// the index was last written (a letter file saved while its index was read-only); a
// damaged one keeps its record, after the message of OpenLetterFile. Failed when the
// index is outdated and cannot be replaced, or a renewal failed (after its message);
// Renewed also when there is no index, which its users report; Busy, with nothing
// written, when another program writes the dictionary, which is then left as it is.
enum class IndexRenewal { Renewed, Failed, Busy };
IndexRenewal RenewOutdatedIndex();

// The number of entries of a letter file (as the index counts them); FailureFlag on trouble.
size_t LetterEntryCount(char letter);

}  // namespace dictionary
