// LookupEntry on the open letter file and the index in memory.
#include "dictionary/lookup.h"

#include "dictionary/entry.h"
#include "dictionary/find_entry.h"
#include "dictionary/letter_contents.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "state/settings.h"

namespace dictionary {

namespace {

// The index row for the first character of `word`, null when the word is empty or starts with no
// letter that has a row. Letter indices count from 1 and rows from 0, so "a" with index 1 takes
// row 0.
const IndexRow* RowOf(std::string_view word) {
  if (word.empty()) return nullptr;
  int i = LetterIndex(static_cast<uint8_t>(word[0]));
  return i >= 1 && i <= kIndexRecords ? &DictionaryIndex[i - 1] : nullptr;
}

}  // namespace

PreparedLookup LookupPrepared(std::string_view word, DictionaryEntry& entry, bool inflectedForms) {
  std::string_view contents;
  const ScanIndex* index = nullptr;
  // The empty test must come first, as word[0] is read right after it. On NotPrepared `entry` is
  // left untouched.
  if (word.empty() ||
      !PreparedLetterFile(FoldLetter(static_cast<uint8_t>(word[0])), contents, index))
    return PreparedLookup::NotPrepared;
  FoundEntry found = FindEntry(contents, RowOf(word), word, inflectedForms, index);
  entry.EntryPosition = found.position;
  if (!found.found) return PreparedLookup::NotFound;
  ParseEntryLine(found.line, entry);
  // An inflected match was found under another form, so the key parsed from the line is replaced
  // by the characters of `word` that matched. This has to follow ParseEntryLine, which fills the
  // entry.
  if (found.inflected) entry.EntryKey = std::string(word.substr(0, found.keyLength));
  return PreparedLookup::Found;
}

bool LookupEntry(std::string_view word) {
  const IndexRow* row = RowOf(word);
  std::string_view contents = LetterFileContents();
  FoundEntry entry =
      FindEntry(contents, row, word, state::Settings.InflectedForms, LetterFileScanIndex());
  if (entry.found) {
    ParseEntryLine(entry.line);
    if (entry.inflected) CurrentEntry.EntryKey = std::string(word.substr(0, entry.keyLength));
  }
  // Set on a miss too, where callers get the place at which the word belongs; the other fields are
  // not written here then.
  CurrentEntry.EntryPosition = entry.position;
  CloseLetterFile();
  return entry.found;
}

}  // namespace dictionary
