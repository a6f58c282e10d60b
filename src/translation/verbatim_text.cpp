#include "translation/verbatim_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/cp437.h"
#include "platform/text_encoding.h"
#include "translation/utf8_text.h"

namespace translation {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetterOrDigit(char c) { return IsAsciiLetter(c) || IsDigit(c); }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
// The letters of the text beyond ASCII (ä, é, ß, …) are all coded above 0x7F in UTF-8.
bool IsWordByte(char c) { return IsAsciiLetterOrDigit(c) || static_cast<uint8_t>(c) >= 0x80; }

// A character before which an address can begin: anything but what an address or a word
// is made of.
bool MayPrecede(char c) {
  return !(IsWordByte(c) || c == '.' || c == '/' || c == '-' || c == '_' || c == '@' ||
           c == ':' || c == '~' || c == '\\' || c == '$');
}

// Characters after an address that belong to the sentence around it.
bool IsClosing(char c) {
  return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == ')' ||
         c == ']' || c == '>' || c == '"' || c == '\'';
}

// The character before text[index] (UTF-8) lets an address begin: ASCII as MayPrecede
// says, and beyond ASCII anything but a letter ("⟨", "„", "–").
bool MayPrecedeCharacterBefore(std::string_view text, size_t index) {
  if (static_cast<uint8_t>(text[index - 1]) < 0x80) return MayPrecede(text[index - 1]);
  size_t size;
  return !IsWordLetter(CharacterAt(text, LastCharacterStart(text.substr(0, index)), size));
}

// Where the character that ends `text` begins when it belongs to the sentence around an
// address (IsClosing, or beyond ASCII what is no letter: "⟩", "”", "…"); npos otherwise.
size_t ClosingCharacterStart(std::string_view text) {
  if (static_cast<uint8_t>(text.back()) < 0x80)
    return IsClosing(text.back()) ? text.size() - 1 : std::string_view::npos;
  size_t start = LastCharacterStart(text), size;
  return IsWordLetter(CharacterAt(text, start, size)) ? std::string_view::npos : start;
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (IsUpper(c)) c = static_cast<char>(c + 32);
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

// The length of the run of `line` from `index` made of word bytes and `extra`.
size_t RunLength(std::string_view line, size_t index, std::string_view extra) {
  size_t end = index;
  while (end < line.size() && (IsWordByte(line[end]) || extra.find(line[end]) != extra.npos))
    ++end;
  return end - index;
}

// A value written in capitals stands for what the user puts there ("SIZE", "GRÖSSE"): no
// small letter of any script. A single capital is a value of its own ("--block-size=M").
bool IsPlaceholder(std::string_view v) {
  if (v.size() < 2 || !IsUpper(v.front())) return false;
  for (size_t pos = 0; pos < v.size();)
    if (platform::IsSmallLetter(platform::TakeUtf8(v, pos))) return false;
  return true;
}

// "-l", "-xyz", "--almost-all", "--size=" of "--size=SIZE" and all of "--sort=time".
size_t OptionLength(std::string_view line, size_t index) {
  size_t dashes = line.substr(index, 2) == "--" ? 2 : 1;
  size_t name = index + dashes;
  if (name >= line.size() || !IsAsciiLetterOrDigit(line[name])) return 0;
  size_t length = dashes + RunLength(line, name, "-_");
  if (index + length >= line.size() || line[index + length] != '=') return length;
  size_t value = index + length + 1;
  size_t valueLength = RunLength(line, value, "-_.,:/");
  std::string_view v = line.substr(value, valueLength);
  return IsPlaceholder(v) ? length + 1 : length + 1 + valueLength;
}

// Letters of one or two at a time, each with its full stop: "z.B.", "d.h.", "e.g.".
bool IsAbbreviation(std::string_view t) {
  size_t i = 0;
  while (i < t.size()) {
    size_t letters = 0;
    while (i < t.size() && IsAsciiLetter(t[i])) ++i, ++letters;
    if (letters == 0 || letters > 2 || i >= t.size() || t[i] != '.') return false;
    ++i;
  }
  return true;
}

// "foad1.sh", "README.md", "x86_64", "3.2.1a": a name with an extension in lower case or
// digits after its last full stop.
bool IsFileName(std::string_view t) {
  size_t dot = t.rfind('.');
  if (dot == t.npos || dot == 0 || dot + 1 >= t.size() || t.size() - dot - 1 > 5) return false;
  for (char c : t.substr(dot + 1))
    if (!IsLower(c) && !IsDigit(c)) return false;
  bool letter = false;
  for (char c : t) letter = letter || IsAsciiLetter(c);
  return letter && IsWordByte(t[dot - 1]);
}

// An identifier: "_" inside it, a digit next to a letter, or a capital after a small letter.
bool IsIdentifier(std::string_view t) {
  for (size_t i = 1; i < t.size(); ++i) {
    char a = t[i - 1], b = t[i];
    if ((a == '_' && IsWordByte(b)) || (IsWordByte(a) && b == '_')) return true;
    if ((IsDigit(a) && IsAsciiLetter(b)) || (IsAsciiLetter(a) && IsDigit(b))) return true;
    if (IsLower(a) && IsUpper(b)) return true;
  }
  return false;
}

bool HasVowel(std::string_view part) {
  for (char c : part)
    if (std::string_view("aeiouyAEIOUY").find(c) != std::string_view::npos ||
        static_cast<uint8_t>(c) >= 0x80)
      return true;
  return false;
}

// "procps-ng", "util-linux-ng": small letters in parts joined by "-", one of them of two
// letters or more without a vowel, which no English or German word is.
bool IsPackageName(std::string_view t) {
  if (t.find('-') == t.npos || t.front() == '-' || t.back() == '-') return false;
  for (char c : t)
    if (!IsLower(c) && !IsDigit(c) && c != '-') return false;
  for (size_t begin = 0; begin <= t.size();) {
    size_t end = std::min(t.find('-', begin), t.size());
    std::string_view part = t.substr(begin, end - begin);
    if (part.size() >= 2 && !HasVowel(part)) return true;
    begin = end + 1;
  }
  return false;
}

// "man(1)", "signal(7)", "printf(3p)".
size_t ReferenceLength(std::string_view line, size_t index, size_t name) {
  size_t open = index + name;
  if (open + 2 >= line.size() || line[open] != '(' || !IsDigit(line[open + 1])) return 0;
  size_t close = open + 1 + RunLength(line, open + 1, "");
  return close < line.size() && line[close] == ')' ? close + 1 - index : 0;
}

// "$SYSTEM", "$1", "${HOME}", "${x:-y}".
size_t VariableLength(std::string_view line, size_t index) {
  if (index + 1 >= line.size()) return 0;
  if (line[index + 1] == '{') {
    size_t close = line.find('}', index + 2);
    return close == line.npos || close == index + 2 ? 0 : close + 1 - index;
  }
  size_t name = RunLength(line, index + 1, "_");
  return name == 0 ? 0 : name + 1;
}

// A letter that is a word of its own: between blanks, brackets, quotes or the punctuation
// of a sentence, but not before a full stop, a hyphen or an apostrophe ("z.", "E-Mail",
// "I'm") nor after an apostrophe ("don't").
bool StandsAlone(std::string_view line, size_t index) {
  if (index > 0 && (line[index - 1] == '\'' || line[index - 1] == '`')) return false;
  if (index + 1 == line.size()) return true;
  char next = line[index + 1];
  return next == ' ' || next == '\t' || next == ',' || next == ';' || next == ':' ||
         next == ')' || next == ']' || next == '"' || next == '!' || next == '?' || next == '>';
}

// The length of the web address, e-mail address or path at `index` of `text`, 0 for none:
// up to the next blank, without the punctuation of the sentence around it.
size_t AddressLength(std::string_view text, size_t index) {
  char first = text[index];
  if (!IsWordByte(first) && first != '/' && first != '~' && first != '.') return 0;
  size_t end = std::min(text.find(' ', index), text.size());
  while (end > index + 1) {
    size_t last = ClosingCharacterStart(text.substr(0, end));
    if (last == std::string_view::npos || last <= index) break;
    end = last;
  }
  std::string_view token = text.substr(index, end - index);
  return IsWebAddress(token) || IsMailAddress(token) || IsPath(token) ? token.size() : 0;
}

}  // namespace

DividedAddress FindDividedAddress(const std::string& line, const std::string& nextLine) {
  std::string_view text(line);
  size_t hyphen = HyphenAtEnd(text);
  size_t indentation = std::min(nextLine.find_first_not_of(' '), nextLine.size());
  if (hyphen == 0 || indentation == nextLine.size()) return {};
  size_t blank = text.rfind(' ', text.size() - hyphen);
  size_t tokenStart = blank == std::string_view::npos ? 0 : blank + 1;
  std::string_view next = std::string_view(nextLine).substr(indentation);
  for (size_t at = tokenStart; at + hyphen < text.size(); at += CharacterSize(text, at)) {
    if (at > 0 && !MayPrecedeCharacterBefore(text, at)) continue;
    std::string_view part = text.substr(at, text.size() - hyphen - at);
    std::string joined = std::string(part) + std::string(next);
    size_t address = AddressLength(joined, 0);
    if (address > part.size()) return {at, address - part.size()};
  }
  return {};
}

size_t VerbatimLength(const std::string& line, size_t index, bool englishSource) {
  if (index >= line.size()) return 0;
  std::string_view text(line);
  char first = text[index];
  // A variable written with an escaped "$" ("\$MAN_PN" in a shell or a pager's prompt).
  if (first == '$' && index > 0 && text[index - 1] == '\\') return VariableLength(text, index);
  if (index > 0 && !MayPrecedeCharacterBefore(line, index)) return 0;
  if (first == '-') return OptionLength(text, index);
  if (first == '$') return VariableLength(text, index);
  if (size_t address = AddressLength(text, index)) return address;
  if (!IsWordByte(first)) return 0;

  size_t name = RunLength(text, index, "_");
  // The name of a manual page may hold "-" and "." ("man-pages(7)", "systemd.unit(5)").
  if (size_t reference = ReferenceLength(text, index, RunLength(text, index, "_-.")))
    return reference;
  size_t dotted = RunLength(text, index, "_-.");
  while (dotted > 0 && text[index + dotted - 1] == '.') --dotted;
  std::string_view dottedToken = text.substr(index, dotted);
  bool abbreviation = IsAbbreviation(text.substr(index, RunLength(text, index, ".")));
  if (!abbreviation && (IsFileName(dottedToken) || IsIdentifier(dottedToken) ||
                        IsPackageName(dottedToken)))
    return dotted;
  if (IsIdentifier(text.substr(index, name))) return name;
  if (name == 1 && IsAsciiLetter(first) && StandsAlone(text, index)) {
    bool oneLetterWord = englishSource && (first == 'a' || first == 'A' || first == 'I');
    return oneLetterWord ? 0 : 1;
  }
  return 0;
}

}  // namespace translation
