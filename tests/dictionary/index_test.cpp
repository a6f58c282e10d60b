#include "dictionary/index.h"

#include <gtest/gtest.h>

#include <map>

#include "dictionary/index_bytes.h"
#include "dictionary/letters.h"
#include "dictionary_fixture.h"
#include "state/run_state.h"
#include "translation/dictionary_shown.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::DrawsNothing;
using dictionary_test::Joined;
using testing_support::Session;

// The record of `letter` in the index file: its 30 starts and its count.
struct Record {
  dictionary::IndexRow row{};
  uint16_t count = 0;
};

Record RecordInFile(Session& s, char letter) {
  std::string bytes = s.Dir().Read(std::string("wb/") + Dictionary::IndexName());
  EXPECT_EQ(bytes.size(), 3538u);
  std::array<dictionary::IndexRow, 29> table{};
  dictionary::ReadIndexRows(bytes, table);
  int r = dictionary::LetterIndex(static_cast<uint8_t>(letter));
  return Record{table[r - 1], dictionary::ReadCount(bytes, r * 122 - 2)};
}

TEST(Index, RunsOfSecondLetters) {
  struct Case {
    std::string letter;
    std::vector<std::string> lines;     // in file order
    std::map<int, std::string> starts;  // second-letter index → the first line of its run
    uint16_t count;
  };
  for (const Case& c : std::initializer_list<Case>{
           // The first run is recorded as 0, like a missing one.
           {"h", {"haus*0s*house", "h*0s*h"}, {{1, "haus"}}, 2},
           // An upper-case initial belongs to the file of its lower-case letter.
           {"h", {"Haus*0s*house"}, {{1, "Haus"}}, 1},
           // A one-character key and non-letters count with the run of a.
           {"o",
            {"oven*0s*Ofen", "ohm*0s*Ohm", "o'clock*0d*Uhr", "o*0w*o"},
            {{22, "oven"}, {8, "ohm"}, {1, "o'clock"}},
            4},
           {"e", {"egg*0s*Ei", "e 1*0s*E 1"}, {{7, "egg"}, {1, "e 1"}}, 2},
           // The run of é before Z is replaced by the later run of a.
           {"d",
            {"dévot*0a*devout", "dz*0w*dz", "dame*0s*lady", "d*0w*d"},
            {{26, "dz"}, {1, "dame"}},
            4},
           // ß comes first and has index 30.
           {"s", {"sß*0w*x", "sa*0w*y"}, {{30, "sß"}, {1, "sa"}}, 2},
           // The count stops at the first empty line; what follows it is not indexed.
           {"h", {"hut*0s*hat", "", "haus*0s*house"}, {{21, "hut"}}, 1},
       }) {
    Session s;
    Dictionary dict(s);
    char letter = Cp(c.letter)[0];
    std::string file = Cp(Joined(c.lines));
    SCOPED_TRACE(c.lines[0]);
    dict.WriteRaw(letter, file);
    dictionary::IndexRow expected{};
    for (auto& [k, line] : c.starts) {
      std::string start = Cp(line) + "*";
      expected[k - 1] =
          file.rfind(start, 0) == 0 ? 0 : static_cast<int32_t>(file.find("\r" + start) + 1);
    }
    Record record = RecordInFile(s, letter);
    EXPECT_EQ(record.row, expected);
    EXPECT_EQ(record.count, c.count);
    int r = dictionary::LetterIndex(static_cast<uint8_t>(letter));
    EXPECT_EQ(dictionary::DictionaryIndex[r - 1], expected);
  }
}

TEST(Index, RecordBytesAreLittleEndianAtTheirPlace) {
  Session s;
  Dictionary dict(s);
  std::string first = "z" + std::string(300, 'z') + "*0w*x";  // 306 bytes and a CR
  dict.WriteRaw('z', first + "\rza*0w*y");
  std::string bytes = s.Dir().Read("wb/dic.idx");
  size_t record = 25 * 122;                                                // z is the 26th record
  EXPECT_EQ(bytes.substr(record, 4), std::string("\x33\x01\x00\x00", 4));  // run a at 307
  EXPECT_EQ(bytes.substr(record + 120, 2), std::string("\x02\x00", 2));
  EXPECT_EQ(bytes.substr(0, record), std::string(record, '\0'));  // nothing else changed
}

// A letter file without entries has its record cleared, so that no stale bounds remain.
TEST(Index, AnEmptyLetterFileClearsItsRecord) {
  Session s;
  Dictionary dict(s);
  dict.Letter('q', {"Qualle*0s*jellyfish", "quer*0a*across"});
  ASSERT_NE(RecordInFile(s, 'q').count, 0);
  dict.WriteRaw('q', "");
  EXPECT_EQ(RecordInFile(s, 'q').row, dictionary::IndexRow{});
  EXPECT_EQ(RecordInFile(s, 'q').count, 0);
  EXPECT_EQ(dictionary::DictionaryIndex[16], dictionary::IndexRow{});
  EXPECT_FALSE(dict.Lookup("quer"));
}

TEST(Index, CountsBeyondSixteenBits) {
  Session s;
  Dictionary dict(s);
  std::vector<std::string> lines;
  for (int i = 69999; i >= 0; --i) lines.push_back("s" + std::to_string(1000000 + i) + "*0w*x");
  dict.WriteRaw('s', Joined(lines));
  dict.WriteRaw('t', "tee*0s*tea\rtanz*0s*dance");
  EXPECT_EQ(RecordInFile(s, 's').count, 65535);
  size_t count = 0;
  EXPECT_FALSE(dictionary::LetterEntryCount('s', count).Failed());
  EXPECT_EQ(count, 70000u);
  EXPECT_FALSE(dictionary::LetterEntryCount('t', count).Failed());
  EXPECT_EQ(count, 2u);
}

TEST(Index, LetterEntryCountOfAnEmptyFileNeedsNoIndex) {
  Session s;
  Dictionary dict(s);
  dict.WriteRaw('x', "");
  dict.Letter('y', {"Yacht*0s*yacht"});
  std::remove((s.Dir().path() + "/wb/dic.idx").c_str());
  size_t count = 1;
  EXPECT_FALSE(dictionary::LetterEntryCount('x', count).Failed());
  EXPECT_EQ(count, 0u);
  dictionary::DictionaryFault fault;
  EXPECT_TRUE(DrawsNothing(s, [&] { fault = dictionary::LetterEntryCount('y', count); }));
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(fault.error, dictionary::DictionaryError::IndexMissing);
  translation::ShowDictionaryFault(fault);
  EXPECT_EQ(Session::Text(9, 24, 29), "Indexdatei nicht auffindbar !");
  fault = dictionary::LetterEntryCount('w', count);  // no letter file
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(fault.error, dictionary::DictionaryError::LetterFileMissing);
  EXPECT_EQ(fault.file, dictionary::LetterFilePath('w'));
  translation::ShowDictionaryFault(fault);
  EXPECT_EQ(Session::Text(9, 24, 34), "Wörterbuchdatei nicht auffindbar !");
}

TEST(Index, LoadIndexNeedsAllRows) {
  Session s;
  Dictionary dict(s);
  dict.Letter('b', {"Baum*0s*tree"});
  std::string full = s.Dir().Read("wb/dic.idx");
  s.Dir().Write("wb/dic.idx", full.substr(0, 3536));  // the last count may be missing
  EXPECT_TRUE(dictionary::LoadIndex());
  dictionary::DictionaryIndex = {};
  s.Dir().Write("wb/dic.idx", full.substr(0, 3535));
  EXPECT_FALSE(dictionary::LoadIndex());
  EXPECT_EQ(Session::Text(9, 24, 29), std::string(29, ' '));  // the dictionary draws nothing
  EXPECT_FALSE(translation::LoadIndexOrShowError());
  EXPECT_EQ(Session::Text(9, 24, 29), "Indexdatei nicht auffindbar !");
  s.Dir().Write("wb/dic.idx", full.substr(0, 244));  // rows a and b
  dictionary::DictionaryIndex[2][0] = 7;
  EXPECT_FALSE(dictionary::LoadIndex());
  EXPECT_EQ(dictionary::DictionaryIndex[2][0], 7);  // what was read so far stays
  std::remove((s.Dir().path() + "/wb/dic.idx").c_str());
  EXPECT_FALSE(dictionary::LoadIndex());
}

TEST(Index, RebuildFailures) {
  Session s;
  Dictionary dict(s);
  dict.Letter('k', {"Katze*0s*cat"});
  // The index location may name the index file itself.
  s.Dir().Write("other.idx", std::string(3538, '\0'));
  EXPECT_FALSE(dictionary::RebuildIndexRecord("C:\\wb\\dic.k", "C:\\other.idx").Failed());
  EXPECT_EQ(s.Dir().Read("other.idx").substr(10 * 122 + 120, 2), std::string("\x01\x00", 2));
  dictionary::DictionaryFault fault;
  EXPECT_TRUE(DrawsNothing(
      s, [&] { fault = dictionary::RebuildIndexRecord("C:\\wb\\dic.k", "C:\\nowhere\\"); }));
  EXPECT_EQ(fault.error, dictionary::DictionaryError::IndexMissing);
  EXPECT_EQ(fault.file, "C:\\nowhere\\dic.idx");
  EXPECT_FALSE(translation::RebuildIndexRecordOrShowError("C:\\wb\\dic.k", "C:\\nowhere\\"));
  EXPECT_EQ(Session::Text(9, 24, 29), "Indexdatei nicht auffindbar !");
  EXPECT_FALSE(translation::RebuildIndexRecordOrShowError("C:\\wb\\dic.m", "C:\\wb\\"));
  EXPECT_EQ(Session::Text(9, 24, 34), "Wörterbuchdatei nicht auffindbar !");
  // A write that fails leaves the old index file.
  std::string before = s.Dir().Read("wb/dic.idx");
  s.Dir().Write("wb/dic.k", "Kater*0s*tomcat");
  bool rebuilt = true;
  dictionary_test::WithFileSizeLimit(1000, [&] {
    rebuilt = translation::RebuildIndexRecordOrShowError("C:\\wb\\dic.k", "C:\\wb\\");
  });
  EXPECT_FALSE(rebuilt);
  EXPECT_EQ(Session::Text(9, 24, 23), "Fehler beim Schreiben !");
  EXPECT_EQ(s.Dir().Read("wb/dic.idx"), before);
}

}  // namespace
