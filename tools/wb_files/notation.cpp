#include "notation.h"

#include <algorithm>
#include <cstdint>

namespace wb_files {
namespace {

// An abbreviation between slashes is marked with these two bytes while a sub-entry is
// taken apart, so that the "; " inside "/o.; od./" separates no synonyms.
constexpr char kAbbreviationOpen = '\x01', kAbbreviationClose = '\x02';

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordByte(char c) { return IsAsciiLetter(c) || (static_cast<uint8_t>(c) & 0x80) != 0; }

char Closing(char open) {
  switch (open) {
    case '{':
      return '}';
    case '[':
      return ']';
    case '(':
      return ')';
    case '<':
      return '>';
    case kAbbreviationOpen:
      return kAbbreviationClose;
    default:
      return 0;
  }
}

bool IsClosing(char c) {
  return c == '}' || c == ']' || c == ')' || c == '>' || c == kAbbreviationClose;
}

// Splits at `separator` where it stands outside braces, brackets, parentheses and
// abbreviations.
std::vector<std::string_view> SplitTopLevel(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (Closing(c)) ++depth;
    if (IsClosing(c) && depth > 0) --depth;
    if (depth == 0 && text.compare(i, separator.size(), separator) == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + separator.size();
      i = start - 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

// " /Abf./", " /o.; od./", " /a. D./": a slash after a blank (or at the start), a text
// without blanks but after ";", "," or ".", and a slash before the end, a blank or a
// separator.
// An abbreviation may itself hold slashes ("/A/C/", "/km/h/"), and the list adds a plural
// "s" after one ("/ER/s") or a remark in parentheses ("/2°/(book size)").
size_t AbbreviationEnd(std::string_view text, size_t slash) {
  if (slash > 0 && text[slash - 1] != ' ') return 0;
  if (slash + 1 >= text.size() || text[slash + 1] == ' ' || text[slash + 1] == '/') return 0;
  auto endsHere = [&](size_t end) {
    size_t after = end + 1;
    if (after < text.size() && text[after] == 's') ++after;
    return after >= text.size() ||
           std::string_view(" ;,()]|").find(text[after]) != std::string_view::npos;
  };
  for (size_t end = text.find('/', slash + 1); end != std::string_view::npos && end - slash <= 32;
       end = text.find('/', end + 1)) {
    for (size_t i = slash + 1; i < end; ++i)
      if (text[i] == ' ' && text[i - 1] != ';' && text[i - 1] != ',' && text[i - 1] != '.')
        return 0;
    if (endsHere(end)) return end + 1 < text.size() && text[end + 1] == 's' ? end + 1 : end;
  }
  return 0;
}

// "andere/r/s", "welche(r,s)", "verhinderte(r/s)": the adjective's form in -e (the
// list also has "jeder/r/s").
bool GenderEndingAt(std::string_view text, size_t i, size_t& length) {
  if (i == 0 || !IsWordByte(text[i - 1])) return false;
  for (std::string_view ending : {"/r/s", "(r/s)", "(r,s)"}) {
    if (text.compare(i, ending.size(), ending) != 0) continue;
    size_t after = i + ending.size();
    if (after < text.size() && IsWordByte(text[after])) continue;
    length = ending.size();
    return true;
  }
  return false;
}

// The abbreviations marked, the gender endings taken off.
std::string Normalised(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    size_t length;
    if (GenderEndingAt(text, i, length)) {
      i += length - 1;
      continue;
    }
    if (text[i] == '/') {
      if (size_t end = AbbreviationEnd(text, i)) {
        size_t close = text[end] == '/' ? end : end - 1;  // a plural "s" after it goes too
        out += kAbbreviationOpen;
        out.append(text.substr(i + 1, close - i - 1));
        out += kAbbreviationClose;
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void AddAbbreviations(std::string_view inner, std::vector<std::string>& out) {
  size_t start = 0;
  while (start <= inner.size()) {
    size_t end = inner.find_first_of(";,", start);
    std::string part =
        Trimmed(inner.substr(start, end == std::string_view::npos ? end : end - start));
    if (!part.empty()) out.push_back(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

// A label, a remark or an abbreviation taken out before a comma, "!" or "?" leaves a
// blank before it ("autorisieren [geh.], etw. zu tun", "Kruzitürken (noch einmal)!"),
// one taken out after a comma a comma at the end ("diagnosis /PGD/, /PIGD/"); both go.
std::string WithoutStrayCommas(const std::string& plain) {
  std::string text;
  for (char c : plain) {
    if (c == ',' || c == '!' || c == '?')
      while (!text.empty() && text.back() == ' ') text.pop_back();
    text += c;
  }
  while (!text.empty() && (text.back() == ',' || text.back() == ' ')) text.pop_back();
  while (!text.empty() && (text.front() == ',' || text.front() == ' ')) text.erase(0, 1);
  return text;
}

// Takes the annotations out of a synonym. Parentheses inside a word mark optional
// letters, "(a)round", and keep their text.
Phrase ParsePhrase(std::string_view text) {
  Phrase phrase;
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    char open = text[i];
    char close = Closing(open);
    if (close == 0) {
      plain += open;
      continue;
    }
    int depth = 0;
    size_t end = i;
    for (; end < text.size(); ++end) {
      if (text[end] == open) ++depth;
      if (text[end] == close && --depth == 0) break;
    }
    std::string inner(text.substr(i + 1, std::min(end, text.size()) - i - 1));
    bool insideWord = open == '(' && i > 0 && IsWordByte(text[i - 1]) && end + 1 < text.size() &&
                      IsWordByte(text[end + 1]);
    bool beforeWord = open == '(' && (i == 0 || text[i - 1] == ' ') && end + 1 < text.size() &&
                      IsWordByte(text[end + 1]) && inner.find(' ') == std::string::npos;
    if (insideWord || beforeWord) {
      plain += inner;
    } else if (open == '{') {
      phrase.markers.push_back(Trimmed(inner));
    } else if (open == '[') {
      phrase.labels.push_back(Trimmed(inner));
    } else if (open == '(') {
      phrase.remarks.push_back(Trimmed(inner));
    } else if (open == kAbbreviationOpen) {
      AddAbbreviations(inner, phrase.abbreviations);
    }
    i = end;
  }
  phrase.text = WithoutStrayCommas(Trimmed(plain));
  return phrase;
}

// The text ends like a sentence: ".", "!", "?" or "…", quotes after it, and no label,
// marker or remark behind it.
bool EndsLikeSentence(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\''))
    text.remove_suffix(1);
  for (std::string_view quote : {"“", "”", "’"})
    if (text.ends_with(quote)) text.remove_suffix(quote.size());
  return text.ends_with(".") || text.ends_with("!") || text.ends_with("?") || text.ends_with("…");
}

// An example sentence of several clauses, "He didn’t push me; I fell.", "You’ll have to
// knock; our doorbell doesn’t work.", is one synonym: a ";" inside a sentence that ends
// the sub-entry separates nothing where the clause before it begins with a capital,
// has several words and ends no sentence, and the clause after it goes on in lower case
// (or with "I").
std::vector<std::string_view> SentencesJoined(std::vector<std::string_view> parts) {
  if (parts.size() < 2 || !EndsLikeSentence(parts.back())) return parts;
  std::vector<std::string_view> joined{parts[0]};
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string before = Trimmed(joined.back()), after = Trimmed(parts[i]);
    bool clause = !before.empty() && before[0] >= 'A' && before[0] <= 'Z' &&
                  std::count(before.begin(), before.end(), ' ') >= 2 && !EndsLikeSentence(before);
    bool goesOn = !after.empty() && ((after[0] >= 'a' && after[0] <= 'z') ||
                                     after.starts_with("I ") || after.starts_with("I’"));
    if (clause && goesOn)
      joined.back() = std::string_view(joined.back().data(),
                                       parts[i].data() + parts[i].size() - joined.back().data());
    else
      joined.push_back(parts[i]);
  }
  return joined;
}

bool IsPerson(std::string_view word, Language language) {
  static const std::string_view kGerman[] = {"ich", "du", "er", "sie", "es", "wir", "ihr", "Sie"};
  static const std::string_view kEnglish[] = {"I", "you", "he", "she", "it", "we", "they"};
  if (language == Language::German)
    return std::find(std::begin(kGerman), std::end(kGerman), word) != std::end(kGerman);
  return std::find(std::begin(kEnglish), std::end(kEnglish), word) != std::end(kEnglish);
}

}  // namespace

std::string Trimmed(std::string_view text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string_view> SubEntries(std::string_view side) {
  return SplitTopLevel(side, " | ");
}

std::vector<Phrase> Synonyms(std::string_view subEntry) {
  std::string normalised = Normalised(subEntry);
  std::vector<Phrase> phrases;
  for (std::string_view part : SentencesJoined(SplitTopLevel(normalised, ";"))) {
    Phrase phrase = ParsePhrase(part);
    // A synonym that is only an abbreviation, "/i.e./ (id est)", is the abbreviation.
    if (phrase.text.empty() && !phrase.abbreviations.empty()) {
      phrase.text = phrase.abbreviations.front();
      phrase.abbreviations.erase(phrase.abbreviations.begin());
      phrase.onlyAbbreviation = true;
    }
    if (!phrase.text.empty()) phrases.push_back(std::move(phrase));
  }
  return phrases;
}

bool WithoutPersons(std::string& text, Language language) {
  size_t blank = text.find(' ');
  if (blank == std::string::npos || blank + 1 >= text.size()) return false;
  std::string_view persons = std::string_view(text).substr(0, blank);
  for (size_t start = 0; start <= persons.size();) {
    size_t slash = persons.find('/', start);
    if (!IsPerson(persons.substr(start, slash == std::string_view::npos ? slash : slash - start),
                  language))
      return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  std::string form = text.substr(blank + 1);
  // "I concur.", "Ich bin hingefallen.": a sentence, not a form of the table.
  if (form.find('/') != std::string::npos || EndsLikeSentence(form)) return false;
  text = std::move(form);
  return true;
}

}  // namespace wb_files
