// maintenance/entries/entry_codes.h — the middle field of an entry as the entry dialog takes it
// ("codes": area digit, word-type letters, "#" and a note), and the reverse entries a
// new entry offers in the other direction.
#pragma once

#include <string>
#include <vector>

namespace maintenance {

// The codes as they are stored: empty codes become "0w"; a word type without area gets
// area "0"; an area without word type gets "w"; a note without area and type gets "0w"
// before it, a note after the area alone "w" before it; an empty note loses its "#".
// So "" → "0w", "s" → "0s", "5" → "5w", "#x" → "0w#x", "3#x" → "3w#x", "#" → "0w".
std::string NormaliseCodes(std::string codes);

// One reverse entry: the translation becomes the key, the entry's key its translation.
struct ReverseEntry {
  std::string key;
  std::string translation;
  std::string codes;  // area and one word-type letter
};

// The reverse entries of a new entry with `key`, normalised `codes` and `translations`
// ("/" between them), in the order of the translations: each translation without its
// remark and without leading and trailing blanks, with the area of the codes and the
// word-type letter that belongs to it (the letters run along the translations; once they
// run out, the last one stays). A translation that is empty, longer than a key may be,
// or does not begin with an initial of the other direction (`isInitial`) gives none.
std::vector<ReverseEntry> BuildReverseEntries(const std::string& key, const std::string& codes,
                                              const std::string& translations,
                                              bool (*isInitial)(unsigned char));

// A reverse entry meets an existing entry: `stored` translations and `codes` (area and
// word types). Unless `translation` is one of the stored translations already (also with
// a remark of its own), it is appended after "/" and the word-type letter `type` joins the
// codes so that each translation keeps its own; when the result would be longer than a
// translation list may be, both stay as they are; with `type` 0 the codes stay. Returns
// the translations to offer.
std::string AddReverseTranslation(const std::string& stored, const std::string& translation,
                                  char type, std::string& codes);

}  // namespace maintenance
