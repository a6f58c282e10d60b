// The translation memory: finding a segment again, exactly and by similarity, and which
// translation a segment keeps.
#include <gtest/gtest.h>

#include "memory/memory_file.h"
#include "memory/segments.h"
#include "memory/translation_memory.h"

namespace {

using memory::Language;
using memory::TranslationMemory;

TEST(TranslationMemory, FindsASegmentWhateverItsBlanksAndLineBreaks) {
  TranslationMemory m;
  m.Add(Language::English, "  The house\tis   red. ", "Das Haus ist rot.", 10);
  for (const char* text : {"The house is red.", "The house\r\nis red.", " The  house is red.\n"}) {
    const memory::Unit* unit = m.Find(Language::English, text);
    ASSERT_NE(unit, nullptr) << text;
    EXPECT_EQ(unit->target, "Das Haus ist rot.") << text;
  }
  EXPECT_EQ(m.Find(Language::English, "The house is red"), nullptr);   // not the same sentence
  EXPECT_EQ(m.Find(Language::German, "The house is red."), nullptr);   // nor the other direction
  EXPECT_EQ(m.Find(Language::English, "the house is red."), nullptr);  // nor another case
}

TEST(TranslationMemory, TheNewestTranslationOfASegmentWins) {
  TranslationMemory m;
  EXPECT_TRUE(m.Add(Language::English, "Hello.", "Hallo.", 100));
  EXPECT_FALSE(m.Add(Language::English, "Hello.", "Guten Tag.", 50));  // older
  EXPECT_EQ(m.Find(Language::English, "Hello.")->target, "Hallo.");
  EXPECT_TRUE(m.Add(Language::English, "Hello.", "Grüß Gott.", 100));  // as new, added later
  EXPECT_EQ(m.Find(Language::English, "Hello.")->target, "Grüß Gott.");
  EXPECT_TRUE(m.Add(Language::English, " Hello. ", "Servus.", 200));
  EXPECT_EQ(m.Size(), 1u);
  EXPECT_EQ(m.Find(Language::English, "Hello.")->target, "Servus.");
  EXPECT_FALSE(m.Add(Language::English, "  ", "Leer.", 300));  // no segment
  EXPECT_FALSE(m.Add(Language::English, "Empty.", " ", 300));  // no translation
  EXPECT_EQ(m.Size(), 1u);
}

TEST(TranslationMemory, MergeKeepsTheNewerOfTwoMemories) {
  TranslationMemory mine, theirs;
  mine.Add(Language::English, "One.", "Eins.", 10);
  mine.Add(Language::English, "Two.", "Zwei (alt).", 10);
  theirs.Add(Language::English, "Two.", "Zwei.", 20);
  theirs.Add(Language::English, "One.", "Eins (alt).", 5);
  theirs.Add(Language::German, "Drei.", "Three.", 5);
  mine.Merge(theirs);
  EXPECT_EQ(mine.Size(), 3u);
  EXPECT_EQ(mine.Find(Language::English, "One.")->target, "Eins.");
  EXPECT_EQ(mine.Find(Language::English, "Two.")->target, "Zwei.");
  EXPECT_EQ(mine.Find(Language::German, "Drei.")->target, "Three.");
}

TEST(TranslationMemory, OffersTheMostSimilarSegmentOfAtLeastEightyPercent) {
  // Ten words each, the full stop counted as one.
  TranslationMemory m;
  m.Add(Language::English, "You may copy and distribute the program to anyone.",
        "Sie dürfen das Programm an jeden weitergeben.", 1);
  m.Add(Language::English, "You may copy and distribute the manual to anyone.",
        "Sie dürfen das Handbuch an jeden weitergeben.", 1);
  m.Add(Language::English, "The weather is fine today.", "Das Wetter ist heute schön.", 1);
  m.Add(Language::German, "You may copy and distribute the book to anyone.", "falsch", 1);
  struct Case {
    const char* segment;
    const char* offered;  // null: nothing
    int percent;
  };
  for (Case c : std::initializer_list<Case>{
           {"You may copy and distribute the manual to everyone.",
            "Sie dürfen das Handbuch an jeden weitergeben.", 90},
           // as alike to both: the one stored first
           {"You may copy and distribute the book to anyone.",
            "Sie dürfen das Programm an jeden weitergeben.", 90},
           {"You may copy or distribute the book to anyone.",
            "Sie dürfen das Programm an jeden weitergeben.", 80},
           {"You may copy or distribute the book to everyone.", nullptr, 0},   // 70%
           {"The weather is fine today!", "Das Wetter ist heute schön.", 83},  // one of six
           {"The weather is fine.", "Das Wetter ist heute schön.", 83},        // one left out
           {"The weather is bad.", nullptr, 0},                                // 66%
           {"Nothing like it at all.", nullptr, 0},
           {"The weather is fine today.", nullptr, 0},  // the segment itself is no similar one
       }) {
    auto similar = m.FindSimilar(Language::English, c.segment);
    if (!c.offered) {
      EXPECT_FALSE(similar) << c.segment << " offered " << similar->unit->target;
      continue;
    }
    ASSERT_TRUE(similar) << c.segment;
    EXPECT_EQ(similar->unit->target, c.offered) << c.segment;
    EXPECT_EQ(similar->percent, c.percent) << c.segment;
  }
}

TEST(TranslationMemory, SimilarSegmentsAreFoundAmongManyThatShareCommonWords) {
  // Thousands of segments share "the" and "is"; the one that also shares the rare words is
  // found all the same, and a unit added after a search is found by the next one.
  TranslationMemory m;
  for (int i = 0; i < 5000; ++i)
    m.Add(Language::English, "the item " + std::to_string(i) + " is here", "x", 1);
  m.Add(Language::English, "the quick brown fox jumps over the lazy dog", "der Fuchs", 1);
  auto similar = m.FindSimilar(Language::English, "the quick brown fox jumps over the lazy cat");
  ASSERT_TRUE(similar);
  EXPECT_EQ(similar->unit->target, "der Fuchs");
  m.Add(Language::English, "a slow red hen walks under the busy bridge", "die Henne", 2);
  similar = m.FindSimilar(Language::English, "a slow red hen walks under the busy bridges");
  ASSERT_TRUE(similar);
  EXPECT_EQ(similar->unit->target, "die Henne");
}

TEST(Segments, SentencesOfALine) {
  struct Case {
    const char* line;
    std::vector<std::string_view> sentences;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"One. Two! Three? Four", {"One.", "Two!", "Three?", "Four"}},
           {"See 1.1 and 2. Lektion here.", {"See 1.1 and 2. Lektion here."}},
           {"No end", {"No end"}},
           {"www.example.org is a site.  Next.", {"www.example.org is a site.", "Next."}},
           {"   ", {}},
       })
    EXPECT_EQ(memory::SplitSentences(c.line), c.sentences) << c.line;
}

TEST(Segments, FinishedLinesPairBySentenceWhereTheCountsAgree) {
  TranslationMemory m;
  size_t added = memory::AddFinishedLines(
      m, Language::English, {"The cat sleeps. The dog barks.", "It rains. Really.", "", "Alone."},
      {"Die Katze schläft. Der Hund bellt.", "Es regnet wirklich.", "", "Allein."}, {}, 7);
  EXPECT_EQ(added, 4u);
  EXPECT_EQ(m.Find(Language::English, "The dog barks.")->target, "Der Hund bellt.");
  EXPECT_EQ(m.Find(Language::English, "The cat sleeps.")->target, "Die Katze schläft.");
  // Two sentences became one: the line is the segment.
  EXPECT_EQ(m.Find(Language::English, "It rains. Really.")->target, "Es regnet wirklich.");
  EXPECT_EQ(m.Find(Language::English, "It rains."), nullptr);
  EXPECT_EQ(m.Find(Language::English, "Alone.")->target, "Allein.");
  // Lines that do not pair up give nothing.
  EXPECT_EQ(memory::AddFinishedLines(m, Language::English, {"A.", "B."}, {"A und B."}, {}, 8), 0u);
}

TEST(Segments, OnlyWhatTheUserChangedFromTheDraftIsKept) {
  TranslationMemory m;
  size_t added = memory::AddFinishedLines(
      m, Language::English, {"The cat sleeps. The dog barks.", "It rains.", "Red. Blue.", "Yes."},
      {"Die Katze schläft. Der Hund bellt.", "Es regnet.", "Rot und blau.", "Ja."},
      {"Der Katze schläft. Der Hund bellt.", "Es regnet.", "Rot. Blau.", "Jawohl."}, 9);
  EXPECT_EQ(added, 3u);
  EXPECT_EQ(m.Find(Language::English, "The cat sleeps.")->target, "Die Katze schläft.");
  EXPECT_EQ(m.Find(Language::English, "The dog barks."), nullptr);  // its draft sentence
  EXPECT_EQ(m.Find(Language::English, "It rains."), nullptr);       // the draft line
  EXPECT_EQ(m.Find(Language::English, "Red. Blue.")->target, "Rot und blau.");
  EXPECT_EQ(m.Find(Language::English, "Yes.")->target, "Ja.");
}

// Lines kept as they came from the memory renew the units they came from, by line or by
// sentence; what the memory holds differently, or not at all, stays as it is.
TEST(Segments, KeptLinesFromTheMemoryAreConfirmedAnew) {
  TranslationMemory m;
  m.Add(Language::English, "The cat sleeps.", "Die Katze schläft.", 5);
  m.Add(Language::English, "It rains. Really.", "Es regnet wirklich.", 5);
  m.Add(Language::English, "Red.", "Rot.", 5);
  size_t renewed = memory::ConfirmKeptLines(
      m, Language::English, {"The dog barks. The cat sleeps.", "It rains. Really.", "Red.", "No."},
      {"Der Hund bellt. Die  Katze schläft.", "Es regnet wirklich.", "Rot!", "Nein."}, 20);
  EXPECT_EQ(renewed, 2u);
  EXPECT_EQ(m.Find(Language::English, "The cat sleeps.")->changed, 20);
  EXPECT_EQ(m.Find(Language::English, "The cat sleeps.")->target, "Die Katze schläft.");
  EXPECT_EQ(m.Find(Language::English, "It rains. Really.")->changed, 20);
  EXPECT_EQ(m.Find(Language::English, "Red.")->changed, 5);         // the user's line differs
  EXPECT_EQ(m.Find(Language::English, "The dog barks."), nullptr);  // the draft's sentence
  EXPECT_EQ(m.Find(Language::English, "No."), nullptr);
  EXPECT_EQ(m.Size(), 3u);
}

}  // namespace
