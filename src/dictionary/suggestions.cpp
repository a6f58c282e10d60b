// The nearest keys: a bounded edit distance (letters left out, put in, replaced, or two
// neighbours swapped) computed over the sorted keys of a letter as over a tree of their
// beginnings. Keys that share a beginning share the rows of the distance table for it, and
// a beginning whose row is already beyond the bound is passed over with every key that
// shares it, so that only a small part of the keys is looked at.
#include "dictionary/suggestions.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "dictionary/entry.h"
#include "dictionary/letter_contents.h"
#include "dictionary/letter_files.h"
#include "dictionary/letter_search_data.h"
#include "dictionary/letter_text.h"
#include "dictionary/letters.h"
#include "dictionary/word_alone.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/morphology.h"
#include "state/settings.h"

namespace dictionary {

namespace {

struct Candidate {
  std::string key;  // as it stands in the letter file
  std::string folded;
  int cost = 0;  // two for each edit, one for another spelling of an umlaut or ß
};

// Folded capitals of the umlauts and ß (which folds to itself), with the two letters that
// stand for them.
struct Spelling {
  char umlaut;
  const char* letters;
};
constexpr Spelling kSpellings[] = {{'\x8E', "AE"}, {'\x99', "OE"}, {'\x9A', "UE"}, {'\xE1', "SS"}};

// The word with every umlaut written out, and with every pair that stands for one written
// as the umlaut.
std::array<std::string, 2> UmlautVariants(const std::string& word) {
  std::string written, joined;
  for (size_t i = 0; i < word.size(); ++i) {
    bool done = false;
    for (const Spelling& s : kSpellings) {
      if (word[i] == s.umlaut) {
        written += s.letters;
        joined += word[i];
        done = true;
        break;
      }
      if (word.compare(i, 2, s.letters) == 0) {
        written += s.letters;
        joined += s.umlaut;
        ++i;
        done = true;
        break;
      }
    }
    if (!done) {
      written += word[i];
      joined += word[i];
    }
  }
  return {written, joined};
}

// The distance table of the word against the beginnings of keys: row d belongs to the
// first d characters of the key being looked at.
class DistanceRows {
 public:
  explicit DistanceRows(std::string_view word) : word_(word), width_(word.size() + 1) {
    cells_.resize((kMaxKeyLength + 1) * width_);
    for (size_t j = 0; j < width_; ++j) cells_[j] = static_cast<int>(j);
  }

  // Row d + 1 for the key character key[d] (rows up to d being those of key's beginning);
  // returns the least value in it.
  int Extend(std::string_view key, size_t d) {
    int* row = Row(d + 1);
    const int* above = Row(d);
    char c = key[d];
    row[0] = static_cast<int>(d + 1);
    int least = row[0];
    for (size_t j = 1; j < width_; ++j) {
      int value =
          std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (c == word_[j - 1] ? 0 : 1)});
      if (d > 0 && j > 1 && c == word_[j - 2] && key[d - 1] == word_[j - 1])
        value = std::min(value, Row(d - 1)[j - 2] + 1);
      row[j] = value;
      least = std::min(least, value);
    }
    return least;
  }

  int Distance(size_t keyLength) const { return Row(keyLength)[width_ - 1]; }

 private:
  int* Row(size_t d) { return cells_.data() + d * width_; }
  const int* Row(size_t d) const { return cells_.data() + d * width_; }
  std::string_view word_;
  size_t width_;
  std::vector<int> cells_;
};

// The keys of the open letter file within `most` edits of the folded `word`, each at
// the cost of its edits plus `extra`.
void NearKeys(const std::string& word, int most, int extra, std::vector<Candidate>& found) {
  const LetterSearchData* data = LetterFileSearchData();
  if (data == nullptr) return;
  std::string_view contents = LetterFileContents();
  DistanceRows rows(word);
  std::string_view beginning;  // the key whose rows are in the table
  size_t valid = 0;            // rows 1 to `valid` belong to beginning's first characters
  const auto& keys = data->Keys();
  for (size_t i = 0; i < keys.size();) {
    std::string_view key = data->FoldedKey(keys[i]);
    size_t shared = 0;
    size_t limit = std::min(valid, key.size());
    while (shared < limit && beginning[shared] == key[shared]) ++shared;
    size_t d = shared;
    bool beyond = false;
    for (; d < key.size(); ++d) {
      if (rows.Extend(key, d) > most) {
        beyond = true;
        break;
      }
    }
    beginning = key;
    if (beyond) {
      // Every key that begins with these d + 1 characters is as far at least.
      valid = d + 1;
      std::string_view head = key.substr(0, valid);
      auto next = std::partition_point(keys.begin() + static_cast<long>(i) + 1, keys.end(),
                                       [&](const LetterSearchData::Key& k) {
                                         return data->FoldedKey(k).substr(0, head.size()) == head;
                                       });
      i = static_cast<size_t>(next - keys.begin());
      continue;
    }
    valid = key.size();
    int distance = rows.Distance(key.size());
    if (distance <= most)
      found.push_back({std::string(contents.substr(keys[i].start, keys[i].length)),
                       std::string(key), 2 * distance + extra});
    ++i;
  }
}

// The folded initials whose letter files are searched for `word` (folded).
std::string InitialsFor(const std::string& word) {
  std::string initials;
  auto add = [&](char c) {
    auto folded = static_cast<char>(FoldLetter(static_cast<uint8_t>(c)));
    if (IsInitialLetter(static_cast<uint8_t>(folded)) && initials.find(folded) == std::string::npos)
      initials += folded;
  };
  add(word[0]);
  for (auto [plain, umlaut] : {std::pair{'A', '\x8E'}, {'O', '\x99'}, {'U', '\x9A'}}) {
    if (word[0] == plain) add(umlaut);
    if (word[0] == umlaut) add(plain);
  }
  if (word.size() > 1) add(word[1]);
  return initials;
}

std::vector<std::string> SpellingKeys(const std::string& word, const FaultReport& report) {
  auto language = state::GermanToEnglish() ? platform::MorphologyLanguage::German
                                           : platform::MorphologyLanguage::English;
  std::vector<std::string> keys;
  DictionaryEntry kept = CurrentEntry;
  for (const std::string& utf8 :
       platform::SpellingSuggestions(language, platform::Cp437ToUtf8(word))) {
    std::string suggestion = platform::Utf8ToCp437(utf8, 0);
    if (suggestion.empty() || !IsLetter(static_cast<uint8_t>(suggestion[0]))) continue;
    if (!LookupAlone(suggestion, false, report)) continue;
    if (std::find(keys.begin(), keys.end(), CurrentEntry.EntryKey) == keys.end())
      keys.push_back(CurrentEntry.EntryKey);
    if (keys.size() == kMostSuggestions) break;
  }
  CurrentEntry = kept;
  return keys;
}

}  // namespace

std::vector<std::string> SuggestKeys(std::string_view text, const FaultReport& report) {
  size_t run = 0;
  while (run < text.size() && run < kMaxKeyLength && IsLetter(static_cast<uint8_t>(text[run])))
    ++run;
  if (run == 0) return {};
  std::string word(text.substr(0, run));
  std::string folded;
  for (char c : word) folded += static_cast<char>(Folded(c));
  int most = run <= 4 ? 1 : 2;

  // The word as it is, and spelt otherwise: that costs less than an edit, and the edits
  // allowed then are one fewer.
  std::vector<std::pair<std::string, int>> searches{{folded, 0}};
  for (const std::string& variant : UmlautVariants(folded))
    if (variant != folded && variant.size() <= kMaxKeyLength) searches.emplace_back(variant, 1);

  std::vector<Candidate> found;
  for (const auto& [searched, extra] : searches) {
    for (char initial : InitialsFor(searched)) {
      if (!platform::FileExists(LetterFilePath(initial))) continue;
      if (DictionaryFault fault = OpenLetterFile(initial); fault.Failed()) {
        if (report) report(fault);
        continue;
      }
      NearKeys(searched, extra == 0 ? most : most - 1, extra, found);
      CloseLetterFile();
    }
  }
  // The word itself is no suggestion, nor is a key twice.
  std::erase_if(found, [&](const Candidate& c) { return c.folded == folded; });
  auto length = [&](const Candidate& c) {
    return std::abs(static_cast<long>(c.key.size()) - static_cast<long>(run));
  };
  std::sort(found.begin(), found.end(), [&](const Candidate& a, const Candidate& b) {
    if (a.cost != b.cost) return a.cost < b.cost;
    if (length(a) != length(b)) return length(a) < length(b);
    return a.folded < b.folded;
  });
  std::vector<std::string> keys;
  for (const Candidate& c : found) {
    if (std::find(keys.begin(), keys.end(), c.key) != keys.end()) continue;
    keys.push_back(c.key);
    if (keys.size() == kMostSuggestions) break;
  }
  if (keys.empty()) keys = SpellingKeys(word, report);
  return keys;
}

}  // namespace dictionary
