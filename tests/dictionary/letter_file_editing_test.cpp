#include "dictionary/letter_file_editing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "dictionary_fixture.h"
#include "platform/memory.h"
#include "state/run_state.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::DrawsNothing;
using dictionary_test::Utf;
using store::SharedLineList;
using testing_support::Session;

std::vector<std::string> ListTexts() {
  std::vector<std::string> texts;
  for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext())
    texts.push_back(Utf(SharedLineList.CurrentText()));
  return texts;
}

void FillList(const std::vector<std::string>& utf8Lines) {
  SharedLineList.Clear();
  for (const auto& line : utf8Lines) SharedLineList.Append(Cp(line));
}

TEST(LoadLetterFile, ReadsTheWholeFileInReverseOrder) {
  Session s;
  Dictionary dict(s);
  dict.WriteRaw('h', "hut*0s*hat\rhaus*0s*house\r\rhand*0s*hand");
  ASSERT_FALSE(dictionary::OpenLetterFile('h').Failed());
  EXPECT_FALSE(dictionary::LoadLetterFile().Failed());
  EXPECT_EQ(ListTexts(),
            (std::vector<std::string>{"hand*0s*hand", "", "haus*0s*house", "hut*0s*hat"}));
  EXPECT_EQ(dictionary::LetterFile().mode, platform::FileMode::Closed);
}

TEST(LoadLetterFile, AnEmptyFileGivesOneEmptyLineWhichTheCheckRemoves) {
  Session s;
  Dictionary dict(s);
  dict.WriteRaw('q', "");
  ASSERT_FALSE(dictionary::OpenLetterFile('q').Failed());
  EXPECT_FALSE(dictionary::LoadLetterFile().Failed());
  EXPECT_EQ(ListTexts(), std::vector<std::string>{""});
  EXPECT_TRUE(dictionary::CheckEntries("C:\\wb\\dic.q", [](const std::vector<std::string>&) {
    ADD_FAILURE() << "an empty line is no fault";
    return false;
  }));
  EXPECT_TRUE(SharedLineList.IsEmpty());
}

TEST(LoadLetterFile, MemoryRunningOutIsMessageFive) {
  Session s;
  Dictionary dict(s);
  dict.WriteRaw('h', "hut*0s*hat\rhaus*0s*house\rhand*0s*hand");
  ASSERT_FALSE(dictionary::OpenLetterFile('h').Failed());
  SharedLineList.Clear();
  platform::SetHeapBudget(platform::HeapInUse() + 100);
  dictionary::DictionaryFault fault;
  EXPECT_TRUE(DrawsNothing(s, [&] { fault = dictionary::LoadLetterFile(); }));
  EXPECT_EQ(fault.error, dictionary::DictionaryError::MemoryLimit);
  EXPECT_TRUE(SharedLineList.IsEmpty());
  translation::ShowDictionaryFault(fault);
  EXPECT_EQ(Session::Text(9, 24, 25), "Speichergrenze erreicht !");
}

// A letter file whose reading fails half way is not loaded: edited and saved, the part
// read would replace the whole. (Reading /proc/self/mem from its start fails with EIO.)
// A letter file that cannot be read, holds no entry line or is absurdly large is never
// taken for a dictionary without words: it is refused with a message.
TEST(LoadLetterFile, AnUnreadableDamagedOrHugeLetterFileIsRefused) {
  Session s;
  Dictionary dict(s);
  ASSERT_EQ(symlink("/proc/self/mem", (s.Dir().path() + "/wb/dic.m").c_str()), 0);
  std::string random;
  for (int i = 0; i < 4096; ++i) random += static_cast<char>((i * 7919 + 13) % 251);
  s.Dir().Write("wb/dic.r", random);
  s.Dir().Write("wb/dic.s", "Haus house\rMaus mouse");
  s.Dir().Write("wb/dic.g", "");
  std::filesystem::resize_file(s.Dir().path() + "/wb/dic.g",
                               dictionary::kLargestLetterFile + 1);  // sparse: no disk used
  s.Dir().Write("wb/dic.e", "");
  using dictionary::DictionaryError;
  struct Case {
    char letter;
    DictionaryError error;
    const char* message;
  };
  for (const Case& c : std::initializer_list<Case>{
           {'m', DictionaryError::LetterFileUnreadable, "Wörterbuchdatei nicht auffindbar !"},
           {'r', DictionaryError::LetterFileDamaged, "Wörterbuchdatei beschädigt !"},
           {'s', DictionaryError::LetterFileDamaged, "Wörterbuchdatei beschädigt !"},
           {'g', DictionaryError::LetterFileTooLarge, "Wörterbuchdatei zu groß !"},
           {'x', DictionaryError::LetterFileMissing, "Wörterbuchdatei nicht auffindbar !"}}) {
    dictionary::DictionaryFault fault;
    EXPECT_TRUE(DrawsNothing(s, [&] { fault = dictionary::OpenLetterFile(c.letter); })) << c.letter;
    EXPECT_EQ(fault.error, c.error) << c.letter;
    EXPECT_EQ(fault.file, dictionary::LetterFilePath(c.letter)) << c.letter;
    EXPECT_FALSE(translation::OpenLetterFileOrShowError(c.letter)) << c.letter;
    EXPECT_NE(Session::Row(24).find(c.message), std::string::npos) << c.letter;
  }
  EXPECT_FALSE(dictionary::OpenLetterFile('e').Failed());  // an initial without words
  EXPECT_FALSE(dictionary::LookupEntry("Esel"));
}

// A letter file that lost its entries after the index counted them (emptied, or cut
// short by a full disk or a broken copy) is damaged, not a letter without words.
TEST(LoadLetterFile, AnEmptiedOrCutShortLetterFileIsDamaged) {
  Session s;
  Dictionary dict(s);
  const std::string whole = "hut*0s*hat\rhaus*0s*house\rhand*0s*hand";
  struct Case {
    const char* bytes;
    bool damaged;
  };
  for (const Case& c : std::initializer_list<Case>{{"", true},
                                                   {"\r\r", true},
                                                   {"hut*0s*hat\rhaus*0s*house\rhan", true},
                                                   {"hut*0s*hat\rhaus*0s*ho", false},
                                                   {"hut*0s*hat\rhaus*0", true},
                                                   {"hut*0s*hat\r", false}}) {
    dict.WriteRaw('h', whole);  // the index counts three entries
    s.Dir().Write("wb/dic.h", c.bytes);
    ASSERT_TRUE(dictionary::LoadIndex());
    EXPECT_EQ(dictionary::OpenLetterFile('h').error,
              c.damaged ? dictionary::DictionaryError::LetterFileDamaged
                        : dictionary::DictionaryError::None)
        << c.bytes;
    if (c.damaged) {
      EXPECT_FALSE(translation::OpenLetterFileOrShowError('h')) << c.bytes;
      EXPECT_NE(Session::Row(24).find("Wörterbuchdatei beschädigt !"), std::string::npos)
          << c.bytes;
    }
    dictionary::CloseLetterFile();
  }
  // Emptied by its own editing, the index counts no entries: an initial without words.
  dict.WriteRaw('h', "");
  ASSERT_TRUE(dictionary::LoadIndex());
  EXPECT_FALSE(dictionary::OpenLetterFile('h').Failed());
}

// The check hands each faulty line's faults to its caller and neither draws nor sounds:
// the caller says them to the user.
TEST(CheckEntries, GivesTheFaultsOfEachLineAndDrawsNothing) {
  Session s;
  FillList({"Haus*0s*house", "Maus*Xs*mouse", "Haus*0x*house"});
  std::vector<std::vector<std::string>> given;
  bool passed =
      dictionary::CheckEntries("C:\\wb\\dic.h", [&](const std::vector<std::string>& faults) {
        given.push_back(faults);
        return given.size() == 1;  // the first line goes, the second stays and stops the check
      });
  EXPECT_FALSE(passed);
  EXPECT_EQ(given, (std::vector<std::vector<std::string>>{
                       {"Falscher Anfangsbuchstabe: Maus*Xs*mouse",
                        "Bereichsangabe nicht gefunden: Maus*Xs*mouse"},
                       {"Wortartenangabe nicht gefunden: Haus*0x*house"}}));
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Haus*0s*house", "Haus*0x*house"}));
  EXPECT_EQ(Session::Text(0, 24, 80), std::string(80, ' '));
  EXPECT_TRUE(s.Tones().empty());
}

TEST(Revision, SortsDescendingAndMergesEqualKeys) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> revised;
  };
  std::string t200a(200, 'a'), t200b(200, 'b');
  for (const Case& c : std::initializer_list<Case>{
           {{"Haus*0s*house/home", "Haus*1v*to house"}, {"Haus*1vss*to house/house/home"}},
           {{"laufen*0v*run/walk", "laufen*0s*running"}, {"laufen*0vvs*run/walk/running"}},
           // A translation already present, also with a remark, is not added again.
           {{"Bank*0s*bench#Sitz", "Bank*0s*bank/bench"}, {"Bank*0s*bench#Sitz/bank"}},
           {{"Bank*0s*bench", "Bank*0s*bench#Sitz/bank"}, {"Bank*0s*bench#Sitz/bank"}},
           // B's letters stay paired with B's translations, whether taken or not.
           {{"Hut*0ss*hat/cap", "Hut*0vs*hat/guard"}, {"Hut*0vss*hat/guard/cap"}},
           // Three equal keys go into the first, which takes a later remark when it has
           // none; a remark of its own stays.
           {{"Hund*0s*dog", "Hund*0s#m*hound", "Hund*0s*dog/cur"}, {"Hund*0s#m*dog/cur/hound"}},
           {{"Gehen*0v#A*x", "Gehen*0v#B*y"}, {"Gehen*0v#B*y/x"}},
           {{"x*0w*a", "x*0w*b"}, {"x*0w*b/a"}},
           {{"Zoo*0s*zoo", "zoo*0s*zoo"}, {"Zoo*0s*zoo"}},
           // A merge longer than 255 characters of translations is not made: nothing is lost.
           {{"Satz*0s*" + t200a, "Satz*0s*" + t200b}, {"Satz*0s*" + t200b, "Satz*0s*" + t200a}},
           {{"b*0w*b", "ab*0w*ab", "aa*0w*aa", "a*0w*a"},
            {"b*0w*b", "ab*0w*ab", "aa*0w*aa", "a*0w*a"}},
       }) {
    Session s;
    SCOPED_TRACE(c.lines[0].substr(0, 30));
    FillList(c.lines);
    dictionary::ReviseDictionaryFile();
    std::vector<std::string> revised = ListTexts();
    if (c.lines[0] == "Zoo*0s*zoo") revised[0][0] = 'Z';  // either spelling of the key may stay
    EXPECT_EQ(revised, c.revised);
  }
}

TEST(WriteLetterFile, SingleCrsAndItsIndexRecord) {
  Session s;
  Dictionary dict{s};
  state::ProgramDirectory = "C:\\";
  dict.Letter('h', {"Hut*0s*hat"});
  FillList({"Haus*0s*house", "Hand*0s*hand"});
  std::vector<dictionary::DictionaryFault> faults;
  auto note = [&faults](const dictionary::DictionaryFault& fault) { faults.push_back(fault); };
  EXPECT_TRUE(dictionary::WriteLetterFile("C:\\wb\\dic.h", note));
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(s.Dir().Read("wb/dic.h"), "Haus*0s*house\rHand*0s*hand");
  EXPECT_TRUE(dict.Lookup("Hand"));
  EXPECT_FALSE(dict.Lookup("Hut"));
  bool written = true;
  EXPECT_TRUE(
      DrawsNothing(s, [&] { written = dictionary::WriteLetterFile("C:\\nowhere\\dic.h", note); }));
  EXPECT_FALSE(written);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].error, dictionary::DictionaryError::CannotCreateFile);
  EXPECT_EQ(faults[0].file, "C:\\nowhere\\dic.h");
  EXPECT_FALSE(dictionary::WriteLetterFile("C:\\nowhere\\dic.h", translation::ShowDictionaryFault));
  EXPECT_EQ(Session::Text(9, 24, 22), "Datei nicht anlegbar !");
}

TEST(DirectoryExists, FalseOnlyForAMissingPath) {
  Session s;
  s.Dir().Write("leer/.keep", "");
  EXPECT_TRUE(dictionary::DirectoryExists("C:\\leer"));
  EXPECT_TRUE(dictionary::DirectoryExists("C:\\"));
  EXPECT_FALSE(dictionary::DirectoryExists("C:\\fehlt"));
}

}  // namespace
