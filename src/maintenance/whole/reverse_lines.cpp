/*
 * Splits an entry line at its first two asterisks and builds one line per usable translation, with
 * the translation in front, one area and one type character between asterisks, and the old key
 * behind. A line without both asterisks, or with nothing between them, yields an empty result.
 */
#include "maintenance/whole/reverse_lines.h"

#include <string_view>

#include "dictionary/entry.h"
#include "dictionary/letters.h"

namespace maintenance {

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

void ReverseEntryLine(const std::string& line, std::vector<std::string>& out) {
  out.clear();
  size_t first = line.find('*');
  size_t second = first == std::string::npos ? first : line.find('*', first + 1);
  if (second == std::string::npos || second == first + 1) return;
  std::string_view view(line);
  std::string_view key = view.substr(0, first);
  std::string_view middle = view.substr(first + 1, second - first - 1);
  char area = middle[0];
  std::string_view types = middle.substr(1, middle.substr(1).find('#'));
  std::string_view translations = view.substr(second + 1);
  size_t number = 0;
  for (;;) {
    size_t slash = translations.find('/');
    std::string_view t = translations.substr(0, slash);
    translations = slash == std::string_view::npos ? std::string_view() : translations.substr(slash + 1);
    // A single type letter serves every translation; otherwise letters go by position and w fills
    // in, so ab*1xy*c/d/e gives c*1x*ab, d*1y*ab and e*1w*ab.
    char type = types.size() == 1 ? types[0] : number < types.size() ? types[number] : 'w';
    // One type letter per translation, consumed whether the translation is kept or not.
    ++number;
    t = Trimmed(t.substr(0, t.find('#')));
    // An asterisk inside the translation would shift the fields of the new line, so such a piece
    // is dropped.
    bool usable = !t.empty() && dictionary::IsLetter(static_cast<uint8_t>(t[0])) &&
                  t.size() <= dictionary::kMaxKeyLength && t.find('*') == std::string_view::npos &&
                  !(type == 'a' && t.back() == '-');
    if (usable) {
      std::string reversed(t);
      reversed += '*';
      reversed += area;
      reversed += type;
      reversed += '*';
      reversed += key;
      out.push_back(std::move(reversed));
    }
    if (slash == std::string_view::npos) break;
  }
}

}  // namespace maintenance
