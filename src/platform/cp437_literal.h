// platform/cp437_literal.h — German screen texts written readably in the (UTF-8) source:
// "Übersetzung"_cp is the CP437 text the program uses. Every character of such a literal
// must exist in CP437 (umlauts, ß, box drawing, arrows).
#pragma once

#include <cstddef>
#include <string>

#include "platform/cp437.h"

namespace platform::literals {

inline std::string operator""_cp(const char* text, size_t length) {
  return Utf8ToCp437(std::string_view(text, length));
}

}  // namespace platform::literals
