/*
 * Turns the bytes of a text file into CP437 lines, along two paths that share one line splitter.
 * TextLines converts the whole text and then splits it; UserTextLines decodes to UTF-8, splits,
 * and converts line by line, so a character CP437 lacks costs only its own line.
 */
#include "maintenance/user_text.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/text_encoding.h"

namespace maintenance {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string InCp437(std::string_view bytes) {
  bool beyondAscii = std::any_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  // Bytes from 0x80 up count as UTF-8 only if the whole text is valid UTF-8; otherwise all stay
  // unchanged.
  return beyondAscii && platform::IsValidUtf8(bytes) ? platform::Utf8ToCp437(bytes)
                                                     : std::string(bytes);
}

// The lines of `text`, each without its line end.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
    // CR LF is one line end: in "a\r\nb" the CR is at 1 and the next line starts at 3.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++at;
  }
  return lines;
}

UserLine InCp437Exactly(std::string_view utf8) {
  UserLine line;
  line.cp437 = platform::Utf8ToCp437Marking(utf8, '?', '?', &line.lacking);
  // An empty line also gives an empty cp437, so only `lacking` tells the two apart.
  if (line.lacking) line.cp437.clear();
  return line;
}

}  // namespace

std::vector<std::string> TextLines(std::string_view bytes) {
  std::string text = InCp437(bytes);
  std::vector<std::string> lines;
  // The views point into the local `text`, hence the copies.
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return lines;
}

std::vector<UserLine> UserTextLines(std::string_view bytes) {
  platform::TextEncoding encoding = platform::DetectTextEncoding(bytes);
  if (encoding == platform::TextEncoding::Utf8 && bytes.starts_with(kByteOrderMark))
    bytes.remove_prefix(kByteOrderMark.size());
  std::string text = platform::DecodeToUtf8(bytes, encoding);
  std::vector<UserLine> lines;
  for (std::string_view line : SplitLines(text)) lines.push_back(InCp437Exactly(line));
  return lines;
}

}  // namespace maintenance
