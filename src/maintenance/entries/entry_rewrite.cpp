#include "maintenance/entries/entry_rewrite.h"

#include <algorithm>

#include "maintenance/key_order.h"

namespace maintenance {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The start of the line that byte `pos` belongs to, its line end included.
size_t LineStartOf(std::string_view bytes, size_t pos) {
  // The LF of a CR LF ends the same line as its CR.
  if (pos > 0 && bytes[pos] == '\n' && bytes[pos - 1] == '\r') --pos;
  while (pos > 0 && !IsLineEnd(bytes[pos - 1])) --pos;
  return pos;
}

// The end of a line's text (its line end or the end of the file), and where the next
// line begins.
size_t LineEndOf(std::string_view bytes, size_t start) {
  return std::min(bytes.find_first_of("\r\n", start), bytes.size());
}
size_t NextLine(std::string_view bytes, size_t end) {
  if (end >= bytes.size()) return bytes.size();
  return end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
}

// Where the entries end: at the first empty line, or at the end of the file.
size_t EntriesEnd(std::string_view bytes) {
  if (!bytes.empty() && IsLineEnd(bytes[0])) return 0;
  size_t end = bytes.size();
  for (std::string_view twoEnds : {"\r\r", "\n\n", "\n\r"}) {
    size_t at = bytes.find(twoEnds);
    if (at != std::string_view::npos) end = std::min(end, at + 1);
  }
  return end;
}

std::string_view KeyAt(std::string_view bytes, size_t start) {
  return KeyOfLine(bytes.substr(start, LineEndOf(bytes, start) - start));
}

bool EndsWithLineEnd(std::string_view bytes) { return !bytes.empty() && IsLineEnd(bytes.back()); }

// The bytes without the line end that closes them, if any.
std::string_view WithoutFinalLineEnd(std::string_view bytes) {
  if (!EndsWithLineEnd(bytes)) return bytes;
  size_t cut = bytes.size() - 1;
  if (bytes.back() == '\n' && cut > 0 && bytes[cut - 1] == '\r') --cut;
  return bytes.substr(0, cut);
}

}  // namespace

KeyPlace FindKeyPlace(std::string_view bytes, std::string_view key, int64_t foundAt) {
  size_t end = EntriesEnd(bytes);
  if (foundAt >= 0 && static_cast<size_t>(foundAt) < end &&
      LineStartOf(bytes, static_cast<size_t>(foundAt)) == static_cast<size_t>(foundAt) &&
      SameKey(KeyAt(bytes, static_cast<size_t>(foundAt)), key)) {
    auto start = static_cast<size_t>(foundAt);
    return {start, NextLine(bytes, LineEndOf(bytes, start)), true};
  }
  // The first byte of the entries whose line sorts at or below the key: every byte of a
  // line goes with the line, and the lines are in descending order.
  size_t lo = 0, hi = end;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    if (CompareKeys(KeyAt(bytes, LineStartOf(bytes, mid)), key) > 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo >= end) return {end, end, false};
  size_t start = LineStartOf(bytes, lo);
  if (!SameKey(KeyAt(bytes, start), key)) return {start, start, false};
  return {start, NextLine(bytes, LineEndOf(bytes, start)), true};
}

SplicedFile SpliceEntryLine(std::string_view bytes, const KeyPlace& place, std::string_view line) {
  SplicedFile out;
  out.before = bytes.substr(0, place.start);
  out.after = bytes.substr(place.next);
  if (line.empty()) {
    if (!place.exists) {
      out.before = bytes;
      out.after = {};
    } else if (out.after.empty() && !EndsWithLineEnd(bytes)) {
      // The last line goes with the line end before it, so that the file still ends as
      // it did.
      out.before = WithoutFinalLineEnd(out.before);
    }
    return out;
  }
  // A line that goes in after a last line without line end needs one before it.
  if (!out.before.empty() && !EndsWithLineEnd(out.before)) out.middle += '\r';
  out.middle.append(line);
  // A new or replaced last line ends as the file did.
  if (!out.after.empty() || EndsWithLineEnd(bytes)) out.middle += '\r';
  return out;
}

}  // namespace maintenance
