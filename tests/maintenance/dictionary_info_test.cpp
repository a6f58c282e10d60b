/*
 * Tests the dictionary information window against letter files written into the temporary
 * directory. Each test lays out the files first, then changes one date or removes a file, and runs
 * ShowDictionaryInfo under a script that closes the window or, where an error is expected, is
 * empty.
 */
#include "maintenance/info/dictionary_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dictionary/dictionary_fixture.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "harness/session.h"
#include "platform/files.h"
#include "ui/events.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

class DictionaryInfoTest : public ::testing::Test {
 protected:
  // Every letter file of the direction, empty unless given, all dated `time`.
  void Dictionary(const std::vector<std::pair<char, std::vector<std::string>>>& letters,
                  const platform::FileTime& time) {
    // The order matters: all files are emptied first, the given letters are filled next, and the
    // dates come last because writing a file would renew its time.
    int count = dictionary::InitialCount();
    for (int i = 0; i < count; ++i) dict.WriteRaw(dictionary::LetterTable[i], "");
    for (const auto& [letter, lines] : letters) dict.Letter(letter, lines);
    for (int i = 0; i < count; ++i)
      ASSERT_TRUE(
          platform::SetFileTime(dictionary::LetterFilePath(dictionary::LetterTable[i]), time));
  }

  // s must stay declared before dict, which is constructed from it.
  Session s;
  dictionary_test::Dictionary dict{s};
};

TEST_F(DictionaryInfoTest, AnEmptyDictionary) {
  Dictionary({}, {2024, 1, 2, 3, 4, 5});
  s.Check([] { testing_support::ExpectScreen("dictionary_info_empty"); }).Press(keys::Enter);
  EXPECT_TRUE(s.Run(maintenance::ShowDictionaryInfo));
  EXPECT_TRUE(s.ScriptDone());
}

TEST_F(DictionaryInfoTest, AFilledDictionaryCountsEntriesAndTheNewestDate) {
  Dictionary({{'h', {"Haus*0s*house", "Hund*0s*dog"}}, {'a', {"Abend*0s*evening"}}},
             {2023, 5, 6, 7, 8, 9});
  // The newest date belongs to a letter file without entries, so the window must look at the dates
  // of empty files too. It shows the time without leading zeros: 14:07:06 appears as "14:7 6".
  ASSERT_TRUE(platform::SetFileTime(dictionary::LetterFilePath('m'), {2025, 3, 5, 14, 7, 6}));
  s.Check([] {
    testing_support::ExpectScreen("dictionary_info_filled");
    EXPECT_EQ(Session::Text(15, 13, 34), " letzte Änderung: 5.3.2025  14:7 6");
  });
  ui::MousePresent = true;
  s.Click(17, 7);  // the close box
  EXPECT_TRUE(s.Run(maintenance::ShowDictionaryInfo));
  EXPECT_TRUE(s.ScriptDone());
}

TEST_F(DictionaryInfoTest, AMissingIndexOrLetterFileEndsTheWindow) {
  Dictionary({{'h', {"Haus*0s*house"}}}, {2024, 1, 2, 3, 4, 5});
  auto wb = std::filesystem::path(s.Dir().path()) / "wb";
  std::filesystem::remove(wb / "dic.q");
  // The script is empty, so Run returns true only if the command reports the error without waiting
  // for input.
  EXPECT_TRUE(s.Run(maintenance::ShowDictionaryInfo));
  EXPECT_NE(Session::Row(24).find("Wörterbuchdatei nicht auffindbar"), std::string::npos);
  // Puts the letter file back, so that the second message can come only from the missing index.
  s.Dir().Write("wb/dic.q", "");
  std::filesystem::remove(wb / "dic.idx");
  EXPECT_TRUE(s.Run(maintenance::ShowDictionaryInfo));
  EXPECT_NE(Session::Row(24).find("Indexdatei nicht auffindbar"), std::string::npos);
}

// Empty letter files need no index for their count, but a missing index is no empty
// dictionary.
TEST_F(DictionaryInfoTest, AnEmptyDictionaryWithoutIndexIsReported) {
  Dictionary({}, {2024, 1, 2, 3, 4, 5});
  std::filesystem::remove(std::filesystem::path(s.Dir().path()) / "wb" / "dic.idx");
  EXPECT_TRUE(s.Run(maintenance::ShowDictionaryInfo));
  EXPECT_TRUE(s.ScriptDone());
  EXPECT_NE(Session::Row(24).find("Indexdatei nicht auffindbar"), std::string::npos);
  // The count's label must not appear anywhere on the screen, so a window showing zero entries
  // would fail here.
  EXPECT_EQ(Session::Dump().find("Anzahl der Einträge"), std::string::npos);
}

}  // namespace
