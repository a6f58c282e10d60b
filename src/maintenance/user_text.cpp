/*
 * Converts the whole file to CP437 first and splits it afterwards, so the search for line ends
 * sees one encoding whatever the bytes came in.
 */
#include "maintenance/user_text.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/text_encoding.h"

namespace maintenance {
namespace {

std::string InCp437(std::string_view bytes, TextOrigin origin) {
  if (origin == TextOrigin::User)
    return platform::DecodeToCp437(bytes, platform::DetectTextEncoding(bytes));
  // Pure ASCII needs no conversion, and bytes that are not valid UTF-8 are taken as CP437 already.
  bool beyondAscii = std::any_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return beyondAscii && platform::IsValidUtf8(bytes) ? platform::Utf8ToCp437(bytes)
                                                     : std::string(bytes);
}

}  // namespace

std::vector<std::string> TextLines(std::string_view bytes, TextOrigin origin) {
  std::string text = InCp437(bytes, origin);
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
    // In "a\r\nb" `end` is 1 and `at` moves on to 3; stopping at 2 would make the LF an extra
    // empty line.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++at;
  }
  return lines;
}

}  // namespace maintenance
