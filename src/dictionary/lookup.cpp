// LookupEntry on the open letter file and the index in memory.
#include "dictionary/lookup.h"

#include "dictionary/entry.h"
#include "dictionary/find_entry.h"
#include "dictionary/letter_contents.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "state/settings.h"

namespace dictionary {

bool LookupEntry(std::string_view word) {
  const IndexRow* row = nullptr;
  if (!word.empty()) {
    int i = LetterIndex(static_cast<uint8_t>(word[0]));
    if (i >= 1 && i <= kIndexRecords) row = &DictionaryIndex[i - 1];
  }
  std::string_view contents = LetterFileContents();
  FoundEntry entry =
      FindEntry(contents, row, word, state::Settings.InflectedForms, LetterFileScanIndex());
  if (entry.found) {
    ParseEntryLine(entry.line);
    if (entry.inflected) CurrentEntry.EntryKey = std::string(word.substr(0, entry.keyLength));
  }
  CurrentEntry.EntryPosition = entry.position;
  CloseLetterFile();
  return entry.found;
}

}  // namespace dictionary
