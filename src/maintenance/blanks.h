// maintenance/blanks.h — texts without the blanks around them, as keys and translations
// are stored.
#pragma once

#include <string>
#include <string_view>

namespace maintenance {

inline std::string WithoutOuterBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace maintenance
