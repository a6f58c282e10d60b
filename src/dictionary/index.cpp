// The index file and its copy in memory.
#include "dictionary/index.h"

#include <algorithm>
#include <cstring>

#include "dictionary/index_bytes.h"
#include "dictionary/letter_contents.h"
#include "dictionary/letter_files.h"
#include "dictionary/letter_text.h"
#include "dictionary/letters.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/settings.h"

namespace dictionary {

std::array<std::array<int32_t, kIndexRuns>, kIndexRecords> DictionaryIndex;

namespace {

void ResetIndex() { DictionaryIndex = {}; }
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetIndex);

int32_t ReadInt32(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  for (int b = 3; b >= 0; --b) value = value << 8 | static_cast<uint8_t>(bytes[offset + b]);
  return static_cast<int32_t>(value);
}

void WriteLittleEndian(std::string& bytes, size_t offset, uint32_t value, int width) {
  for (int b = 0; b < width; ++b) bytes[offset + b] = static_cast<char>(value >> (8 * b) & 0xFF);
}

// The index of the record a letter file belongs to, from 1 to 29; 0 when it has none.
int RecordOf(uint8_t c) {
  int r = LetterIndex(c);
  return r <= kIndexRecords ? r : 0;
}

// Counts the lines before the first empty line and notes where each run of second letters
// begins; a later run of the same second letter replaces an earlier one.
size_t ScanRuns(std::string_view file, IndexRow& row) {
  row = {};
  size_t count = 0;
  int previous = -1;
  for (TextLine line = ReadLineAt(file, 0); !line.text.empty();
       line = ReadLineAt(file, line.next)) {
    ++count;
    int k = line.text.size() >= 2 ? LetterIndex(static_cast<uint8_t>(line.text[1])) : 0;
    if (k == 0) k = 1;  // a second character that is no letter, or the "*" of a one-letter key
    if (k != previous) row[k - 1] = static_cast<int32_t>(line.start);
    previous = k;
  }
  return count;
}

size_t CountLines(std::string_view file) {
  IndexRow ignored;
  return ScanRuns(file, ignored);
}

}  // namespace

int ReadIndexRows(std::string_view bytes, std::array<IndexRow, kIndexRecords>& table) {
  for (int r = 1; r <= kIndexRecords; ++r) {
    size_t offset = static_cast<size_t>(r - 1) * kIndexRecordSize;
    if (bytes.size() < offset + kRowBytes) return r - 1;
    for (int k = 0; k < kIndexRuns; ++k) table[r - 1][k] = ReadInt32(bytes, offset + 4 * k);
  }
  return kIndexRecords;
}

void WriteIndexRecord(std::string& bytes, int r, const IndexRow& row, uint16_t count) {
  if (bytes.size() < kIndexFileSize) bytes.resize(kIndexFileSize, '\0');
  size_t offset = static_cast<size_t>(r - 1) * kIndexRecordSize;
  for (int k = 0; k < kIndexRuns; ++k)
    WriteLittleEndian(bytes, offset + 4 * k, static_cast<uint32_t>(row[k]), 4);
  WriteLittleEndian(bytes, offset + kRowBytes, count, 2);
}

uint16_t ReadCount(std::string_view bytes, size_t offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                               static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

std::string IndexFilePath() {
  return state::Settings.DictionaryDirectory + (state::GermanToEnglish() ? "dic.idx" : "lex.idx");
}

// The rows read before a short file ran out stay in the table.
bool LoadIndex() {
  BeginLookupSeries();
  std::string bytes;
  if (!platform::ReadFileContents(IndexFilePath(), bytes) ||
      ReadIndexRows(bytes, DictionaryIndex) < kIndexRecords) {
    platform::IOResult();  // answered by the result
    return false;
  }
  return true;
}

// The index file is read whole, one record is changed and the file is replaced, so that
// a failed write leaves the old index. The record follows the letter of the file's first
// line; a file without entries (empty, or beginning with an empty line) has its record
// cleared, found by the letter its name ends in.
DictionaryFault RebuildIndexRecord(const std::string& letterFilePath,
                                   const std::string& indexLocation) {
  LetterFileChanged(letterFilePath);
  std::string indexPath = indexLocation;
  if (!indexPath.empty() && indexPath.back() == '\\')
    indexPath += state::GermanToEnglish() ? "dic.idx" : "lex.idx";
  std::string indexBytes, letterBytes;
  if (!platform::ReadFileContents(indexPath, indexBytes)) {
    platform::IOResult();  // answered by the fault
    return {DictionaryError::IndexMissing, indexPath};
  }
  if (!platform::ReadFileContents(letterFilePath, letterBytes)) {
    platform::IOResult();  // answered by the fault
    return {DictionaryError::LetterFileMissing, letterFilePath};
  }
  IndexRow row;
  size_t count = ScanRuns(letterBytes, row);
  int r = count > 0 ? RecordOf(static_cast<uint8_t>(letterBytes[0])) : 0;
  if (r == 0 && !letterFilePath.empty()) r = RecordOf(static_cast<uint8_t>(letterFilePath.back()));
  if (r == 0) return {};  // no record belongs to this file
  WriteIndexRecord(indexBytes, r, row,
                   static_cast<uint16_t>(std::min<size_t>(count, kCountNotStored)));
  if (!platform::ReplaceFileContents(indexPath, indexBytes)) {
    platform::IOResult();  // answered by the fault
    return {DictionaryError::WriteFailed, indexPath};
  }
  // The index in memory is the current direction's; another dictionary's record (a
  // reversal or join into another directory) must not change it.
  if (platform::SameFile(indexPath, IndexFilePath())) DictionaryIndex[r - 1] = row;
  return {};
}

IndexRenewal RenewOutdatedIndex(const FaultReport& report) {
  platform::FileStamp index;
  if (!platform::StampOfPath(IndexFilePath(), index)) return IndexRenewal::Renewed;
  platform::DirectoryLock lock;
  bool locked = false;
  for (char letter : std::string_view(LetterTable, 30)) {
    if (!IsInitialLetter(static_cast<uint8_t>(letter))) continue;
    std::string path = LetterFilePath(letter);
    platform::FileStamp stamp;
    if (!platform::StampOfPath(path, stamp) || stamp.modifiedNs <= index.modifiedNs) continue;
    if (!platform::CanReplaceFile(IndexFilePath())) {
      platform::IOResult();  // answered by the result
      return IndexRenewal::Failed;
    }
    // The records are renewed under the dictionary's lock. A dictionary that another
    // program writes now is left to it; what is still outdated the next start renews.
    if (!locked && !LockDictionary(lock, state::Settings.DictionaryDirectory))
      return IndexRenewal::Busy;
    locked = true;
    // A damaged file (emptied, cut short) must not have its record fitted to what is
    // left: the record stays, so that every lookup in it reports the damage, as this does.
    DictionaryFault damage = OpenLetterFile(letter);
    CloseLetterFile();
    if (damage.Failed()) {
      if (report) report(damage);
      continue;
    }
    if (DictionaryFault fault = RebuildIndexRecord(path, state::Settings.DictionaryDirectory);
        fault.Failed()) {
      if (report) report(fault);
      return IndexRenewal::Failed;
    }
  }
  return IndexRenewal::Renewed;
}

bool IndexCountsEntries(uint8_t folded) {
  int r = RecordOf(folded);
  std::string indexBytes;
  bool read = platform::ReadFileContents(IndexFilePath(), indexBytes);
  platform::IOResult();  // an index that cannot be read makes no claim; its users report it
  size_t countAt = static_cast<size_t>(r) * kIndexRecordSize - 2;
  return read && r > 0 && indexBytes.size() >= countAt + 2 && ReadCount(indexBytes, countAt) > 0;
}

// The count is read from the index; when it did not fit there, the lines are counted.
DictionaryFault LetterEntryCount(char letter, size_t& count) {
  count = 0;
  std::string path = LetterFilePath(letter);
  platform::FileStamp stamp;
  if (!platform::StampOfHostFile(platform::HostPath(path), stamp))
    return {DictionaryError::LetterFileMissing, path};
  if (stamp.size == 0) return {};
  const char* inTable = std::strchr(LetterTable, letter);
  size_t position = letter != '\0' && inTable ? static_cast<size_t>(inTable - LetterTable) + 1 : 0;
  std::string indexBytes;
  bool read = platform::ReadFileContents(IndexFilePath(), indexBytes);
  platform::IOResult();  // a failure is `read`, answered by the fault
  if (!read || position == 0 || indexBytes.size() < position * kIndexRecordSize)
    return {DictionaryError::IndexMissing, IndexFilePath()};
  count = ReadCount(indexBytes, position * kIndexRecordSize - 2);
  if (count != kCountNotStored) return {};
  std::string letterBytes;
  if (!platform::ReadFileContents(path, letterBytes)) {
    platform::IOResult();  // answered by the fault
    count = 0;
    return {DictionaryError::LetterFileMissing, path};
  }
  count = CountLines(letterBytes);
  return {};
}

}  // namespace dictionary
