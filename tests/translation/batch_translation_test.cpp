#include "translation/batch_translation.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/termination.h"
#include "translation/engine_state.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;
namespace fs = std::filesystem;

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
  // The dictionary is missing too, but the source is reported first.
  EXPECT_EQ(result.error, "Textdatei nicht auffindbar !");

  WriteSource(s, "text.txt", {"the car"});
  job.source = s.Dir().path() + "/text.txt";
  EXPECT_FALSE(translation::TranslateQuietly(
      job, [](std::string_view) {}, result));
  // Now the source exists, so the job gets as far as the index, which was never built.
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

// A long text cut into pieces that child processes translate side by side: what the
// caller gets is what the whole translation gives, however the cuts fall.
class SideBySide : public testing::Test {
 protected:
  SideBySide() {
    Configure({});
    BuildDictionary(s, {"the*0t*der/die/das", "car*0s*Auto", "house of cards*0s*Kartenhaus",
                        "red*0a*rot", "go*0v*gehen"});
    job.dictionaryDirectory = s.Dir().path() + "/wb";
    job.source = s.Dir().path() + "/text.txt";
  }

  struct Run {
    std::string text;
    translation::BatchResult result;
    bool finished = false;
    std::vector<int64_t> progress;
  };
  Run Translate(bool sideBySide, int64_t pieceBytes = 60) {
    Run run;
    job.progress = [&run](int64_t read, int64_t) { run.progress.push_back(read); };
    auto text = [&run](std::string_view piece) { run.text += piece; };
    run.finished = sideBySide
                       ? translation::TranslateSideBySide(job, text, run.result, 3, pieceBytes)
                       : translation::TranslateQuietly(job, text, run.result);
    return run;
  }

  Session s;
  translation::BatchTranslation job;
};

// Paragraphs that a cut may begin (after a sentence's end and a line of blanks) and
// places it must not: after a heading, inside a paragraph, across a word split at the line
// end, a group of words across the line end; line ends of every kind, umlauts in UTF-8,
// the last line without a line end.
const char kParagraphs[] =
    "The house of\r\ncards is red. The zebra car.\r\n\r\n"
    "Heading\r\n\r\n"
    "the car is red, the gnu too!\n  \t\nThe house of cards. The ca-\nr goes.\n\n\n"
    "The car of Müller is red. Tschüß?\r\n \r\n"
    "the house\nof cards? The car.\r\n\r\nThe end of the car";

TEST_F(SideBySide, GivesWhatTheWholeTranslationGivesInEveryMode) {
  s.Dir().Write("text.txt", kParagraphs);
  struct Mode {
    const char* name;
    bool all, inflected;
  };
  for (Mode mode :
       {Mode{"erste", false, false}, Mode{"alle", true, false}, Mode{"inflected", false, true}}) {
    job.allTranslations = mode.all;
    job.inflectedForms = mode.inflected;
    Run whole = Translate(false);
    ASSERT_TRUE(whole.finished) << mode.name << ": " << whole.result.error;
    for (int64_t pieceBytes : {1, 60, 120}) {
      Run pieces = Translate(true, pieceBytes);
      ASSERT_TRUE(pieces.finished) << mode.name << ": " << pieces.result.error;
      EXPECT_EQ(pieces.text, whole.text) << mode.name << ", pieces of " << pieceBytes;
      EXPECT_EQ(pieces.result.unknownWords, whole.result.unknownWords) << mode.name;
      EXPECT_EQ(pieces.result.encoding, whole.result.encoding) << mode.name;
      // Told as the pieces are handed over: the text was cut, in order, up to its end.
      EXPECT_GT(pieces.progress.size(), size_t{1}) << mode.name << ", pieces of " << pieceBytes;
      EXPECT_TRUE(std::is_sorted(pieces.progress.begin(), pieces.progress.end()));
      EXPECT_EQ(pieces.progress.back(), static_cast<int64_t>(sizeof kParagraphs - 1));
    }
  }
}

// The memory's segments come back in every piece, and the pieces' counts add up to the
// whole translation's.
TEST_F(SideBySide, TheMemoryServesEveryPieceAndItsCountsAddUp) {
  s.Dir().Write("text.txt", "The car is red.\n\nThe car is red.\n\nThe car goes.\n\nThe car is red.\n");
  memory::TranslationMemory held;
  held.Add(memory::Language::English, "The car is red.", "Das Auto ist rot.", 1);
  held.Add(memory::Language::English, "The car is blue.", "Das Auto ist blau.", 1);
  job.memory = &held;
  job.findSimilar = true;
  Run whole = Translate(false);
  ASSERT_TRUE(whole.finished) << whole.result.error;
  ASSERT_EQ(whole.result.memoryMatches.exact, 3u) << whole.text;
  Run pieces = Translate(true, 1);
  ASSERT_TRUE(pieces.finished) << pieces.result.error;
  EXPECT_EQ(pieces.text, whole.text);
  EXPECT_EQ(pieces.result.memoryMatches.exact, whole.result.memoryMatches.exact);
  EXPECT_EQ(pieces.result.memoryMatches.similar, whole.result.memoryMatches.similar);
}

// Texts that are not cut go the whole way in one translation: one that is not UTF-8 (a
// piece could be read in another encoding than the whole), and one without a paragraph
// that ends in a sentence.
TEST_F(SideBySide, TranslatesWholeWhatItCannotCut) {
  struct Case {
    const char* name;
    std::string text;
  };
  for (const Case& c : {Case{"Latin-1",
                             "The car of M\xfcller.\r\n\r\nThe car is red.\r\n\r\n"
                             "The house of cards.\r\n\r\nThe car.\r\n"},
                        Case{"no sentence ends", "The car\n\nthe house of cards\n\nthe car\n"}}) {
    s.Dir().Write("text.txt", c.text);
    Run whole = Translate(false), pieces = Translate(true, 1);
    ASSERT_TRUE(pieces.finished) << c.name << ": " << pieces.result.error;
    EXPECT_EQ(pieces.text, whole.text) << c.name;
    EXPECT_EQ(pieces.result.encoding, whole.result.encoding) << c.name;
    EXPECT_EQ(pieces.progress, whole.progress) << c.name;  // after every line: not cut
  }
}

// A piece that meets a damaged letter file stops the translation there, with what the
// whole translation would have handed over up to that word and the same fault.
TEST_F(SideBySide, StopsWhereTheWholeTranslationStops) {
  s.Dir().Write("text.txt", "The car is red.\n\nThe car is red.\n\nThe zebra.\n\nThe car.\n");
  s.Dir().Write("wb/lex.z", "no entry at all\r");
  Run whole = Translate(false), pieces = Translate(true, 1);
  EXPECT_FALSE(whole.finished);
  EXPECT_FALSE(pieces.finished);
  EXPECT_EQ(pieces.text, whole.text);
  EXPECT_EQ(pieces.result.fault.error, translation::TranslationError::LetterFileDamaged);
  EXPECT_EQ(pieces.result.failure, whole.result.failure);
  EXPECT_EQ(pieces.result.error, whole.result.error);
  EXPECT_TRUE(pieces.result.unknownWords.empty());
}

// A signal ends the translation at the next piece: the pieces handed over until then
// are the beginning of the translation, in order, and nothing comes after them. The
// pieces still running end as vdict's translation ends, and leave no directory behind.
TEST_F(SideBySide, ASignalEndsItAtTheNextPiece) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "The car is red. The house of cards.\n\n";
  s.Dir().Write("text.txt", text);
  Run whole = Translate(false);
  platform::CatchTerminationSignals();
  fs::path temporary = fs::path(s.Dir().path()) / "tmp";
  fs::create_directory(temporary);
  setenv("TMPDIR", temporary.c_str(), 1);
  std::string handed;
  translation::BatchResult result;
  bool finished = translation::TranslateSideBySide(
      job,
      [&](std::string_view piece) {
        handed += piece;
        platform::RequestTermination(SIGTERM);  // arrives while the first piece is handed over
      },
      result, 3, 80);
  unsetenv("TMPDIR");
  platform::ClearTerminationRequest();
  EXPECT_TRUE(fs::is_empty(temporary));
  EXPECT_FALSE(finished);
  EXPECT_EQ(result.failure, translation::BatchFailure::Terminated);
  EXPECT_EQ(result.error, Cp437("Die Übersetzung wurde nicht beendet."));
  ASSERT_FALSE(handed.empty());
  EXPECT_LT(handed.size(), whole.text.size());
  EXPECT_EQ(whole.text.substr(0, handed.size()), handed);
  EXPECT_EQ(handed.back(), '\n');
}
