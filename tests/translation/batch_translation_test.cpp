/*
 * Checks the translation of a file without any screen: TranslateQuietly hands each output line to
 * a callback and leaves unknown words or an error text in the BatchResult. One test runs a whole
 * job beside existing files of the user, the other provokes the failures one after the other.
 */
#include "translation/batch_translation.h"

#include <gtest/gtest.h>

#include "translation_fixture.h"

namespace {

using namespace translation_test;

TEST(BatchTranslation, TranslatesAFileWithoutTouchingTheUsersFiles) {
  Session s;
  Configure({});
  BuildDictionary(s, {"the*0t*der/die/das", "house of cards*0s*Kartenhaus", "car*0s*Auto"});
  WriteSource(s, "text.txt", {"The house of", "cards. The zebra car, gnu."});
  // Files under the names the interactive translation uses; they must come out unchanged.
  s.Dir().Write("varomik.tmp", "mine");
  s.Dir().Write("unbek.lst", "mine too");

  translation::BatchTranslation job;
  job.source = s.Dir().path() + "/text.txt";
  job.dictionaryDirectory = s.Dir().path() + "/wb";
  job.allTranslations = true;
  std::vector<std::string> lines;
  translation::BatchResult result;
  ASSERT_TRUE(translation::TranslateQuietly(
      job, [&](std::string_view line) { lines.emplace_back(Utf8(std::string(line))); }, result))
      << result.error;
  // "house of cards" is found across the line break and its translation stands on the first line.
  // Brackets enclose only the entry with several translations.
  EXPECT_EQ(lines, (std::vector<std::string>{"[der/die/das] Kartenhaus.",
                                             "[der/die/das] zebra Auto, gnu."}));
  // Sorted, not in text order: "zebra" comes first in the source.
  EXPECT_EQ(result.unknownWords, (std::vector<std::string>{"gnu", "zebra"}));
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), "mine");
  EXPECT_EQ(s.Dir().Read("unbek.lst"), "mine too");
}

TEST(BatchTranslation, ReportsWhatStoppedIt) {
  Session s;
  Configure({});
  translation::BatchTranslation job;
  job.source = s.Dir().path() + "/missing.txt";
  job.dictionaryDirectory = s.Dir().path() + "/wb";
  translation::BatchResult result;
  EXPECT_FALSE(translation::TranslateQuietly(
      job, [](std::string_view) {}, result));
  // The dictionary is missing too, but the source is reported first.
  EXPECT_EQ(result.error, "Textdatei nicht auffindbar !");

  WriteSource(s, "text.txt", {"the car"});
  job.source = s.Dir().path() + "/text.txt";
  EXPECT_FALSE(translation::TranslateQuietly(
      job, [](std::string_view) {}, result));
  // Now the source exists, so the job gets as far as the index, which was never built.
  EXPECT_EQ(result.error, "Indexdatei nicht auffindbar !");
}

}  // namespace
