// dictionary/letter_search_data.h — inside the dictionary: what the searches over whole
// letter files need of a file's contents, made once per file and kept with its contents.
#pragma once

#ifndef VAROMIK_INTERNAL_DICTIONARY
#error "dictionary/letter_search_data.h is internal to the dictionary; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dictionary {

struct LetterSearchData {
  // The file's bytes folded (kFolding), with every line end a single CR: a search for a
  // folded text finds it in any letter case, and a line is what lies between two CRs.
  std::string folded;

  struct Key {
    uint32_t start = 0;
    uint32_t length = 0;
  };
  // The keys of the file's entry lines, as offsets into the contents (and `folded`), in
  // ascending order of their folded text, each folded text once; sorted at the first
  // call, as only the suggestions need them.
  const std::vector<Key>& Keys() const;

  std::string_view FoldedKey(const Key& key) const {
    return std::string_view(folded).substr(key.start, key.length);
  }

 private:
  mutable bool keysMade_ = false;
  mutable std::vector<Key> keys_;
};

LetterSearchData BuildLetterSearchData(std::string_view contents);

// The search data of the open letter file (LetterFileContents), built at its first use
// and dropped with the contents; null when no letter file is open.
const LetterSearchData* LetterFileSearchData();

}  // namespace dictionary
