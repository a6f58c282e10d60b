// dictionary/letter_text.h — inside the dictionary, its tools and tests: the lines of a
// letter file held in memory, read exactly as a buffered text file reads them, and the
// case-insensitive comparison of their keys.
//
// A line ends at CR, LF or CR LF, which is consumed with it; only its first 510
// characters count, the rest is skipped. Positions are byte offsets from 0. NUL bytes
// are ordinary characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/cp437.h"

namespace dictionary {

struct TextLine {
  size_t start = 0;       // where the line begins
  std::string_view text;  // its first 510 characters, without the line end
  size_t next = 0;        // where the following line begins
  bool atEnd = false;     // nothing was left to read: the empty line at the end of the file
};

// What may end a line: CR, LF or CR LF in any file; a CR alone where the file is known
// to hold no LF, which spares looking for one.
enum class LineEnds { Any, CrOnly };

// The line that begins at `position` (the end of the file when beyond it).
TextLine ReadLineAt(std::string_view file, size_t position, LineEnds ends = LineEnds::Any);

// The key of a line: everything before its first "*"; `hasStar` tells whether there is one.
std::string_view LineKey(std::string_view line, bool& hasStar);

// a–z folded to A–Z and ä, ö, ü to Ä, Ö, Ü, every other byte as it is (store/folding.h),
// for all 256 codes.
constexpr std::array<uint8_t, 256> BuildFolding() {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = platform::UpperLetter(static_cast<uint8_t>(c));
  return table;
}
inline constexpr std::array<uint8_t, 256> kFolding = BuildFolding();
inline uint8_t Folded(char c) { return kFolding[static_cast<uint8_t>(c)]; }

// The first `limit` characters of a and of b compared after folding, a text that ends
// first being the smaller: below 0, 0 or above 0. For texts without NUL bytes this has
// the sign of CompareFoldedMax(a, b, limit) on their first `limit` characters.
int CompareFoldedPrefix(std::string_view a, std::string_view b, size_t limit);
inline int CompareFoldedText(std::string_view a, std::string_view b) {
  return CompareFoldedPrefix(a, b, SIZE_MAX);
}

}  // namespace dictionary
