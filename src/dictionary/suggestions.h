// dictionary/suggestions.h — the keys nearest to a word the dictionary does not know
// ("Wörtebruch": Wörterbuch; "recieve": receive).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_fault.h"

namespace dictionary {

inline constexpr size_t kMostSuggestions = 8;

// The keys of the current direction nearest to the first word of `text` (its first run
// of letters), best first, at most kMostSuggestions. Near means within two edits (one for
// a word of at most four letters) of the word, letter case aside: a letter left out, put
// in or replaced, two neighbours swapped; writing ä, ö, ü, ß as ae, oe, ue, ss or the
// other way round counts as less than one edit and leaves one edit fewer. The keys
// searched are those of the word's initial, of its umlaut partner (a and ä, o and ö, u
// and ü) and of its second letter. When no key is that near, the spelling suggestions of
// Hunspell for the direction's language that are keys of their own take their place, in
// Hunspell's order (Hunspell takes some milliseconds a word, the search of the keys less
// than one). Keys with fewer edits rank first, then those closer to the word's length,
// then in key order. Opens letter files (the one open before is closed) and leaves
// CurrentEntry as it was; letter files that are missing are passed over, those that
// cannot be used too, with their faults to `report`.
std::vector<std::string> SuggestKeys(std::string_view text, const FaultReport& report);

}  // namespace dictionary
