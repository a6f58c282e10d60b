/*
 * Cuts letter-file text held in memory into lines and keys and compares them folded. Lines and
 * keys are views into the caller's buffer, so they hold only as long as it does. A walk passes
 * each line's next as the following position.
 */
#include "dictionary/letter_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "dictionary/entry.h"

namespace dictionary {

TextLine ReadLineAt(std::string_view file, size_t position, LineEnds ends) {
  TextLine line;
  line.start = std::min(position, file.size());
  // The line ends at the first CR, or at an LF before it.
  const char* begin = file.data() + line.start;
  size_t rest = file.size() - line.start;
  auto cr = static_cast<const char*>(rest ? std::memchr(begin, '\r', rest) : nullptr);
  size_t length = cr ? static_cast<size_t>(cr - begin) : rest;
  bool lookForLf = ends == LineEnds::Any && length > 0;
  auto lf = static_cast<const char*>(lookForLf ? std::memchr(begin, '\n', length) : nullptr);
  size_t end = line.start + (lf ? static_cast<size_t>(lf - begin) : length);
  // The cut shortens only the text; next is counted from the uncut end, so the remainder of an
  // overlong line is not read as another line.
  line.text = file.substr(line.start, std::min(end - line.start, kMaxLineLength));
  line.atEnd = line.start == file.size();
  line.next = end;
  if (end < file.size()) {
    line.next = end + 1;
    // For "ab\r\ncd" next is 4, not 3, which would yield an extra empty line.
    if (file[end] == '\r' && line.next < file.size() && file[line.next] == '\n') ++line.next;
  }
  return line;
}

std::string_view LineKey(std::string_view line, bool& hasStar) {
  size_t star = line.find('*');
  hasStar = star != std::string_view::npos;
  return line.substr(0, star);
}

int CompareFoldedPrefix(std::string_view a, std::string_view b, size_t limit) {
  size_t n = std::min({a.size(), b.size(), limit});
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    int difference = kFolding[static_cast<uint8_t>(a[i])] - kFolding[static_cast<uint8_t>(b[i])];
    if (difference != 0) return difference;
  }
  // With limit 3, "abcd" and "abc" come out equal.
  size_t lengthA = std::min(a.size(), limit), lengthB = std::min(b.size(), limit);
  return lengthA == lengthB ? 0 : lengthA < lengthB ? -1 : 1;
}

}  // namespace dictionary
