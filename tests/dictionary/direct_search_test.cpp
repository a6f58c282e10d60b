// The lookup in a plain letter file, which tells from line numbers where the bisection and
// the forward scan end instead of doing them, against the bisection and the scan
// themselves: over every letter file of the sample dictionary and, when trans-de-en is
// installed, of the full one, for every key and for running text, with and without the
// inflection allowance.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "dictionary/find_entry.h"
#include "dictionary/index_bytes.h"
#include "dictionary/letters.h"
#include "dictionary/scan_index.h"
#include "dictionary_fixture.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::Utf;
using testing_support::Session;

constexpr const char* kWordList = "/usr/share/trans/de-en";

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Builds(const std::string& directory, const std::string& arguments) {
  std::string command =
      "cd '" + directory + "' && " WB_FILES_BINARY " " + arguments + " > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The texts from each `every`th word of `text` on to the end of its line, as the text
// translation looks words up.
void AddRunningText(const std::string& text, size_t every, std::vector<std::string>& words) {
  std::istringstream lines(text);
  size_t count = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (size_t i = 0; i < line.size(); ++i) {
      bool starts = dictionary::IsLetter(static_cast<uint8_t>(line[i])) &&
                    (i == 0 || !dictionary::IsLetter(static_cast<uint8_t>(line[i - 1])));
      if (starts && count++ % every == 0)
        words.push_back(line.substr(i, dictionary::kMaxTextLength));
    }
  }
}

// The example sentences of one side of the word list, in CP437, one a line.
std::string WordListSentences(bool english) {
  std::ifstream list(kWordList);
  std::string sentences;
  for (std::string line; std::getline(list, line);) {
    size_t sides = line.find(" :: ");
    if (line.empty() || line[0] == '#' || sides == std::string::npos) continue;
    std::string side = english ? line.substr(sides + 4) : line.substr(0, sides);
    std::istringstream parts(side);
    for (std::string part; std::getline(parts, part, '|');)
      if (std::count(part.begin(), part.end(), ' ') >= 5) sentences += Cp(part) + "\n";
  }
  return sentences;
}

struct Counts {
  size_t lookups = 0, found = 0, inflected = 0, exact = 0;
};

// Looks `word` up both ways; true when they agree.
bool BothAgree(std::string_view file, const dictionary::IndexRow* row, dictionary::ScanIndex& index,
               const std::string& word, bool inflected, Counts& counts) {
  index.direct = false;
  dictionary::FoundEntry bisected = dictionary::FindEntry(file, row, word, inflected, &index);
  index.direct = true;
  dictionary::FoundEntry direct = dictionary::FindEntry(file, row, word, inflected, &index);
  ++counts.lookups;
  counts.found += bisected.found;
  counts.inflected += bisected.inflected;
  bool agree = bisected.found == direct.found && bisected.position == direct.position &&
               bisected.line.data() == direct.line.data() &&
               bisected.line.size() == direct.line.size() &&
               bisected.keyLength == direct.keyLength && bisected.inflected == direct.inflected;
  EXPECT_TRUE(agree) << Utf(word) << (inflected ? " (inflected)" : "") << ": found "
                     << bisected.found << "/" << direct.found << ", position " << bisected.position
                     << "/" << direct.position << ", key length " << bisected.keyLength << "/"
                     << direct.keyLength;
  return agree;
}

// Every key of every letter file of the dictionary in `directory`, itself and with one of
// some continuations and endings in turn, and every `every`th word of the texts with the
// rest of its line, in both directions.
Counts CompareEveryLetterFile(const std::string& directory, const std::string& germanText,
                              const std::string& englishText, size_t every = 1) {
  Counts counts;
  for (auto direction : {state::Direction::GermanToEnglish, state::Direction::EnglishToGerman}) {
    state::Settings.TranslationDirection = direction;
    bool german = state::GermanToEnglish();
    std::array<dictionary::IndexRow, dictionary::kIndexRecords> rows{};
    EXPECT_EQ(
        dictionary::ReadIndexRows(ReadHostFile(directory + "/" + Dictionary::IndexName()), rows),
        dictionary::kIndexRecords);
    std::vector<std::string> text;
    AddRunningText(german ? germanText : englishText, every, text);
    static const char* kContinuations[] = {"s", "es",   "en", "ing", "'s",     " of the house",
                                           "-", " und", "ed", "ern", "lich x", "."};
    for (int letter = 1; letter <= 29; ++letter) {
      char initial = dictionary::LetterTable[letter - 1];
      if (!dictionary::IsInitialLetter(static_cast<uint8_t>(initial))) continue;
      std::string name = Utf(dictionary::LetterFilePrefix() + initial);
      std::string file = ReadHostFile(directory + "/" + name);
      if (file.empty()) continue;
      SCOPED_TRACE(name);
      dictionary::ScanIndex index = dictionary::BuildScanIndex(file);
      // The letter files the program writes are all plain; otherwise nothing here would
      // take the direct way.
      EXPECT_TRUE(index.direct);
      const dictionary::IndexRow* row = &rows[letter - 1];
      std::vector<std::string> words;
      for (size_t i = 0; i < index.starts.size(); ++i) {
        std::string_view line = dictionary::IndexedLine(index, file, i).text;
        std::string key(line.substr(0, line.find('*')));
        words.push_back(key);
        switch (i % 4) {
          case 0:
            words.push_back(key + kContinuations[i / 4 % std::size(kContinuations)]);
            break;
          case 1:
            words.push_back(key.substr(0, key.size() - key.size() / 3));
            break;
          case 2:
            words.push_back(i + 1 < index.starts.size()
                                ? key + " " +
                                      std::string(dictionary::IndexedLine(index, file, i + 1).text)
                                : key);
            break;
          default: {
            std::string upper = key;
            for (char& c : upper) c = static_cast<char>(dictionary::Folded(c));
            words.push_back(upper);
          }
        }
      }
      for (const std::string& word : text)
        if (dictionary::FoldLetter(static_cast<uint8_t>(word[0])) == static_cast<uint8_t>(initial))
          words.push_back(word);
      for (const std::string& word : words)
        for (bool inflected : {false, true})
          if (!BothAgree(file, row, index, word, inflected, counts)) return counts;
    }
  }
  return counts;
}

// "KFJEA" and "KBKPG" share the upper 22 bits of their hash and the first slot in a table
// of 16 slots, which a file of four keys gets: the table cannot tell them apart. Whether
// their lines follow one another (one stretch for both) or not (two stretches under one
// hash), every lookup gives what the bisection without any index gives.
TEST(DirectSearch, KeysTheTableCannotTellApart) {
  const std::vector<std::vector<std::string>> files = {
      {"kzz*0s*a", "kfjea*0s*b", "kbkpg*0s*c", "ka*0s*d"},
      {"kzz*0s*a", "kfjea*0s*b", "kdd*0s*x", "kbkpg*0s*c"},
      {"kfjea*1s*bb", "kfjea*0s*b", "kbkpg*1s*cc", "kbkpg*0s*c"}};
  static const char* kWords[] = {"kfjea", "KFJEA", "kbkpg", "kbkpg x", "kfjeas", "kfjeaen",
                                 "kfje",  "kfjeb", "kbkph", "kbkp",    "kc",     "kdd",
                                 "kzz",   "kzzz",  "ka",    "kb",      "kfjea kbkpg"};
  for (const auto& lines : files) {
    std::string file;
    for (const std::string& line : lines) file += (file.empty() ? "" : "\r") + line;
    SCOPED_TRACE(file);
    dictionary::ScanIndex index = dictionary::BuildScanIndex(file);
    ASSERT_TRUE(index.direct);
    ASSERT_EQ(index.table.size(), 16u);
    dictionary::ScanIndex::KeyLines a = FindKeyLines(index, dictionary::FoldedKeyHash("KFJEA"));
    dictionary::ScanIndex::KeyLines b = FindKeyLines(index, dictionary::FoldedKeyHash("KBKPG"));
    ASSERT_TRUE(a.first == b.first && a.last == b.last) << "the keys no longer share a slot";
    for (const char* word : kWords)
      for (bool inflected : {false, true}) {
        SCOPED_TRACE(word);
        dictionary::FoundEntry bisected = dictionary::FindEntry(file, nullptr, word, inflected);
        dictionary::FoundEntry indexed =
            dictionary::FindEntry(file, nullptr, word, inflected, &index);
        EXPECT_EQ(bisected.found, indexed.found);
        EXPECT_EQ(bisected.position, indexed.position);
        EXPECT_EQ(bisected.line.data(), indexed.line.data());
        EXPECT_EQ(bisected.keyLength, indexed.keyLength);
        EXPECT_EQ(bisected.inflected, indexed.inflected);
      }
  }
}

TEST(DirectSearch, GivesTheBisectionsResultsInTheSampleDictionary) {
  Session s;
  s.Dir().Write("wb/.keep", "");
  ASSERT_TRUE(Builds(s.Dir().path() + "/wb", "--sample"));
  std::string data = VAROMIK_SOURCE_DIR "/data/";
  Counts counts = CompareEveryLetterFile(s.Dir().path() + "/wb", ReadHostFile(data + "beisp_2.txt"),
                                         ReadHostFile(data + "beisp_1.txt"));
  EXPECT_GT(counts.found, counts.lookups / 4);
  EXPECT_GT(counts.inflected, 10u);
}

TEST(DirectSearch, GivesTheBisectionsResultsInTheFullDictionary) {
  if (!std::ifstream(kWordList)) GTEST_SKIP() << "trans-de-en is not installed";
  Session s;
  s.Dir().Write("full/.keep", "");
  ASSERT_TRUE(Builds(s.Dir().path() + "/full", ""));
  // Every second word of the sentences keeps the test short in a sanitizer build.
  Counts counts = CompareEveryLetterFile(s.Dir().path() + "/full", WordListSentences(false),
                                         WordListSentences(true), 2);
  EXPECT_GT(counts.lookups, 3000000u);
  EXPECT_GT(counts.found, counts.lookups / 2);
  EXPECT_GT(counts.inflected, 10000u);
}

}  // namespace
