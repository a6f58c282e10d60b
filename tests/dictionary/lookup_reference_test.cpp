// The lookup against a plain linear search over the same letter file, for every key of a
// generated dictionary and for many other words; and the lookup on damaged files.
#include <gtest/gtest.h>

#include <cctype>

#include <map>
#include <random>
#include <set>

#include "dictionary/find_entry.h"
#include "dictionary/letter_text.h"
#include "dictionary/letters.h"
#include "dictionary/scan_index.h"
#include "dictionary_fixture.h"
#include "translation/dictionary_shown.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::InFileOrder;
using dictionary_test::Joined;
using testing_support::Session;

struct Expected {
  bool found = false;
  std::string key;
  int64_t position = 0;
};

bool IsLetter(char c) { return dictionary::IsLetter(static_cast<uint8_t>(c)); }

std::string FoldedText(const std::string& text) {
  std::string folded;
  for (char c : text) folded += static_cast<char>(dictionary::Folded(c));
  return folded;
}

// The file's lines with their folded keys, for a linear search that does not rely on
// their order.
struct Reference {
  std::vector<std::string> lines;
  std::map<std::string, size_t, std::less<>> firstWithKey;  // folded key → first line holding it
  std::vector<int64_t> starts;
  std::vector<std::string> sortKeys;  // folded headwords with the first "*" as code 1
  int64_t end = 0;                    // the file size + 1

  explicit Reference(const std::vector<std::string>& fileLines) : lines(fileLines) {
    for (size_t i = 0; i < lines.size(); ++i) {
      size_t star = lines[i].find('*');
      if (star != std::string::npos && star > 0)
        firstWithKey.emplace(FoldedText(lines[i].substr(0, star)), i);
      starts.push_back(end);
      end += static_cast<int64_t>(lines[i].size()) + 1;
      std::string key = FoldedText(lines[i].substr(0, 80));
      if (star != std::string::npos && star < 80) key[star] = '\x01';
      sortKeys.push_back(key);
    }
  }

  // An ending of the direction's source language, in any case.
  static bool IsEnding(std::string letters) {
    for (char& c : letters) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::set<std::string> german = {"e",  "en", "em", "er", "ern", "es", "n",
                                                 "s",  "st", "t",  "et", "te",  "ten", "est"};
    static const std::set<std::string> english = {"s", "es", "ed", "d", "ing", "er", "est", "ly"};
    return (state::GermanToEnglish() ? german : english).count(letters) > 0;
  }

  // The first line of the file whose key is the word's beginning up to a word boundary,
  // or (inflected) up to at most m letters before the end of its first run of letters
  // when those letters are an ending.
  Expected Search(const std::string& word, bool inflected) const {
    std::string tail = word.substr(1, 80);
    size_t k = 0;
    while (k < tail.size() && IsLetter(tail[k])) ++k;
    size_t m = !inflected || k <= 3 ? 0 : k == 4 ? 1 : k == 5 ? 2 : 3;
    size_t best = lines.size();
    size_t bestD = 0;
    std::string folded = FoldedText(word.substr(0, tail.size() + 1));
    for (size_t d = 0; d <= tail.size(); ++d) {
      bool boundary = d == tail.size() || !IsLetter(tail[d]) ||
                      (inflected && d < k && k <= d + m && IsEnding(tail.substr(d, k - d)));
      if (!boundary) continue;
      auto found = firstWithKey.find(std::string_view(folded).substr(0, d + 1));
      if (found != firstWithKey.end() && found->second < best) {
        best = found->second;
        bestD = d;
      }
    }
    Expected e;
    if (best == lines.size()) return e;
    e.found = true;
    e.key = bestD < k ? word.substr(0, k + 1) : lines[best].substr(0, bestD + 1);
    e.position = starts[best];
    return e;
  }

  // For a word of letters only looked up without the allowance: the start of the first
  // line whose headword sorts below the word.
  int64_t PlaceOf(const std::string& word) const {
    std::string wordKey = FoldedText(word).substr(1) + '\x01';
    for (size_t i = 0; i < lines.size(); ++i)
      if (std::string_view(sortKeys[i]).substr(1) < wordKey) return starts[i];
    return end;
  }
};

// Keys of the letter h from an alphabet that reaches every run: letters with umlauts and
// ß, accented letters, blanks, hyphens and apostrophes.
std::vector<std::string> GeneratedKeys(std::mt19937& random, size_t count) {
  static const std::vector<std::string> kPieces = {
      "a", "e", "i", "o", "u",  "s",  "n",  "r",   "t",    "h",     "ä", "ö", "ü", "ß",
      "é", " ", "-", "'", "en", "er", "es", "aus", "haus", "house", "A", "U", "Ä"};
  std::set<std::string> folded;
  std::vector<std::string> keys;
  while (keys.size() < count) {
    std::string key = random() % 2 ? "h" : "H";
    size_t pieces = 1 + random() % 5;
    for (size_t i = 0; i < pieces; ++i) key += Cp(kPieces[random() % kPieces.size()]);
    if (random() % 40 == 0) key = key.substr(0, 1);
    if (key.back() == ' ' || !folded.insert(FoldedText(key)).second) continue;
    keys.push_back(key);
  }
  return keys;
}

TEST(LookupReference, AgreesWithALinearSearch) {
  Session s;
  Dictionary dict(s);
  std::mt19937 random(20240501);
  std::vector<std::string> keys = GeneratedKeys(random, 3000);
  std::vector<std::string> lines;
  for (size_t i = 0; i < keys.size(); ++i) lines.push_back(keys[i] + "*0s*t" + std::to_string(i));
  lines = InFileOrder(lines);
  dict.WriteRaw('h', Joined(lines));
  Reference reference(lines);
  ASSERT_TRUE(dictionary::LoadIndex());

  std::vector<std::string> words;
  static const char* kEndings[] = {"", "s", "en", "ern", " x", "-y", "'s", "lich"};
  for (const std::string& key : keys) {
    for (const char* ending : kEndings) words.push_back(key + ending);
    if (key.size() > 2) words.push_back(key.substr(0, key.size() - 1));
  }
  for (int i = 0; i < 2000; ++i) {
    std::string word = GeneratedKeys(random, 1)[0];
    words.push_back(word);
    words.push_back(word + " " + keys[random() % keys.size()]);
  }
  int found = 0, checked = 0;
  for (const std::string& word : words) {
    for (bool inflected : {false, true}) {
      Expected expected = reference.Search(word, inflected);
      state::Settings.InflectedForms = inflected;
      ASSERT_FALSE(dictionary::OpenLetterFile('h').Failed());
      bool result = dictionary::LookupEntry(word);
      SCOPED_TRACE(dictionary_test::Utf(word) + (inflected ? " (inflected)" : ""));
      ASSERT_EQ(result, expected.found);
      const auto& e = dictionary::CurrentEntry;
      if (expected.found) {
        ++found;
        ASSERT_EQ(e.EntryKey, expected.key);
        ASSERT_EQ(e.EntryPosition, expected.position);
      } else if (!inflected && std::all_of(word.begin(), word.end(), IsLetter)) {
        ++checked;
        ASSERT_EQ(e.EntryPosition, reference.PlaceOf(word));
      }
    }
  }
  EXPECT_GT(found, 10000);
  EXPECT_GT(checked, 1000);
}

// The scan index, through which a long forward scan jumps, gives the walk's results in
// files of long runs of phrases with one first word, in order or not, with equal keys,
// keys beyond 80 characters and CR LF ends.
TEST(LookupReference, TheScanIndexChangesNoResult) {
  Session s;
  Dictionary dict(s);
  std::mt19937 random(7);
  static const char* kWords[] = {"the",   "a",    "house", "of",    "cards", "is",
                                 "great", "old",  "tree",  "theme", "then",  "there",
                                 "ä",     "über", "s",     "'s",    "-"};
  auto phrase = [&](size_t words) {
    std::string text = "the";
    for (size_t i = 0; i < words; ++i)
      text += std::string(i % 3 == 2 ? "-" : " ") + kWords[random() % 17];
    return Cp(text);
  };
  std::vector<std::string> lines;
  for (int i = 0; i < 1500; ++i)
    lines.push_back(phrase(random() % 6) + "*0w*t" + std::to_string(i));
  lines.push_back("the*0t*der");
  lines.push_back("them*0p*sie");
  lines.push_back("t*0w*t");
  std::vector<std::string> sorted = InFileOrder(lines);
  lines.push_back("the " + std::string(90, 'x') + "*0w*long");
  std::vector<std::string> withLongKeys = InFileOrder(lines);
  std::vector<std::string> withoutHeadword;  // the words of "the …" found nowhere
  for (const std::string& line : sorted)
    if (line.rfind("the*", 0) != 0 && line.rfind("t*", 0) != 0) withoutHeadword.push_back(line);
  std::vector<std::string> shuffled = sorted;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  struct File {
    const char* what;
    std::string bytes;
  };
  for (const File& f :
       std::initializer_list<File>{{"sorted", Joined(sorted)},
                                   {"CR LF", Joined(sorted, "\r\n")},
                                   {"no headword", Joined(withoutHeadword)},
                                   {"a key of 94 characters", Joined(withLongKeys)},
                                   {"unsorted", Joined(shuffled)},
                                   {"an empty line", Joined(sorted) + "\r\r" + Joined(sorted)}}) {
    SCOPED_TRACE(f.what);
    dict.WriteRaw('t', f.bytes);
    ASSERT_TRUE(dictionary::LoadIndex());
    dictionary::ScanIndex index = dictionary::BuildScanIndex(f.bytes);
    const dictionary::IndexRow* row = &dictionary::DictionaryIndex[19];
    // Words of the phrases, and words whose only fitting key lies far after their place.
    static const char* kStrangers[] = {" zebra", " aardvark", " qq",  " ärger",      "-x", "'x",
                                       "q",      "m",         "ater", " house of z", " z", ""};
    for (int i = 0; i < 3000; ++i) {
      std::string word = phrase(random() % 9) + (random() % 3 ? "" : "s");
      if (i % 2) word = phrase(random() % 3) + Cp(kStrangers[random() % 12]);
      for (bool inflected : {false, true}) {
        dictionary::FoundEntry walked = dictionary::FindEntry(f.bytes, row, word, inflected);
        dictionary::FoundEntry jumped =
            dictionary::FindEntry(f.bytes, row, word, inflected, &index);
        ASSERT_EQ(walked.found, jumped.found) << dictionary_test::Utf(word);
        ASSERT_EQ(walked.position, jumped.position) << dictionary_test::Utf(word);
        ASSERT_EQ(walked.line.data(), jumped.line.data()) << dictionary_test::Utf(word);
        ASSERT_EQ(walked.keyLength, jumped.keyLength) << dictionary_test::Utf(word);
        ASSERT_EQ(walked.inflected, jumped.inflected) << dictionary_test::Utf(word);
      }
    }
    EXPECT_EQ(index.ordered, std::string(f.what) != "unsorted") << f.what;
  }
}

// Whatever the damage, a lookup finds nothing or a line that fits the word, never an
// empty key; a short index is message 13.
TEST(LookupReference, DamagedFiles) {
  Session s;
  Dictionary dict(s);
  std::string longLine = "hz" + std::string(2000, 'z') + "*0w*long";
  std::string sorted = Joined(InFileOrder({"hut*0s*hat", "house*0s*Haus", "hat*0s*Hut", "h*0w*h"}));
  struct Damage {
    const char* what;
    std::string file;
  };
  for (const Damage& d : std::initializer_list<Damage>{
           {"CR LF", "hut*0s*hat\r\nhouse*0s*Haus\r\nhat*0s*Hut\r\nh*0w*h\r\n"},
           {"LF", "hut*0s*hat\nhouse*0s*Haus\nhat*0s*Hut\nh*0w*h"},
           {"long line", longLine + "\rhut*0s*hat\r" + longLine + "\rhouse*0s*Haus\rh*0w*h"},
           {"NUL bytes", std::string("hut*0s*h\0t\rho\0use*0s*Haus\r\0\0\0\rhat*0\0s*Hut", 41)},
           {"unsorted", "hat*0s*Hut\rh*0w*h\rhouse*0s*Haus\rhut*0s*hat"},
           {"no stars", "hut\rhouse\rhat\rh"},
           {"stars only", "*\r**\r*0s*\rh\r"},
           {"other initials", "xut*0s*hat\rHouse*0s*Haus\rzat*0s*Hut\rx*0w*h"},
       }) {
    SCOPED_TRACE(d.what);
    dict.WriteRaw('h', d.file);
    // The index of another file: the letter file changes behind its back.
    for (bool otherIndex : {false, true}) {
      if (otherIndex) s.Dir().Write("wb/dic.h", sorted + sorted + sorted);
      for (std::string word : {"hut", "house", "house of", "hat", "h", "hä", "ho", "hz", "hzz"}) {
        bool found = dict.Lookup(word);
        const std::string& key = dictionary::CurrentEntry.EntryKey;
        if (found) {
          EXPECT_FALSE(key.empty()) << word;
          EXPECT_EQ(FoldedText(word).substr(0, key.size()), FoldedText(key)) << word;
        }
        EXPECT_GE(dictionary::CurrentEntry.EntryPosition, 0);
      }
    }
  }
  s.Dir().Write("wb/dic.idx", std::string(1000, '\x7F'));
  EXPECT_FALSE(translation::LoadIndexOrShowError());
  EXPECT_EQ(Session::Text(9, 24, 29), "Indexdatei nicht auffindbar !");
  // An index whose bounds lie beyond the file: no window, so the scan starts at the top.
  s.Dir().Write("wb/dic.idx", std::string(3538, '\x7F'));
  ASSERT_TRUE(dictionary::LoadIndex());
  s.Dir().Write("wb/dic.h", sorted);
  ASSERT_FALSE(dictionary::OpenLetterFile('h').Failed());
  EXPECT_TRUE(dictionary::LookupEntry("house of cards"));
  EXPECT_EQ(Dictionary::Key(), "house");
}

// A lookup reads what is on disk, however the letter file was changed since the last one.
TEST(LookupReference, ChangedLetterFilesAreReadAgain) {
  Session s;
  Dictionary dict(s);
  dict.WriteRaw('h', "hut*0s*hat");
  ASSERT_TRUE(dict.Lookup("hut"));
  EXPECT_EQ(Dictionary::Translations(), "hat");
  // Rewritten in place, same size and within the same clock tick: the writer says so.
  s.Dir().Write("wb/dic.h", "hut*0s*cap");
  dictionary::LetterFileChanged("C:\\WB\\DIC.H");
  ASSERT_TRUE(dict.Lookup("hut"));
  EXPECT_EQ(Dictionary::Translations(), "cap");
  // Replaced by another file, which nobody announced.
  s.Dir().Write("wb/new", "hut*0s*lid");
  std::rename((s.Dir().path() + "/wb/new").c_str(), (s.Dir().path() + "/wb/dic.h").c_str());
  ASSERT_TRUE(dict.Lookup("hut"));
  EXPECT_EQ(Dictionary::Translations(), "lid");
  // Removed: the next opening reports it.
  std::remove((s.Dir().path() + "/wb/dic.h").c_str());
  EXPECT_FALSE(dict.Lookup("hut"));
  EXPECT_EQ(Session::Text(9, 24, 34), "Wörterbuchdatei nicht auffindbar !");
}

}  // namespace
