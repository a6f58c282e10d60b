// maintenance/user_text.h — text files that the dictionary maintenance reads from outside
// the dictionary, as the CP437 lines the program works with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace maintenance {

// Whose file it is: the program's own ("bereiche.def": CP437, or UTF-8 when another
// editor saved it so), or the user's (a file of word pairs: UTF-8, Windows-1252 or CP437,
// decided for the whole file).
enum class TextOrigin { Program, User };

// The lines of the file's bytes in CP437, each without its line end (CR, LF or CR LF). A
// line end after the last line gives no further empty line.
std::vector<std::string> TextLines(std::string_view bytes, TextOrigin origin);

}  // namespace maintenance
