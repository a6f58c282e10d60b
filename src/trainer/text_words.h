// trainer/text_words.h — inside the trainer: the dictionary entries of the words of a
// text file, for the training of a text's words.
#pragma once

#ifndef VAROMIK_INTERNAL_TRAINER
#error "trainer/text_words.h is internal to the trainer; other parts of the program use its public headers"
#endif

#include <string>
#include <vector>

#include "dictionary/entry.h"

namespace trainer {

struct TextWords {
  std::vector<dictionary::DictionaryEntry> entries;  // each entry once, in key order
  size_t occurrences = 0;                            // how often entries were found
  bool stopped = false;                              // Esc or memory ended the scan early
  bool failed = false;                               // a letter file could not be read
};

// Scans the whole text (read in its own encoding, line by line, to the end of its last
// line): at each word, the longest key that begins there is looked up, and the text goes
// on behind the key's stored length (at least one character); a word without an entry,
// or whose initial has no letter file in the direction, is passed over. The index must be
// loaded. False when the file cannot be read (message 1).
bool CollectTextWords(const std::string& dosPath, TextWords& words);

}  // namespace trainer
