#include "maintenance/entry_rewrite.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "maintenance/key_order.h"

namespace maintenance {
namespace {

struct Line {
  size_t start = 0, end = 0, next = 0;  // first byte, line end, after the line end
};

// The line that begins at `start`.
Line LineAt(std::string_view bytes, size_t start) {
  Line line{start, bytes.size(), bytes.size()};
  for (size_t i = start; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    line.end = i;
    line.next = i + 1;
    if (bytes[i] == '\r' && line.next < bytes.size() && bytes[line.next] == '\n') ++line.next;
    break;
  }
  return line;
}

// The entry lines: every line up to the first empty one or the end of the file.
std::vector<Line> EntryLines(std::string_view bytes) {
  std::vector<Line> lines;
  for (size_t at = 0; at < bytes.size();) {
    Line line = LineAt(bytes, at);
    if (line.end == line.start) break;
    lines.push_back(line);
    at = line.next;
  }
  return lines;
}

std::string_view KeyOf(std::string_view bytes, const Line& line) {
  return KeyOfLine(bytes.substr(line.start, line.end - line.start));
}

bool EndsWithLineEnd(std::string_view bytes) {
  return !bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n');
}

// The bytes without the line end that closes them, if any.
std::string_view WithoutFinalLineEnd(std::string_view bytes) {
  if (!EndsWithLineEnd(bytes)) return bytes;
  size_t cut = bytes.size() - 1;
  if (bytes.back() == '\n' && cut > 0 && bytes[cut - 1] == '\r') --cut;
  return bytes.substr(0, cut);
}

}  // namespace

KeyPlace FindKeyPlace(std::string_view bytes, std::string_view key, int64_t foundAt) {
  std::vector<Line> lines = EntryLines(bytes);
  if (foundAt >= 0) {
    auto at = std::lower_bound(lines.begin(), lines.end(), static_cast<size_t>(foundAt),
                               [](const Line& l, size_t start) { return l.start < start; });
    if (at != lines.end() && at->start == static_cast<size_t>(foundAt) &&
        SameKey(KeyOf(bytes, *at), key))
      return {at->start, at->next, true};
  }
  auto below = std::partition_point(lines.begin(), lines.end(), [&](const Line& l) {
    return CompareKeys(KeyOf(bytes, l), key) > 0;
  });
  if (below == lines.end()) {
    size_t end = lines.empty() ? 0 : lines.back().next;
    return {end, end, false};
  }
  return {below->start, SameKey(KeyOf(bytes, *below), key) ? below->next : below->start,
          SameKey(KeyOf(bytes, *below), key)};
}

std::string SpliceEntryLine(std::string_view bytes, const KeyPlace& place, std::string_view line) {
  std::string_view before = bytes.substr(0, place.start), after = bytes.substr(place.next);
  std::string out;
  out.reserve(bytes.size() + line.size() + 1);
  if (line.empty()) {
    if (!place.exists) return std::string(bytes);
    // The last line goes with the line end before it, so that the file still ends as it did.
    bool lastLine = after.empty() && !EndsWithLineEnd(bytes);
    out.append(lastLine ? WithoutFinalLineEnd(before) : before);
    out.append(after);
    return out;
  }
  out.append(before);
  // A line that goes in after a last line without line end needs one before it.
  if (!before.empty() && !EndsWithLineEnd(before)) out += '\r';
  out.append(line);
  // A new or replaced last line ends as the file did.
  if (!after.empty() || EndsWithLineEnd(bytes)) out += '\r';
  out.append(after);
  return out;
}

}  // namespace maintenance
