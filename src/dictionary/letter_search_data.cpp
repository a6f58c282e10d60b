/*
 * Folds a letter file's contents byte for byte, so an offset into the folded text is the same
 * offset in the file. Keys() cuts that text into lines and keys on first request, then sorts them
 * and drops duplicates.
 */
#include "dictionary/letter_search_data.h"

#include <algorithm>

#include "dictionary/entry.h"
#include "dictionary/letter_text.h"

namespace dictionary {

LetterSearchData BuildLetterSearchData(std::string_view contents) {
  LetterSearchData data;
  data.folded.resize(contents.size());
  for (size_t i = 0; i < contents.size(); ++i)
    data.folded[i] = contents[i] == '\n' ? '\r' : static_cast<char>(Folded(contents[i]));
  return data;
}

const std::vector<LetterSearchData::Key>& LetterSearchData::Keys() const {
  // The flag, not an empty list, tells that the work was done, so a file without keys is not
  // scanned again.
  if (keysMade_) return keys_;
  keysMade_ = true;
  std::string_view text = folded;
  for (size_t start = 0; start < text.size();) {
    // The last line may lack its CR: find then gives npos, which min turns into the end of the
    // text. A CR LF has become two CRs, and the empty line between them yields no key.
    size_t end = std::min(text.find('\r', start), text.size());
    size_t star = text.substr(start, end - start).find('*');
    // A line without "*" holds no key; a key is at most 80 characters.
    if (star != std::string_view::npos && star > 0 && star <= kMaxKeyLength)
      keys_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(star)});
    start = end + 1;
  }
  auto key = [&](const Key& k) { return FoldedKey(k); };
  std::sort(keys_.begin(), keys_.end(),
            [&](const Key& a, const Key& b) { return key(a) < key(b); });
  keys_.erase(std::unique(keys_.begin(), keys_.end(),
                          [&](const Key& a, const Key& b) { return key(a) == key(b); }),
              keys_.end());
  return keys_;
}

}  // namespace dictionary
