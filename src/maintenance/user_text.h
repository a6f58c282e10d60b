// maintenance/user_text.h — a text file the user gives the dictionary maintenance (a
// file of word pairs, "bereiche.def"), as the CP437 lines the program works with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace maintenance {

// The lines of the file's bytes, each without its line end (CR, LF or CR LF). A file that
// is valid UTF-8 with characters beyond ASCII is read as its CP437 equivalent; any other
// file is taken as CP437. A line end after the last line gives no further empty line.
std::vector<std::string> UserTextLines(std::string_view bytes);

}  // namespace maintenance
