// maintenance/user_text.h — text files that the dictionary maintenance reads from outside
// the dictionary, as the CP437 lines the program works with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace maintenance {

// The lines of one of the program's own files ("bereiche.def": CP437, or UTF-8 when
// another editor saved it so) in CP437, each without its line end (CR, LF or CR LF). A
// line end after the last line gives no further empty line.
std::vector<std::string> TextLines(std::string_view bytes);

// A line of a file of the user (word pairs: UTF-8, Windows-1252 or CP437, decided for the
// whole file). The dictionary takes it only when CP437 holds each of its characters: then
// `cp437` is the line; otherwise `lacking` is the first character CP437 lacks (U+FFFD for
// a byte that is no UTF-8) and `cp437` is empty. Nothing is replaced by a look-alike:
// "Dvořák" never becomes "Dvorak".
struct UserLine {
  std::string cp437;
  char32_t lacking = 0;
};

// The lines of a file of the user, split as TextLines splits them.
std::vector<UserLine> UserTextLines(std::string_view bytes);

}  // namespace maintenance
