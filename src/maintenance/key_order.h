// maintenance/key_order.h — the order of the lines of a letter file as the writers of
// entries see it: keys compared case-insensitively (a–z as A–Z, ä ö ü as Ä Ö Ü, every other
// byte by its value) on their first 80 characters, a key that ends first being the lower;
// a letter file holds its lines from the greatest key down.
#pragma once

#include <string_view>

namespace maintenance {

// Below 0 when key a sorts below key b, 0 when they are the same key for the file's order.
int CompareKeys(std::string_view a, std::string_view b);

// The key of an entry line: everything before its first "*" (the whole line without one).
std::string_view KeyOfLine(std::string_view line);

// The same key, apart from letter case, over the whole of both keys.
bool SameKey(std::string_view a, std::string_view b);

}  // namespace maintenance
