// Which lines of a letter file stand for a word: the key is the word's beginning up to a
// word boundary, or, with the inflection allowance, a little shorter when the letters left
// over are an ending of the language.
#include "dictionary/search_rules.h"

#include <algorithm>
#include <iterator>

#include "dictionary/entry.h"
#include "dictionary/letters.h"
#include "state/settings.h"

namespace dictionary {
namespace {

size_t Allowance(size_t k) { return k <= 3 ? 0 : k == 4 ? 1 : k == 5 ? 2 : 3; }

// The endings of inflected forms: a key shorter than the word fits it only when the
// letters left over are one of them ("houses" is "house" + s, but "ENTER" is not "Ente" +
// r, nor "erlangst" "Erlan" + gst).
constexpr std::string_view kGermanEndings[] = {"e", "en", "em", "er", "ern", "es",  "n",
                                               "s", "st", "t",  "et", "te",  "ten", "est"};
constexpr std::string_view kEnglishEndings[] = {"s", "es", "ed", "d", "ing", "er", "est", "ly"};

}  // namespace

bool IsEnding(std::string_view letters, bool german) {
  char folded[4] = {};
  if (letters.size() > 3) return false;
  for (size_t i = 0; i < letters.size(); ++i) {
    char c = letters[i];
    folded[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
  std::string_view ending(folded, letters.size());
  auto matches = [&](std::string_view e) { return e == ending; };
  return german ? std::any_of(std::begin(kGermanEndings), std::end(kGermanEndings), matches)
                : std::any_of(std::begin(kEnglishEndings), std::end(kEnglishEndings), matches);
}

Search SearchFor(std::string_view file, std::string_view word, bool inflectedForms) {
  Search s;
  s.file = file;
  s.word = word.substr(0, kMaxTextLength);
  s.tail = s.word.empty() ? s.word : s.word.substr(1, kMaxKeyLength);
  while (s.k < s.tail.size() && IsLetter(static_cast<uint8_t>(s.tail[s.k]))) ++s.k;
  s.inflectedForms = inflectedForms;
  s.germanEndings = state::GermanToEnglish();
  s.m = inflectedForms ? Allowance(s.k) : 0;
  return s;
}

bool CanStandFor(const Search& s, std::string_view key, bool hasStar) {
  return hasStar && !key.empty() && Folded(key[0]) == Folded(s.word[0]);
}

bool Fits(const Search& s, std::string_view line, size_t& d) {
  bool hasStar;
  std::string_view key = LineKey(line, hasStar);
  if (!CanStandFor(s, key, hasStar)) return false;
  d = key.size() - 1;
  return d <= s.tail.size() && CompareFoldedText(s.tail.substr(0, d), key.substr(1)) == 0 &&
         FittingLength(s, d);
}

int64_t PositionOf(std::string_view file, const TextLine& line) {
  if (!line.atEnd) return static_cast<int64_t>(line.start);
  bool endsWithLineEnd = !file.empty() && (file.back() == '\r' || file.back() == '\n');
  return static_cast<int64_t>(file.size()) + (endsWithLineEnd ? 0 : 1);
}

}  // namespace dictionary
