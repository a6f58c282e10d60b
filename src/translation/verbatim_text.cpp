/*
 * Decides whether a run of text starting at a given position is a web address, an e-mail address
 * or a path, and how long it is. VerbatimLength checks the character before the position and the
 * first one, cuts a token at the next blank and trims closing punctuation; the three Is… tests
 * then judge that token by its form alone. No state is kept between calls.
 */
#include "translation/verbatim_text.h"

#include <cstdint>
#include <string_view>

namespace translation {

namespace {

// A character before which an address can begin: anything but what an address or a word
// is made of.
bool MayPrecede(char c) {
  // Bytes from 0x80 count as part of a word, so nothing begins right after an umlaut.
  bool part = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '/' || c == '-' || c == '_' || c == '@' || c == ':' || c == '~' ||
              c == '\\' || static_cast<uint8_t>(c) >= 0x80;
  return !part;
}

// Characters after an address that belong to the sentence around it.
bool IsClosing(char c) {
  return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == ')' ||
         c == ']' || c == '>' || c == '"' || c == '\'';
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiLetterOrDigit(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9'); }

// `prefix` must be in lower case: only `text` is folded.
bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsWebAddress(std::string_view t) {
  size_t scheme = t.find("://");
  if (scheme != std::string_view::npos && scheme > 0 && IsAsciiLetter(t[0])) return true;
  return StartsWithFolded(t, "www.") && t.find('.', 4) != std::string_view::npos;
}

bool IsMailAddress(std::string_view t) {
  size_t at = t.find('@');
  // Also keeps t[at - 1] and t[at + 1] below within the token.
  if (at == std::string_view::npos || at == 0 || at + 1 >= t.size()) return false;
  size_t dot = t.find('.', at);
  return IsAsciiLetterOrDigit(t[at - 1]) && IsAsciiLetterOrDigit(t[at + 1]) &&
         dot != std::string_view::npos && dot + 1 < t.size();
}

bool IsPath(std::string_view t) {
  size_t name = t.starts_with("/")     ? 1
                : t.starts_with("~/")  ? 2
                : t.starts_with("./")  ? 2
                : t.starts_with("../") ? 3
                                       : 0;
  if (name == 0 && t.size() > 3 && IsAsciiLetter(t[0]) && t[1] == ':' && t[2] == '\\') name = 3;
  // A letter or digit must follow the prefix, so a lone "/" or "~/" is no path.
  return name > 0 && name < t.size() && IsAsciiLetterOrDigit(t[name]);
}

}  // namespace

size_t VerbatimLength(const std::string& line, size_t index) {
  if (index >= line.size()) return 0;
  if (index > 0 && !MayPrecede(line[index - 1])) return 0;
  char first = line[index];
  if (!IsAsciiLetter(first) && first != '/' && first != '~' && first != '.') return 0;
  size_t end = line.find(' ', index);
  if (end == std::string::npos) end = line.size();
  while (end > index + 1 && IsClosing(line[end - 1])) --end;
  std::string_view token = std::string_view(line).substr(index, end - index);
  return IsWebAddress(token) || IsMailAddress(token) || IsPath(token) ? token.size() : 0;
}

}  // namespace translation
