// The screen of a text translation, and how a translation is refused before it starts.
#include "translation/translation_screen.h"

#include <gtest/gtest.h>

#include "translation_fixture.h"

namespace {

using namespace translation_test;

// "and", "zebra" and "end" have no entry, so the tests can count on them as unknown words. "the"
// has three translations, of which the default mode of Options, First, takes "der".
const std::vector<std::string> kDictionary = {"the*0t*der/die/das", "house of cards*0s*Kartenhaus",
                                              "fell*0v*fiel", "is*0v*ist", "red*0a*rot"};

// The number of screen cells a UTF-8 string fills. Bytes of the form 10xxxxxx continue a character
// and are not counted, so the two bytes of "ä" count once; size() would read one cell too many for
// a message with an umlaut.
int Characters(const std::string& utf8) {
  int n = 0;
  for (char c : utf8) n += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  return n;
}

std::string Rule(const std::string& left, const std::string& middle, const std::string& right) {
  return left + middle + right;
}

// n counts screen cells. The dash takes three bytes in UTF-8, so the fill constructor of
// std::string cannot build the row.
std::string Dashes(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "─";
  return s;
}

// Every character of the text shows as itself, in the source area and in the
// translation, and a line of the source is split for the screen by its characters.
TEST(TranslationScreen, CharactersBeyondCodePage437ShowAsThemselves) {
  Session s;
  Configure({});
  BuildDictionary(s, kDictionary);
  const std::string first = "the house of cards – „Dvořák“ 10 € 😀 Ελλάδα";
  std::string longLine = std::string(35, 'x') + " " + std::string(30, 'z') + " ř€ř zebra";
  s.Dir().Write("text.txt", first + "\n" + longLine);
  s.Check([&] {
    EXPECT_EQ(Session::Text(3, 6, Characters(first)), first);
    // 72 characters of the first row, though they are more bytes.
    EXPECT_EQ(Session::Text(3, 7, 72), longLine.substr(0, 66) + " ř€ř  ");
    EXPECT_EQ(Session::Text(3, 8, 6), "zebra ");
    const std::string known = "der Kartenhaus – „Dvořák“ 10 € 😀 ";
    EXPECT_EQ(Session::Text(3, 14, Characters(known) + 6), known + "Ελλάδα");
    EXPECT_EQ(Session::Attr(3 + Characters(known), 14), 0x74);  // unknown, in red
  });
  TranslateToEnd(s, "text.txt");
}

TEST(TranslationScreen, SourceAboveTheChoiceAreaAboveTheTranslation) {
  Session s;
  Configure({});
  BuildDictionary(s, kDictionary);
  // 30 characters up to the blank after "and", then 50 x and " zebra", 86 in all. The x word would
  // end at 80, beyond the 72 columns of a row, so the source breaks at 30.
  std::string longLine = "the house of cards is red and " + std::string(50, 'x') + " zebra";
  WriteSource(s, "text.txt", {"The house of cards fell.", longLine});
  // Only queued here. It runs inside TranslateToEnd, ahead of the Enter queued there, while the
  // finished screen still waits for its key.
  s.Check([&] {
    EXPECT_EQ(Session::Text(2, 3, 40), "╔═[─]═══════════════════ Übersetzung von");
    // 1 + 31 + 9 + 32 + 1 = 74 columns, the same width as the plain rule below the choice area.
    EXPECT_EQ(Session::Text(2, 10, 74), Rule("╟", Dashes(31) + " Auswahl " + Dashes(32), "╢"));
    EXPECT_EQ(Session::Text(5, 11, 14), "1. Übersetzung");
    EXPECT_EQ(Session::Text(2, 13, 74), Rule("╟", Dashes(72), "╢"));
    // The source, finished lines in blue: the long line in two rows, split at a blank.
    EXPECT_EQ(Session::Text(3, 6, 24), "The house of cards fell.");
    EXPECT_EQ(Session::Text(3, 7, 72), longLine.substr(0, 30) + std::string(42, ' '));
    EXPECT_EQ(Session::Text(3, 8, 56), longLine.substr(30));
    EXPECT_EQ(Session::Attr(3, 8), 0x71);
    // The translation: unknown words in red.
    EXPECT_EQ(Session::Text(3, 14, 20), "Der Kartenhaus fiel.");
    EXPECT_EQ(Session::Attr(3, 14), 0x71);
    EXPECT_EQ(Session::Text(3, 15, 27), "der Kartenhaus ist rot and ");
    // "der Kartenhaus ist rot " is 23 characters long and starts at column 3, so "and" begins at
    // column 26.
    EXPECT_EQ(Session::Attr(26, 15), 0x74);
    // A word that does not fit into the row begins the next one.
    EXPECT_EQ(Session::Text(3, 16, 57), std::string(50, 'x') + " zebra ");
    EXPECT_EQ(Session::Attr(3, 16), 0x74);
    EXPECT_EQ(Session::Text(2, 24, 44), "Übersetzung beendet       bel. Taste drücken");
  });
  TranslateToEnd(s, "text.txt");
  ASSERT_FALSE(s.Tones().empty());
  EXPECT_EQ(s.Tones().back(), (platform::headless::RecordedTone{800, 100}));
}

// A text longer than the rest of the row begins a new row, even when the cursor stands at
// the start of one: the row it stood on stays empty.
TEST(TranslationScreen, ATextLongerThanARowBeginsTheNextRow) {
  // 73 characters, one more than a row holds. Commas do not separate translations as "/" does, so
  // mode First still shows the whole text. It is plain ASCII, so cutting it by bytes cuts it by
  // characters.
  std::string colours = "Farbton, Farbe, Anstrich, Kolorit, Toenung, Schattierung, Nuance, Pigment";
  std::string unknown(75, 'x');
  struct Case {
    const char* name;
    std::string source;
    std::string shown;  // from the second row of the translation area on
    uint8_t attr;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"a translation", "colour is red", colours, 0x71},
           {"an unknown word", unknown + " is red", unknown, 0x74},
       }) {
    SCOPED_TRACE(c.name);
    Session s;
    Configure({});
    BuildDictionary(s, {"colour*0s*" + colours, "is*0v*ist", "red*0a*rot"});
    WriteSource(s, "text.txt", {c.source});
    // What is left after the 72 cells of the full row, "t" or "xxx"; the next words go on in that
    // same row.
    std::string rest = c.shown.substr(72) + " ist rot";
    s.Check([&] {
      EXPECT_EQ(Session::Text(3, 14, 72), std::string(72, ' '));
      EXPECT_EQ(Session::Text(3, 15, 72), c.shown.substr(0, 72));
      EXPECT_EQ(Session::Attr(3, 15), c.attr);
      EXPECT_EQ(Session::Text(3, 16, static_cast<int>(rest.size())), rest);
    });
    TranslateToEnd(s, "text.txt");
  }
}

// A run without a blank longer than the two rows is shown as far as they reach; the frame
// of the window stays.
TEST(TranslationScreen, ARunLongerThanTheTwoRowsIsCutAtTheirEnd) {
  Session s;
  Configure({});
  BuildDictionary(s, kDictionary);
  std::string run = "https://example.org/" + std::string(200, 'x');
  WriteSource(s, "text.txt", {"the " + run + " is red", "red"});
  s.Check([&] {
    for (int row = 4; row < 10; ++row)
      EXPECT_EQ(Session::Text(2, row, 1) + Session::Text(75, row, 1), "║║") << row;
  });
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "der " + run + " ist rot\r\nrot");
}

TEST(TranslationScreen, AnIndentedLineIsShownIndented) {
  Session s;
  Configure({});
  BuildDictionary(s, {"is*0v*ist", "red*0a*rot"});
  WriteSource(s, "text.txt", {"red is red", "   red is red"});
  s.Check([] {
    // 16 columns are read for 11 characters of text, so the blanks show that nothing else follows
    // in the row.
    EXPECT_EQ(Session::Text(3, 14, 16), "rot ist rot     ");
    EXPECT_EQ(Session::Text(3, 15, 16), "   rot ist rot  ");
  });
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "rot ist rot\r\n   rot ist rot");
}

TEST(TranslationScreen, RefusedWithAMessageBeforeAnythingIsTranslated) {
  struct Case {
    const char* name;
    std::string source;  // written as text.txt unless empty
    std::string program;
    const char* message;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"an empty source", "\r\n", "C:\\", "ERROR: Textdatei ist leer !"},
           {"no source", "", "C:\\", "ERROR: Textdatei nicht auffindbar !"},
           {"no translation file", "the", "C:\\nowhere\\",
            "ERROR: Temporäre Datei nicht anlegbar !"}}) {
    SCOPED_TRACE(c.name);
    Session s;
    Configure({});
    BuildDictionary(s, kDictionary);
    if (!c.source.empty()) s.Dir().Write("text.txt", c.source);
    state::ProgramDirectory = c.program;
    s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
    EXPECT_EQ(Session::Text(2, 24, Characters(c.message)), c.message);
    EXPECT_FALSE(state::TranslationExists);
    EXPECT_FALSE(s.Dir().Exists("unbek.lst"));
  }
}

TEST(TranslationScreen, TheSourceIsChosenFromTheTextFiles) {
  Session s;
  Configure({});
  BuildDictionary(s, kDictionary);
  WriteSource(s, "b.txt", {"the end"});
  WriteSource(s, "a.txt", {"house of cards"});
  s.Press(keys::Esc);
  s.Run([] { translation::TranslateText("", std::nullopt); });
  EXPECT_FALSE(s.Dir().Exists("varomik.tmp"));
  EXPECT_EQ(state::CurrentFileName, "*.txt");

  s.Press(keys::Down).Press(keys::Enter);  // b.txt, the second name
  TranslateToEnd(s, "");
  EXPECT_EQ(TranslationText(s), "der end");
  EXPECT_EQ(state::CurrentFileName, "b.txt");
}

}  // namespace
