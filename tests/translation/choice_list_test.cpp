// The choice among the translations of an entry ("ja   "), driven headless.
#include "translation/choice_list.h"

#include <gtest/gtest.h>

#include "dictionary/entry.h"
#include "translation/engine_state.h"
#include "translation_fixture.h"
#include "ui/events.h"

namespace {

using namespace translation_test;

// Screen positions count from 0, so the status line is row 24. The list shows two lines at a time,
// rows 11 and 12, between the marker rows 10 and 13.
constexpr int kTopLine = 11, kLowerMarkerRow = 13, kUpperMarkerRow = 10;
constexpr uint8_t kHighlight = 0x21;

// The order within an entry matters: the first translation is what Enter takes without moving and
// what is used once asking is off. "colour" is long on purpose. Each translation takes its length
// plus a space on either side, so the 72 columns from 3 to 74 hold 7, then 7, then the last 4 of
// its 18 translations: three lines, one more than fits.
const std::vector<std::string> kDictionary = {
    "the*0t*der/die/das",
    "house*0s*Haus/Gebäude",
    "car*0s*Auto/Wagen",
    "is*0v*ist",
    "red*0a*rot",
    "colour*0s*"
    "Farbton/Farbe/Anstrich/Kolorit/Färbung/Tönung/Schattierung/"
    "Nuance/Tinte/Couleur/Pigment/Kolorierung/Farbgebung/Farbigkeit/Farbstoff/"
    "Buntheit/Kolorismus/Lasur"};

// Only prepares the settings, dictionary and source text. The keys, clicks and checks a test adds
// afterwards wait in the session until TranslateToEnd or Run starts the translation that consumes
// them.
Session& Start(Session& s, const char* text) {
  Configure({.mode = state::selection::Ask});
  ui::MousePresent = true;
  BuildDictionary(s, kDictionary);
  WriteSource(s, "text.txt", {text});
  return s;
}

// Where the highlight stands on a choice row: the first and last highlighted column.
std::pair<int, int> Highlight(int row) {
  // Stays {-1, -1} when no column of the row is highlighted. Gaps between the first and last
  // highlighted column go unnoticed.
  int first = -1, last = -1;
  for (int c = 3; c <= 74; ++c)
    if (Session::Attr(c, row) == kHighlight) {
      if (first < 0) first = c;
      last = c;
    }
  return {first, last};
}

TEST(ChoiceList, EnterTakesTheTranslationUnderTheCursor) {
  Session s;
  Start(s, "the house");
  s.Check([] {
    EXPECT_EQ(Session::Text(3, kTopLine, 17), " der  die  das   ");
    EXPECT_EQ(Highlight(kTopLine), std::make_pair(3, 6));  // " der"
    EXPECT_EQ(Session::Text(3, 8, 9), "the house");
    EXPECT_EQ(Session::Attr(3, 8), 0x74);  // the word being chosen, in red
    EXPECT_EQ(Session::Text(2, 24, 58),
              "ESC: Abbruch   F4: Auswahl aus   F5: Übersetzung editieren");
    // The preview: "..." for this word, then the translations of the next word.
    EXPECT_EQ(Session::Text(3, 14, 3), "...");
    EXPECT_EQ(Session::Text(3, 15, 12), "Haus/Gebäude");
    EXPECT_EQ(Session::Attr(3, 15), 0x78);
  });
  // " der " fills columns 3 to 7, so the next translation starts at 8 and its highlight, " die",
  // ends at 11.
  s.Press(keys::Right).Check([] { EXPECT_EQ(Highlight(kTopLine), std::make_pair(8, 11)); });
  s.Press(keys::Enter);
  s.Press(keys::Right).Press(keys::Right).Press(keys::Enter);  // beyond the last: stays
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "die Gebäude");
}

TEST(ChoiceList, MarkersShowMoreLinesAndUpAndDownScroll) {
  Session s;
  Start(s, "colour");
  s.Check([] {
    EXPECT_EQ(Session::Text(74, kUpperMarkerRow, 1), "─");
    EXPECT_EQ(Session::Text(74, kLowerMarkerRow, 1), "▼");
    EXPECT_EQ(Session::Attr(74, kLowerMarkerRow), 0x74);
    EXPECT_EQ(Session::Text(3, kTopLine, 11), " Farbton  F");
  });
  // The first Down reaches the second line, "Nuance ...". The second needs the third line, so the
  // list scrolls by one: "Farbstoff", which begins that line, appears on the lower row, something
  // is now hidden above and nothing below.
  s.Press(keys::Down).Press(keys::Down).Check([] {
    EXPECT_EQ(Session::Text(74, kUpperMarkerRow, 1), "▲");
    EXPECT_EQ(Session::Text(74, kLowerMarkerRow, 1), "─");
    EXPECT_EQ(Session::Text(3, kTopLine + 1, 12), " Farbstoff  ");
    EXPECT_EQ(Highlight(kTopLine + 1).first, 3);
  });
  s.Press(keys::Enter);
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "Farbstoff");
}

// F4 answers the current question with "die" and switches the mode to First, so the later words
// get their first translation unasked: "Auto", "Haus", and "der" for the second "the".
TEST(ChoiceList, F4TakesTheTranslationAndStopsAsking) {
  Session s;
  Start(s, "the car is red, the house");
  s.Press(keys::Right).Press(keys::F(4));
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "die Auto ist rot, der Haus");
  EXPECT_EQ(state::Settings.SelectionMode, state::selection::First);

  Session stopped;  // the status line, seen when Esc stops it after the choice
  Start(stopped, "the car");
  // Esc is held back by one poll so that it arrives after F4 has ended the choice.
  stopped.Press(keys::F(4)).PressAfterPolls(1, keys::Esc);
  stopped.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  EXPECT_EQ(Session::Text(2, 24, 31), "ESC: Abbruch   F4: Auswahl ein ");
}

TEST(ChoiceList, F5EditsTheTranslationUnderTheCursor) {
  Session s;
  Start(s, "house");
  s.Press(keys::Right).Press(keys::F(5)).Check([] {
    EXPECT_EQ(Session::Text(0, 24, 22), "  Übersetzung: Gebäude");
  });
  // The typed letters go on at the end of "Gebäude", and one Enter both ends the editing and takes
  // the result.
  s.Type("teil").Press(keys::Enter);
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "Gebäudeteil");

  Session again;
  Start(again, "house");
  again.Press(keys::F(5)).Press(keys::Esc).Check([] {
    EXPECT_EQ(Session::Text(2, 24, 12), "ESC: Abbruch");  // cancelled: the choice goes on
  });
  again.Press(keys::Enter);
  TranslateToEnd(again, "text.txt");
  EXPECT_EQ(TranslationText(again), "Haus");
}

TEST(ChoiceList, AClickSelectsAndASecondClickChooses) {
  Session s;
  Start(s, "house");
  // Column 12 lies within "Gebäude", which starts at 9, after the six columns of " Haus ".
  s.Click(12, kTopLine).Check([] { EXPECT_EQ(Highlight(kTopLine), std::make_pair(9, 17)); });
  s.Click(12, kTopLine);
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "Gebäude");

  // Beyond the end of the line the cursor stands on its last character, where a second
  // click is no click on the same column.
  Session beyond;
  Start(beyond, "house");
  // Had the second click chosen, the list would be gone and this check would not find the
  // highlight.
  beyond.Click(50, kTopLine).Click(50, kTopLine).Check([] {
    EXPECT_EQ(Highlight(kTopLine), std::make_pair(9, 17));
  });
  beyond.Press(keys::Left).Press(keys::Left).Click(12, kTopLine).Click(12, kTopLine);
  TranslateToEnd(beyond, "text.txt");
  EXPECT_EQ(TranslationText(beyond), "Gebäude");
}

// Cancelling or leaving a choice interrupts the translation at that word.
TEST(ChoiceList, CancellingOrLeavingForAMenuInterrupts) {
  struct Case {
    const char* name;
    int column, row;
    bool wordEntry;
    uint8_t eventCode;
  };
  for (const Case& c : std::initializer_list<Case>{{"Esc on the status line", 5, 24, false, 0},
                                                   {"the close box", 5, 3, false, 0},
                                                   {"Übersetzen", 25, 1, false, 0},
                                                   {"Datei", 8, 1, true, 75},
                                                   {"Wörterbuch", 50, 1, true, 77}}) {
    SCOPED_TRACE(c.name);
    Session s;
    Start(s, "the house");
    // Enter settles "the" with "der", so the click meets the choice for "house".
    s.Press(keys::Enter).Click(c.column, c.row);
    std::optional<translation::EntryRequest> request;
    s.Run([&] { request = translation::TranslateText("text.txt", std::nullopt); });
    EXPECT_TRUE(state::TranslationResumable);
    EXPECT_EQ(request.has_value(), c.wordEntry);
    EXPECT_EQ(ui::EventCode, c.eventCode);
    // EXPECT_EQ does not end the test, so a missing request must not be dereferenced here.
    if (request) {
      EXPECT_EQ(request->key, "house");
    }
    // The finished "der " is kept in the file, followed by a line end and the byte 0x1b. What
    // comes after these seven bytes is not compared.
    EXPECT_EQ(TranslationText(s).substr(0, 7), "der \r\n\x1b");
  }
}

// A word the draft leaves out (the particle of a separable verb joined with its verb) has
// no row in the preview.
TEST(ChoiceList, TheInternalMarkOfALeftOutWordIsNotPreviewed) {
  Session s;
  Configure({.mode = state::selection::Ask, .germanToEnglish = true});
  state::Settings.InflectedForms = true;
  // "auf" has an entry with two translations of its own, so it would be previewed and asked about
  // if it were not joined with "listet" to "auflisten".
  BuildDictionary(s, {"er*0p*he", "listet*0v*lists", "auflisten*0v*to list",
                      "die*0t*the/that", "Dateien*0s*files", "auf*0r*on/upon"});
  WriteSource(s, "text.txt", {"Er listet die Dateien auf."});
  s.Check([] {
    // The source line starts at column 3, so "die" follows the ten columns of "Er listet " at 13.
    EXPECT_EQ(Session::Attr(13, 8), 0x74);  // "die" being chosen
    EXPECT_EQ(Session::Text(3, 15, 5), "files");
    EXPECT_EQ(Session::Text(3, 16, 4), "    ");
  });
  // One Enter is enough: "die" is the only word left with more than one translation.
  s.Press(keys::Enter);
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "He list the files.");
}

}  // namespace
