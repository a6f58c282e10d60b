// libFuzzer target: the lookup and the entry parser on arbitrary letter-file and index
// bytes; the lookup with the scan index must give what it gives without. Input: a flag byte (bit 0:
// the inflection allowance; bit 1: the lines are sorted into the order of a letter file and
// joined by CRs, which makes most files plain enough for the lookup without bisection), the
// word's length and the word, two bytes giving the length of the index bytes, the index bytes,
// and the rest as the letter file, each in an allocation of exactly its size so that a read
// outside it is caught.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/find_entry.h"
#include "dictionary/letter_text.h"
#include "dictionary/letters.h"
#include "dictionary/scan_index.h"

namespace {

std::string_view Exact(std::unique_ptr<char[]>& holder, const uint8_t* data, size_t size) {
  holder.reset(size ? new char[size] : nullptr);
  if (size) std::memcpy(holder.get(), data, size);
  return std::string_view(holder.get(), size);
}

void Check(bool condition) {
  if (!condition) std::abort();
}

bool FoldedEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && dictionary::CompareFoldedText(a, b) == 0;
}

// The order of the lines of a letter file: their first 80 characters folded, the first "*"
// below every other character.
std::string SortKey(std::string_view line) {
  size_t star = line.find('*');
  std::string key;
  for (size_t i = 0; i < line.size() && i < 80; ++i)
    key += i == star ? '\x01' : static_cast<char>(dictionary::Folded(line[i]));
  return key;
}

// The lines of `bytes` (ended by CR or LF, empty ones left out) in descending order, joined
// by CRs.
std::string Sorted(std::string_view bytes) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    if (end > start) lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return SortKey(a) > SortKey(b);
  });
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "\r") + line;
  return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  bool inflected = data[0] & 1;
  size_t wordLength = std::min<size_t>(data[1], size - 2);
  std::string word(reinterpret_cast<const char*>(data + 2), wordLength);
  size_t at = 2 + wordLength;
  size_t indexLength =
      at + 2 <= size ? (data[at] << 8 | data[at + 1]) % (dictionary::kIndexFileSize + 1) : 0;
  at = std::min(at + 2, size);
  indexLength = std::min(indexLength, size - at);
  std::unique_ptr<char[]> indexHolder, fileHolder;
  std::string_view indexBytes = Exact(indexHolder, data + at, indexLength);
  std::string_view file = Exact(fileHolder, data + at + indexLength, size - at - indexLength);
  if (data[0] & 2) {
    std::string sorted = Sorted(file);
    file = Exact(fileHolder, reinterpret_cast<const uint8_t*>(sorted.data()), sorted.size());
  }

  std::array<dictionary::IndexRow, dictionary::kIndexRecords> table{};
  int rows = dictionary::ReadIndexRows(indexBytes, table);
  const dictionary::IndexRow* row = nullptr;
  if (!word.empty()) {
    int i = dictionary::LetterIndex(static_cast<uint8_t>(word[0]));
    if (i >= 1 && i <= rows) row = &table[i - 1];
  }

  dictionary::FoundEntry entry = dictionary::FindEntry(file, row, word, inflected);
  Check(entry.position >= 0 && entry.position <= static_cast<int64_t>(file.size()) + 1);
  dictionary::ScanIndex index = dictionary::BuildScanIndex(file);
  dictionary::FoundEntry jumped = dictionary::FindEntry(file, row, word, inflected, &index);
  Check(jumped.found == entry.found && jumped.position == entry.position &&
        jumped.line.data() == entry.line.data() && jumped.line.size() == entry.line.size() &&
        jumped.keyLength == entry.keyLength && jumped.inflected == entry.inflected);
  if (entry.found) {
    Check(entry.line.data() >= file.data() &&
          entry.line.data() + entry.line.size() <= file.data() + file.size());
    Check(entry.keyLength >= 1 && entry.keyLength <= word.size());
    dictionary::ParseEntryLine(std::string(entry.line));
    std::string key =
        entry.inflected ? word.substr(0, entry.keyLength) : dictionary::CurrentEntry.EntryKey;
    Check(!key.empty() && FoldedEqual(key, std::string_view(word).substr(0, key.size())));
  }
  dictionary::ParseEntryLine(std::string(file.substr(0, dictionary::kMaxLineLength)));
  Check(dictionary::CurrentEntry.EntryKey.size() <= dictionary::kMaxKeyLength);
  Check(dictionary::CurrentEntry.EntryTranslations.size() <= dictionary::kMaxTextLength);
  return 0;
}
