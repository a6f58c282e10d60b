// dictionary/search_rules.h — inside the dictionary only: what the lookup searches for, and
// which lines of a letter file stand for a word, shared by the search that bisects the
// file's bytes (find_entry.cpp) and the one that needs no bisection (direct_search.h).
#pragma once

#ifndef VAROMIK_INTERNAL_DICTIONARY
#error "dictionary/search_rules.h is internal to the dictionary; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dictionary/letter_text.h"
#include "dictionary/letters.h"

namespace dictionary {

// Once the word is known to lie after a probe line of the bisection and fewer bytes than
// this remain, the forward scan takes over.
constexpr int64_t kScanWindow = 200;

struct Search {
  std::string_view file;
  std::string_view word;
  std::string_view tail;  // the word from its second character, at most 80 characters
  size_t k = 0;           // letters at the start of the tail
  size_t m = 0;           // inflection allowance
  bool inflectedForms = false;
  bool germanEndings = true;  // the endings of the source language of the direction
  LineEnds lineEnds = LineEnds::Any;
};

// The search for `word` (at most 255 characters are used) in `file`.
Search SearchFor(std::string_view file, std::string_view word, bool inflectedForms);

// The letters left over after a shorter key are an ending of inflected forms of the
// language (German when `german`, English otherwise).
bool IsEnding(std::string_view letters, bool german);

// The beginnings of the word that a line's key may be for the line to fit: d characters
// of the tail, at a word boundary, or within the allowance when the letters after them
// are an ending.
inline bool FittingLength(const Search& s, size_t d) {
  return d == s.tail.size() || !IsLetter(static_cast<uint8_t>(s.tail[d])) ||
         (s.inflectedForms && d < s.k && s.k <= d + s.m &&
          IsEnding(s.tail.substr(d, s.k - d), s.germanEndings));
}

// A line can be an entry for the word only when it has a star after a key that begins
// with the word's initial; an empty line, a line without a star and a line of another
// letter never stand for a word.
bool CanStandFor(const Search& s, std::string_view key, bool hasStar);

// The key of the line is the word's beginning up to a word boundary, or, with the
// allowance, up to at most m letters before the end of its first run of letters; `d` is
// then the key's length less 1.
bool Fits(const Search& s, std::string_view line, size_t& d);

// The start of `line`, which is where the word belongs when nothing fitted: at the end of
// the file one byte after the last line (as if a CR ended it), or right after the line
// end that closes the file.
int64_t PositionOf(std::string_view file, const TextLine& line);

}  // namespace dictionary
