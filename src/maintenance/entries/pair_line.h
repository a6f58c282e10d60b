// maintenance/entries/pair_line.h — a line of a file of word pairs turned into an entry line, and
// merged into a stored entry of the same key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace maintenance {

struct PairSeparators {
  char entry = '*';        // between the key and its translations
  char translation = '/';  // between several translations
};

// The entry line for `input`, or the status text that says why the line cannot be taken
// (the line's beginning after a label). The input is either a key, the entry separator
// and the translations, which become key "*0w*" translations, or a complete entry line:
// one whose field after the separator, up to a "*", is an area digit and word-type
// letters with an optional "#" note. Keys and translations lose their outer blanks, empty
// translations are dropped, and the translation separator stands for "/" in the
// translations only. Nothing is cut: a key longer than 80 characters, translations longer
// than 255 and a line longer than 510 are refused, as is a key that does not begin with
// an initial of the direction (`isInitial`).
struct PairLine {
  std::string line;       // the entry line when the input can be taken
  std::string rejection;  // otherwise the status text
};
PairLine ConvertPairLine(std::string_view input, const PairSeparators& separators,
                         bool (*isInitial)(uint8_t));

// The stored line completed with the translations of `line` that it lacks, their word
// types paired with them; false, with the status text in `rejection`, when the result
// would be too long.
bool CompleteEntryLine(const std::string& stored, const std::string& line, std::string& completed,
                       std::string& rejection);

}  // namespace maintenance
