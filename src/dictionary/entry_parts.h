// dictionary/entry_parts.h — inside the dictionary, its tools and tests: the three fields
// of an entry line as they stand in it, uncut.
#pragma once

#ifndef VAROMIK_INTERNAL_DICTIONARY
#error "dictionary/entry_parts.h is internal to the dictionary; other parts of the program use its public headers"
#endif

#include <string_view>

namespace dictionary {

struct EntryParts {
  std::string_view key;           // before the first "*"
  std::string_view middle;        // between the two stars: area, word types, "#" note
  std::string_view translations;  // after the second "*"
};

// False when the line has fewer than two stars (the parts found are filled in).
bool SplitEntryLine(std::string_view line, EntryParts& parts);

// The middle field is the area character followed by the codes: the word types, then
// from a "#" on the remark.
inline std::string_view AreaOf(std::string_view middle) { return middle.substr(0, 1); }
inline std::string_view CodesOf(std::string_view middle) {
  return middle.empty() ? middle : middle.substr(1);
}
inline std::string_view TypesOf(std::string_view codes) { return codes.substr(0, codes.find('#')); }
inline std::string_view RemarkOf(std::string_view codes) {  // with its "#"
  size_t hash = codes.find('#');
  return hash == std::string_view::npos ? std::string_view() : codes.substr(hash);
}

}  // namespace dictionary
