#include "translation/batch_translation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "translation/engine_state.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;

// Where two long texts first differ (their shorter length when one begins the other), or
// npos: a failure names a place instead of printing megabytes.
size_t FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return std::string::npos;
  auto [at, _] = std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin());
  return static_cast<size_t>(at - a.begin());
}

TEST(BatchTranslation, TranslatesAFileWithoutTouchingTheUsersFiles) {
  Session s;
  Configure({});
  BuildDictionary(s, {"the*0t*der/die/das", "house of cards*0s*Kartenhaus", "car*0s*Auto"});
  WriteSource(s, "text.txt", {"The house of", "cards. The zebra car, gnu."});
  s.Dir().Write("varomik.tmp", "mine");
  s.Dir().Write("unbek.lst", "mine too");

  translation::BatchTranslation job;
  job.source = s.Dir().path() + "/text.txt";
  job.dictionaryDirectory = s.Dir().path() + "/wb";
  job.allTranslations = true;
  std::string text;
  translation::BatchResult result;
  ASSERT_TRUE(translation::TranslateQuietly(
      job, [&](std::string_view piece) { text += piece; }, result))
      << result.error;
  EXPECT_EQ(text, "[der/die/das] Kartenhaus.\n[der/die/das] zebra Auto, gnu.\n");
  EXPECT_EQ(result.unknownWords, (std::vector<std::string>{"gnu", "zebra"}));
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), "mine");
  EXPECT_EQ(s.Dir().Read("unbek.lst"), "mine too");
}

// The translation is handed over while it runs, a long line of the file in pieces too, so
// that a text of any size needs little memory and its first lines come at once; no line
// is cut however long it is (this one is longer than a mebibyte).
TEST(BatchTranslation, HandsTheTranslationOverWhileItRuns) {
  Session s;
  Configure({});
  BuildDictionary(s, {"the*0t*der/die/das", "car*0s*Auto"});
  struct Case {
    std::string name, text, translation;
  };
  Case lines{"many lines", "", ""}, line{"one long line", "", "der Auto"},
      signs{"one long line of characters of three bytes", "", ""};
  for (int i = 0; i < 200; ++i) {
    lines.text += "The car.\r\n";
    lines.translation += "Der Auto.\n";
  }
  for (int i = 0; i < 120000; ++i) line.text += "the car ";
  for (int i = 1; i < 120000; ++i) line.translation += " der Auto";
  line.translation += "\n";
  ASSERT_GT(line.translation.size(), size_t{1} << 20);
  for (int i = 0; i < 200000; ++i) signs.text += "€€ ";
  signs.translation = signs.text.substr(0, signs.text.size() - 1) + "\n";

  for (Case& c : {std::ref(lines), std::ref(line), std::ref(signs)}) {
    s.Dir().Write("text.txt", c.text);
    translation::BatchTranslation job;
    job.source = s.Dir().path() + "/text.txt";
    job.dictionaryDirectory = s.Dir().path() + "/wb";
    std::string text;
    std::vector<int32_t> sourceLines;  // the source lines begun at each piece
    size_t longestHeld = 0;            // the longest output line held back meanwhile
    translation::BatchResult result;
    ASSERT_TRUE(translation::TranslateQuietly(
        job,
        [&](std::string_view piece) {
          text += piece;
          // A piece holds whole characters, so that each can go into another encoding.
          EXPECT_TRUE(platform::IsValidUtf8(piece)) << c.name;
          sourceLines.push_back(translation::Engine.LineNumber);
          longestHeld = std::max(longestHeld, translation::Engine.OutputLine.size());
        },
        result))
        << result.error;
    EXPECT_EQ(FirstDifference(text, c.translation), std::string::npos)
        << c.name << ": " << text.size() << " bytes instead of " << c.translation.size();
    ASSERT_FALSE(sourceLines.empty());
    EXPECT_LT(sourceLines.front(), sourceLines.back() / 10) << c.name;
    EXPECT_LT(longestHeld, size_t{1} << 17) << c.name;
  }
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
  EXPECT_EQ(result.error, "Textdatei nicht auffindbar !");

  WriteSource(s, "text.txt", {"the car"});
  job.source = s.Dir().path() + "/text.txt";
  EXPECT_FALSE(translation::TranslateQuietly(
      job, [](std::string_view) {}, result));
  EXPECT_EQ(result.error, "Indexdatei nicht auffindbar !");
}

// What stopped a translation comes back as a value, which the caller maps without
// reading any message: the error, the file it concerns and the kind of failure.
TEST(BatchTranslation, WhatStoppedItIsAValue) {
  Session s;
  Configure({});
  BuildDictionary(s, {"the*0t*der/die/das", "car*0s*Auto"});
  WriteSource(s, "text.txt", {"the", "the", "car"});
  translation::BatchTranslation job;
  job.dictionaryDirectory = s.Dir().path() + "/wb";
  translation::BatchResult result;

  job.source = s.Dir().path() + "/missing.txt";
  EXPECT_FALSE(translation::TranslateQuietly(job, [](std::string_view) {}, result));
  EXPECT_EQ(result.fault.error, translation::TranslationError::TextMissing);
  EXPECT_EQ(result.fault.file, job.source);
  EXPECT_EQ(result.failure, translation::BatchFailure::Text);

  // A letter file that is damaged stops the translation half-way: no success then.
  job.source = s.Dir().path() + "/text.txt";
  s.Dir().Write("wb/lex.c", "no entry at all\r");
  std::string text;
  EXPECT_FALSE(translation::TranslateQuietly(
      job, [&](std::string_view piece) { text += piece; }, result));
  EXPECT_EQ(result.fault.error, translation::TranslationError::LetterFileDamaged);
  EXPECT_EQ(result.failure, translation::BatchFailure::Dictionary);
  EXPECT_EQ(result.error, Cp437("Wörterbuchdatei beschädigt !"));
  EXPECT_EQ(text, "der\n");  // the translation up to there
}

}  // namespace
