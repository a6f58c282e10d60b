// The search over whole letter files: a folded copy of each file (kept with its contents)
// is searched with memmem for the folded text, and each place found is checked against the
// fields of its line; a regular expression is matched field by field, line by line.
#include "dictionary/dictionary_search.h"

#include <cstring>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/letter_contents.h"
#include "dictionary/letter_files.h"
#include "dictionary/letter_search_data.h"
#include "dictionary/letter_text.h"
#include "dictionary/letters.h"
#include "platform/files.h"
#include "platform/patterns.h"

namespace dictionary {

namespace {

// Lines of a letter file between two questions whether the user interrupts.
constexpr size_t kLinesBetweenPolls = 4096;

std::string FoldedText(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(Folded(c));
  return folded;
}

// A regular expression folded as the text it is matched against, except the names of
// its character classes ("[:alpha:]").
std::string FoldedPattern(std::string_view pattern) {
  std::string folded;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern.compare(i, 2, "[:") == 0) {
      size_t close = pattern.find(":]", i + 2);
      if (close != std::string_view::npos) {
        folded.append(pattern.substr(i, close + 2 - i));
        i = close + 1;
        continue;
      }
    }
    folded += static_cast<char>(Folded(pattern[i]));
  }
  return folded;
}

// The searched fields of a line: the key before the first "*" and the translations after
// the second; `translations` is empty (at the line's end) when there is no second "*".
struct Fields {
  bool entry = false;  // the line has a key field
  size_t keyEnd = 0;
  size_t translationsStart = 0;
};

Fields FieldsOf(std::string_view line) {
  Fields f;
  size_t first = line.find('*');
  if (first == std::string_view::npos) return f;
  f.entry = true;
  f.keyEnd = first;
  size_t second = line.find('*', first + 1);
  f.translationsStart = second == std::string_view::npos ? line.size() : second + 1;
  return f;
}

bool Wanted(SearchField asked, SearchField field) {
  return asked == SearchField::All || asked == field;
}

// The text found at `at` in `line` lies within a field that is searched (and, for a word,
// has no letter on either side within it).
bool FitsAt(std::string_view line, const Fields& f, size_t at, size_t length,
            const SearchRequest& request) {
  size_t begin = 0, end = 0;
  if (Wanted(request.field, SearchField::Keys) && at + length <= f.keyEnd) {
    end = f.keyEnd;
  } else if (Wanted(request.field, SearchField::Translations) && at >= f.translationsStart) {
    begin = f.translationsStart;
    end = line.size();
  } else {
    return false;
  }
  if (request.kind != SearchKind::Word) return true;
  bool letterBefore = at > begin && IsLetter(static_cast<uint8_t>(line[at - 1]));
  bool letterAfter = at + length < end && IsLetter(static_cast<uint8_t>(line[at + length]));
  return !letterBefore && !letterAfter;
}

struct LineSpan {
  size_t start = 0, length = 0;
};

// The lines of the folded file in which the folded text fits, in file order.
void FindText(std::string_view folded, const std::string& needle, const SearchRequest& request,
              std::vector<LineSpan>& lines) {
  size_t from = 0;
  while (from < folded.size()) {
    const void* place =
        memmem(folded.data() + from, folded.size() - from, needle.data(), needle.size());
    if (place == nullptr) break;
    size_t at = static_cast<size_t>(static_cast<const char*>(place) - folded.data());
    size_t start = folded.rfind('\r', at);
    start = start == std::string_view::npos ? 0 : start + 1;
    size_t end = std::min(folded.find('\r', at), folded.size());
    std::string_view line = folded.substr(start, end - start);
    if (FitsAt(line, FieldsOf(line), at - start, needle.size(), request)) {
      lines.push_back({start, end - start});
      from = end + 1;
    } else {
      from = at + 1;
    }
  }
}

// The lines of the folded file whose searched fields match the expression, in file order;
// false when interrupted.
bool MatchPattern(std::string_view folded, const platform::RegularExpression& pattern,
                  const SearchRequest& request, const std::function<bool()>& interrupted,
                  std::vector<LineSpan>& lines) {
  size_t count = 0;
  for (size_t start = 0; start < folded.size();) {
    if (++count % kLinesBetweenPolls == 0 && interrupted()) return false;
    size_t end = std::min(folded.find('\r', start), folded.size());
    std::string_view line = folded.substr(start, end - start);
    Fields f = FieldsOf(line);
    bool fits =
        f.entry &&
        ((Wanted(request.field, SearchField::Keys) && pattern.Matches(line.substr(0, f.keyEnd))) ||
         (Wanted(request.field, SearchField::Translations) && f.translationsStart < line.size() &&
          pattern.Matches(line.substr(f.translationsStart))));
    if (fits) lines.push_back({start, end - start});
    start = end + 1;
  }
  return true;
}

}  // namespace

SearchEnd SearchDictionary(const SearchRequest& request,
                           const std::function<bool(std::string_view line)>& hit,
                           const std::function<bool()>& interrupted, const FaultReport& report,
                           std::string& error) {
  std::string needle = FoldedText(request.text);
  platform::RegularExpression pattern;
  if (request.kind == SearchKind::Pattern && !pattern.Compile(FoldedPattern(request.text), error))
    return SearchEnd::BadPattern;
  bool anyFile = false;
  CloseLetterFile();
  for (char letter : std::string_view(LetterTable, 30)) {
    if (!IsInitialLetter(static_cast<uint8_t>(letter))) continue;
    if (interrupted()) return SearchEnd::Stopped;
    if (!platform::FileExists(LetterFilePath(letter))) continue;
    if (DictionaryFault fault = OpenLetterFile(letter); fault.Failed()) {
      if (report) report(fault);
      continue;
    }
    anyFile = true;
    if (needle.empty()) continue;
    std::string_view contents = LetterFileContents();
    std::string_view folded = LetterFileSearchData()->folded;
    std::vector<LineSpan> lines;
    if (request.kind == SearchKind::Pattern) {
      if (!MatchPattern(folded, pattern, request, interrupted, lines)) {
        CloseLetterFile();
        return SearchEnd::Stopped;
      }
    } else {
      FindText(folded, needle, request, lines);
    }
    // The file is in descending key order; the hits go out ascending.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      if (!hit(contents.substr(line->start, std::min(line->length, kMaxLineLength)))) {
        CloseLetterFile();
        return SearchEnd::Stopped;
      }
    }
    CloseLetterFile();
  }
  return anyFile ? SearchEnd::Complete : SearchEnd::NoDictionary;
}

bool HasTranslation(std::string_view line, std::string_view word) {
  Fields f = FieldsOf(line);
  if (!f.entry) return false;
  std::string_view rest = line.substr(f.translationsStart);
  while (true) {
    size_t slash = rest.find('/');
    std::string_view translation = rest.substr(0, slash);
    translation = translation.substr(0, translation.find('#'));
    while (!translation.empty() && translation.back() == ' ') translation.remove_suffix(1);
    while (!translation.empty() && translation.front() == ' ') translation.remove_prefix(1);
    if (!translation.empty() && CompareFoldedText(translation, word) == 0) return true;
    if (slash == std::string_view::npos) return false;
    rest.remove_prefix(slash + 1);
  }
}

}  // namespace dictionary
