// dictionary/dictionary_search.h — finding a text anywhere in the dictionary of the
// current direction: in the keys, in the translations or in both, over every letter file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dictionary/dictionary_fault.h"

namespace dictionary {

enum class SearchKind {
  Text,     // the text anywhere
  Word,     // the text as a whole word (no letter just before or after it)
  Pattern,  // a POSIX extended regular expression
};
enum class SearchField { Keys, Translations, All };

struct SearchRequest {
  std::string text;  // CP437
  SearchKind kind = SearchKind::Text;
  SearchField field = SearchField::All;
};

enum class SearchEnd {
  Complete,     // every letter file was searched
  Stopped,      // the hit callback or the interruption ended the search early
  BadPattern,   // the regular expression is malformed (nothing was searched)
  NoDictionary  // the direction has no letter file at all
};

// Calls `hit` with every entry line (CP437, at most 510 characters) whose key or
// translations (the field after the second "*", with its remarks) hold the text, letter
// case aside (the program's folding: a–z and ä, ö, ü with their capitals); the area,
// word-type and note field between them is not searched. The letter files are taken in
// the order of the letter table (a–z, then ü, ä, ö), the entries of each in ascending key
// order. `hit` returns false to end the search; `interrupted` is asked between letter
// files and every few thousand lines (Esc in the program). For BadPattern, `error` holds
// the system's description of the fault. Missing letter files are passed over, those
// that cannot be used too, with their faults to `report`. The letter file open before is
// closed.
SearchEnd SearchDictionary(const SearchRequest& request,
                           const std::function<bool(std::string_view line)>& hit,
                           const std::function<bool()>& interrupted, const FaultReport& report,
                           std::string& error);

// The translations of an entry line hold `word` as one of them, letter case aside and
// without its remark: "Datei" in "Akte/Datei#EDV". For ranking a reverse look-up, whose
// exact translations come before the rest.
bool HasTranslation(std::string_view line, std::string_view word);

}  // namespace dictionary
