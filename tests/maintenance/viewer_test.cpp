#include "maintenance/viewer/viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/dictionary_fixture.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "harness/session.h"
#include "platform/memory.h"
#include "platform/screen.h"
#include "state/settings.h"
#include "ui/events.h"

namespace {

using dictionary_test::Cp;
using testing_support::Session;
namespace keys = testing_support::keys;

// The rows of the list area (screen columns 4–75, rows 6–21) up to the last one written,
// without trailing blanks.
std::vector<std::string> ListRows() {
  std::vector<std::string> rows;
  for (int row = 5; row <= 20; ++row) {
    // Rows and columns count from 0 here: 16 rows of 72 columns, from column 3 to 74.
    std::string text = Session::Text(3, row, 72);
    // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// An empty string means either an empty list or a separator line at the top.
std::string FirstListRow() {
  auto rows = ListRows();
  return rows.empty() ? "" : rows.front();
}

// Runs `check` during the next pause of the program (a message's), not at a wait.
void CheckDuringPause(Session& s, std::function<void()> check) {
  platform::headless::ScriptStep step;
  step.kind = platform::headless::ScriptStep::Check;
  step.arrival = platform::headless::Arrival::DuringDelay;
  // The check runs only when the queue is played, so anything it captures by reference has to live
  // until then.
  step.check = std::move(check);
  step.label = "check during a pause";
  s.Devices().Queue(std::move(step));
}

std::string StatusRow() {
  std::string text = Session::Row(24);
  return text.erase(text.find_last_not_of(' ') + 1);
}

// Prepares a mouse, no print margin and the letter files h, b and d; the other letters have no
// file unless a test adds one.
class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::MousePresent = true;
    state::Settings.PrintMargin = 0;
    dict.Letter('h', {"Haus*0s*house/home", "Haustür*0s*front door", "Hausaufgabe*0s*homework",
                      "Hund*0s*dog", "hauen*0v*to hit"});
    dict.Letter('b', {"Bau*0s*building", "bauen*0v*to build", "Bauer*0s*farmer"});
    dict.Letter('d', {"Dau*0s*dhow", "dauern*0v*to last", "Dauer*0s*duration"});
  }

  // The other initials of the direction as empty letter files.
  void EveryLetter() {
    for (int i = 0; i < 29; ++i) {
      char letter = dictionary::LetterTable[i];
      // Files already written are kept; an empty one adds nothing to a printout.
      if (!s.Dir().Exists(dictionary_test::Dictionary::HostName(letter))) dict.WriteRaw(letter, "");
    }
  }

  void Run() {
    EXPECT_TRUE(s.Run(maintenance::ShowDictionary));
    EXPECT_TRUE(s.ScriptDone());
  }

  Session s;
  // Built from s, so it has to be declared after it.
  dictionary_test::Dictionary dict{s};
};

TEST_F(ViewerTest, StartPageThenALetterInAscendingOrder) {
  s.Check([] { testing_support::ExpectScreen("viewer_start"); }, "start page");
  s.Type("h").Check(
      [] {
        // Upper and lower case sort together, else Haus would come before hauen. A blank line
        // parts two entries.
        EXPECT_EQ(ListRows(), (std::vector<std::string>{
                                  " hauen  Verb to hit", "", " Haus  Subst. house, home", "",
                                  " Hausaufgabe  Subst. homework", "",
                                  " Haustür  Subst. front door", "", " Hund  Subst. dog"}));
        testing_support::ExpectScreen("viewer_letter_h");
      },
      "letter h");
  s.Press(keys::Esc);
  Run();
  EXPECT_TRUE(store::SharedLineList.IsEmpty());
  EXPECT_EQ(ui::EventCode, 0);
}

// Lines wider than the list area are broken before they reach the frame: the screen
// outside the list area is the same as with an empty list of the same letter.
TEST_F(ViewerTest, LongEntriesStayInsideTheListArea) {
  // 80 characters with the only blank at position 41, wider than the 72 columns of the list.
  std::string longKey = "h" + std::string(39, 'x') + " " + std::string(39, 'y');
  std::string many;
  for (int i = 0; i < 30; ++i) many += "Übersetzung" + std::to_string(i) + "/";
  // The "|" before a digit, in a key and in translations, has to appear as text and not be taken
  // for a change of colour.
  dict.Letter('h', {longKey + "*0s*house", "hire purchase*0s*" + many + "|8 nicht grau",
                    "h|1*0s#" + std::string(120, 'n') + "*a|8b", "Haus*0s*house/home",
                    "hausen*0sv*dwelling/to dwell",
                    "heimzahlen*0v*to pay back/to get even with sb./to pay off old scores/"
                    "to repay sb. in kind/to retaliate against sb. for sth."});
  std::vector<platform::Cell> full;
  s.Type("h").Check([&] {
    full = {platform::Screen().cells.begin(), platform::Screen().cells.end()};
    testing_support::ExpectScreen("viewer_long_entries");
  });
  s.Press(keys::PgDn).Check([] { testing_support::ExpectScreen("viewer_long_entries_next_page"); });
  // No entry has the type x, so the list of h comes out empty.
  s.Press(keys::F(9)).Type("w").Type("x").Press(keys::Enter).Press(keys::Enter);
  s.Check([&] {
    EXPECT_TRUE(ListRows().empty());
    // The status row 24 is left out, since its summary changes with the mask.
    for (int row = 0; row < 24; ++row)
      for (int column = 0; column < 80; ++column) {
        bool inList = row >= 5 && row <= 20 && column >= 3 && column <= 74;
        if (inList) continue;
        EXPECT_EQ(platform::Screen().At(column, row), full[row * 80 + column])
            << "column " << column << ", row " << row;
      }
  });
  s.Press(keys::Esc);
  Run();
}

TEST_F(ViewerTest, SearchFindsKeysInTurnThenSaysSo) {
  struct Step {
    std::string typed;  // after F7, replacing the previous search text
    bool keep;          // confirm the previous text instead
    std::string first;  // the first row of the list area afterwards
    std::string status;
  };
  const std::string summary = "  Einträge: alle    Wortarten: alle    Bereiche: alle   Anzahl: 5";
  // Confirming the same text goes on from the last hit, so three entries turn up in turn before
  // the search reports no further one. Typed text starts a new search: "haus" finds nothing
  // because case counts, and the list stays where it was.
  std::vector<Step> steps = {
      {"Haus", false, " Haus  Subst. house, home", summary},
      {"", true, " Hausaufgabe  Subst. homework", summary},
      {"", true, " Haustür  Subst. front door", summary},
      {"", true, " Haustür  Subst. front door",
       "  Keinen weiteren Eintrag mit diesem String gefunden."},
      {"haus", false, " Haustür  Subst. front door",
       "  Keinen Eintrag mit diesem String gefunden."},
      {"Hund", false, " Hund  Subst. dog", summary},
  };
  for (const Step& step : steps) {
    s.Press(keys::F(7));
    if (!step.keep) {
      s.Press(keys::CtrlY).Type(step.typed);
    }
    s.Press(keys::Enter);
    // A message is checked during its pause, before the summary replaces it.
    if (step.status != summary)
      CheckDuringPause(s, [step] { EXPECT_EQ(StatusRow(), step.status) << step.typed; });
    s.Check([step] { EXPECT_EQ(FirstListRow(), step.first) << step.typed; }, "after search");
  }
  s.Press(keys::Esc);
  Run();
}

// F6 searches the keys and translations of every letter; the entries found are listed,
// and the one chosen is shown in its letter, with the masks that would hide it emptied.
TEST_F(ViewerTest, SearchInEveryLetterListsTheEntriesAndShowsTheOneChosen) {
  EveryLetter();
  s.Type("h");
  s.Press(keys::F(9)).Type("S").Type("Hund").Press(keys::Enter).Press(keys::Enter);
  s.Check([] { EXPECT_EQ(ListRows(), std::vector<std::string>{" Hund  Subst. dog"}); }, "mask");
  s.Press(keys::F(6)).Type("BAU").Press(keys::Enter);
  s.Check([] {
    // Letter case aside, in letter order, each letter ascending; Hausaufgabe has no "bau".
    EXPECT_EQ(ListRows(), (std::vector<std::string>{" Bau  building", " bauen  to build",
                                                    " Bauer  farmer"}));
    EXPECT_EQ(Session::Attr(3, 5), 0x21);  // the first one highlighted
    EXPECT_EQ(StatusRow(), "  3 Einträge   ↑↓: wählen   ←┘: anzeigen   ESC: zurück");
  });
  s.Press(keys::Down).Press(keys::Down).Press(keys::Enter);
  s.Check(
      [] {
        EXPECT_EQ(FirstListRow(), " Bauer  Subst. farmer");
        EXPECT_EQ(dictionary::SearchMask, "");
        EXPECT_EQ(Session::Text(2, 24, 16), "Einträge: alle  ");
      },
      "Bauer shown");
  // The previous text is offered again; in translations too; Esc goes back to the list.
  s.Press(keys::F(6)).Press(keys::CtrlY).Type("home").Press(keys::Enter);
  s.Check(
      [] {
        EXPECT_EQ(ListRows(),
                  (std::vector<std::string>{" Haus  house/home", " Hausaufgabe  homework"}));
      },
      "home");
  s.Press(keys::Esc).Check([] { EXPECT_EQ(FirstListRow(), " Bauer  Subst. farmer"); }, "back");
  // A click highlights an entry, a second click on it shows it.
  s.Press(keys::F(6)).Press(keys::Enter);
  s.Click(10, 6).Click(10, 6);
  s.Check([] { EXPECT_EQ(FirstListRow(), " Hausaufgabe  Subst. homework"); }, "clicked");
  s.Press(keys::F(6)).Press(keys::CtrlY).Type("xyz").Press(keys::Enter);
  CheckDuringPause(s,
                   [] { EXPECT_EQ(StatusRow(), "  Keinen Eintrag mit diesem String gefunden."); });
  s.Check([] { EXPECT_EQ(FirstListRow(), " Hausaufgabe  Subst. homework"); }, "nothing found");
  // Esc while the letters are searched: what was found before is listed, and the status
  // says so; stopped before h, nothing is listed for "home".
  s.Press(keys::F(6))
      .Press(keys::CtrlY)
      .Type("au")
      .Press(keys::Enter)
      .PressAfterPolls(3, keys::Esc);
  s.Check(
      [] {
        EXPECT_EQ(ListRows(), (std::vector<std::string>{" Bau  building", " bauen  to build",
                                                        " Bauer  farmer"}));
        EXPECT_EQ(StatusRow(),
                  "  3 Einträge (abgebrochen)   ↑↓: wählen   ←┘: anzeigen   ESC: zurück");
      },
      "interrupted after b");
  s.Press(keys::Esc);

  s.Press(keys::F(6))
      .Press(keys::CtrlY)
      .Type("home")
      .Press(keys::Enter)
      .PressAfterPolls(2, keys::Esc);
  s.Check([] { EXPECT_EQ(FirstListRow(), " Hausaufgabe  Subst. homework"); }, "interrupted");
  s.Press(keys::Esc);
  Run();
}

// A key too long for its line is searched for whole: its rest on the next line counts.
TEST_F(ViewerTest, SearchFindsAKeyBrokenOverTwoLines) {
  std::string longKey = "h" + std::string(39, 'x') + " " + std::string(39, 'y');
  dict.Letter('h', {"Haus*0s*house", longKey + "*0s*house", "hz*0s*z"});
  // The 65 characters are the 40 before the blank, the blank and 24 of the rest, so the match
  // depends on both lines.
  s.Press(keys::F(7)).Type(longKey.substr(0, 65)).Press(keys::Enter);
  s.Check([&] { EXPECT_EQ(FirstListRow(), " " + longKey.substr(0, 40)); });
  s.Press(keys::Esc);
  Run();
}

TEST_F(ViewerTest, LetterKeysMoveTheSearchMask) {
  struct Case {
    const char* mask;
    const char* letter;
    const char* maskAfter;
    std::string first;
  };
  // The new letter replaces the first one of the mask in the same case. A mask without "*" is
  // dropped and the whole letter shown, while one that starts with "*" stays as it is. Case counts
  // in a mask too: "dau*" passes over Dau and Dauer.
  for (const Case& c : std::vector<Case>{
           {"bau*", "d", "dau*", " dauern  Verb to last"},
           {"Bau*", "d", "Dau*", " Dau  Subst. dhow"},
           {"bauer", "d", "", " Dau  Subst. dhow"},
           {"*er", "d", "*er", " Dauer  Subst. duration"},
       }) {
    // The mask can be typed without Ctrl+Y because the viewer left it empty at the end of the
    // previous round.
    s.Press(keys::F(9)).Type("s").Type(c.mask).Press(keys::Enter).Press(keys::Enter);
    s.Type(c.letter).Check([c] {
      EXPECT_EQ(dictionary_test::Utf(dictionary::SearchMask), c.maskAfter) << c.mask;
      EXPECT_EQ(FirstListRow(), c.first) << c.mask;
    });
    s.Press(keys::Esc);
    Run();
  }
}

TEST_F(ViewerTest, SelectionByMaskTypeAndArea) {
  // A mask that begins with a digit keeps the letter shown (here the first choice, a).
  dict.Letter('a', {"Abend*0s*evening", "ab*0r*from"});
  s.Press(keys::F(9)).Type("s").Type("1*").Press(keys::Enter).Press(keys::Enter);
  s.Check([] {
    EXPECT_EQ(Session::Text(2, 3, 6), "║   A│");
    EXPECT_TRUE(ListRows().empty());
    EXPECT_EQ(StatusRow(), "  Einträge: 1*    Wortarten: alle    Bereiche: alle   Anzahl: 0");
  });
  s.Press(keys::F(9)).Type("s").Press(keys::CtrlY).Type("h*").Press(keys::Enter);
  s.Type("w").Type("v").Press(keys::Enter).Press(keys::Enter).Check([] {
    EXPECT_EQ(ListRows(), std::vector<std::string>{" hauen  Verb to hit"});
    EXPECT_EQ(StatusRow(), "  Einträge: h*    Wortarten: v    Bereiche: alle   Anzahl: 1");
  });
  s.Press(keys::Esc);
  Run();
  EXPECT_TRUE(dictionary::SearchMask.empty() && dictionary::TypeMask.empty());
}

TEST_F(ViewerTest, ScrollingByKeysAndClicks) {
  std::vector<std::string> lines;
  // Numbers from 10 to 39 keep the keys in numerical order when sorted as text.
  for (int i = 10; i < 40; ++i) lines.push_back("b" + std::to_string(i) + "*0s*x");
  dict.Letter('b', lines);
  // 59 display lines: End shows the last 16, from the separator before b32.
  s.Type("b").Press(keys::End).Check([] { EXPECT_EQ(ListRows().at(1), " b32  Subst. x"); });
  s.Press(keys::Home).Press(keys::PgDn).Check([] { EXPECT_EQ(FirstListRow(), " b18  Subst. x"); });
  s.Click(78, 3).Check([] { EXPECT_EQ(FirstListRow(), " b10  Subst. x"); });
  // The top row is now a separator, which reads as an empty string; the next click, higher up in
  // the list, undoes the move.
  s.Click(40, 15).Check([] { EXPECT_EQ(FirstListRow(), ""); });
  s.Click(40, 8).Check([] { EXPECT_EQ(FirstListRow(), " b10  Subst. x"); });
  // A click on a letter of the bar chooses it; the close box ends the viewer.
  s.Click(4 + 2 * 8, 3).Check([] { EXPECT_EQ(FirstListRow(), " hauen  Verb to hit"); });
  s.Click(5, 2);
  Run();
}

TEST_F(ViewerTest, AMissingLetterFileEndsTheViewer) {
  // No Esc is queued: z has no file, and the viewer has to end by itself.
  s.Type("z");
  Run();
  EXPECT_NE(Session::Row(24).find("nicht auffindbar"), std::string::npos);
}

// A missing letter file is passed over (message 2); the letter shown comes back at the end.
TEST_F(ViewerTest, PrintingEveryLetterReturnsToTheLetterShown) {
  EveryLetter();
  // The letter c lies between b and d, so d in the printout proves that printing went on after the
  // missing file.
  std::filesystem::remove(std::filesystem::path(s.Dir().path()) / "wb" / "dic.c");
  state::Settings.PrintMargin = 2;
  s.Type("h").Press(keys::F(8)).Press(keys::Space).Check([] {
    EXPECT_EQ(FirstListRow(), " hauen  Verb to hit");
  });
  s.Press(keys::Esc);
  Run();
  std::string b =
      "   Bau  Subst. building\r\n  \r\n   bauen  Verb to build\r\n  \r\n"
      "   Bauer  Subst. farmer\r\n";
  std::string d =
      "   Dau  Subst. dhow\r\n  \r\n   Dauer  Subst. duration\r\n  \r\n"
      "   dauern  Verb to last\r\n";
  std::string h =
      "   hauen  Verb to hit\r\n  \r\n   Haus  Subst. house, home\r\n  \r\n"
      "   Hausaufgabe  Subst. homework\r\n  \r\n" +
      Cp("   Haustür  Subst. front door\r\n  \r\n") + "   Hund  Subst. dog\r\n";
  // Three lines holding only the margin precede each letter that has entries. Empty and missing
  // letters print nothing, and the form feed comes once, at the end.
  std::string gap = "  \r\n  \r\n  \r\n";
  EXPECT_EQ(s.Devices().printed, gap + b + gap + d + gap + h + "\f");
}

TEST_F(ViewerTest, APrinterErrorWhilePrintingEveryLetterBringsBackTheLetterShown) {
  EveryLetter();
  s.Type("d").Check([&] { s.Devices().printerFails = true; });
  s.Press(keys::F(8)).Press(keys::Space).Check([] {
    EXPECT_EQ(FirstListRow(), " Dau  Subst. dhow");
    // The "│" comes right after the current letter, so the bar has returned to D as well as the
    // list.
    EXPECT_EQ(Session::Text(2, 3, 12), "║   A B C D│");
  });
  s.Press(keys::Esc);
  Run();
  EXPECT_EQ(s.Tones().back(), (platform::headless::RecordedTone{2000, 100}));  // message 12
}

TEST_F(ViewerTest, EscWhilePrintingEveryLetterStopsWithoutAFormFeed) {
  EveryLetter();
  // Six polls let b be printed and stop the run before d; the number depends on how often the
  // viewer asks for keys while printing.
  s.Type("h").Press(keys::F(8)).Press(keys::Space).PressAfterPolls(6, keys::Esc);
  s.Check([&] {
    const std::string& printed = s.Devices().printed;
    EXPECT_NE(printed.find("Bau  Subst. building"), std::string::npos);
    EXPECT_EQ(printed.find("Dau"), std::string::npos);
    EXPECT_EQ(printed.find('\f'), std::string::npos);
    EXPECT_EQ(FirstListRow(), " hauen  Verb to hit");
  });
  s.Press(keys::Esc);
  Run();
}

// Memory runs out while a letter is read: message 5, and the entries read so far are
// shown, from the end of the file (its greatest keys). Empty lines of the file are no
// entries.
TEST_F(ViewerTest, LackOfMemoryShowsThePartReadAndEmptyLinesAreNoEntries) {
  // The lines are parted by carriage returns and stand with the greatest key first. The doubled
  // one makes an empty line, which the count of 3 leaves out.
  dict.WriteRaw('h', "Hund*0s*dog\r\rHaus*0s*house\rhauen*0v*to hit");
  s.Type("h").Check([] {
    EXPECT_EQ(ListRows(),
              (std::vector<std::string>{" hauen  Verb to hit", "", " Haus  Subst. house", "",
                                        " Hund  Subst. dog"}));
    EXPECT_EQ(StatusRow(), "  Einträge: alle    Wortarten: alle    Bereiche: alle   Anzahl: 3");
  });
  s.Press(keys::Esc);
  Run();
  // The budget below is measured from the memory in use, so the list is emptied first.
  store::SharedLineList.Clear();
  platform::SetHeapBudget(platform::HeapInUse() + 560);  // one entry only
  s.Type("h").Check([] {
    std::vector<std::string> rows = ListRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), " Hund  Subst. dog");
    // The full list takes 5 rows: three entries and two separators.
    EXPECT_LT(rows.size(), 5u);
  });
  s.Press(keys::Esc);
  Run();
  EXPECT_EQ(s.Tones().back(), (platform::headless::RecordedTone{2000, 100}));  // message 5
}

TEST_F(ViewerTest, PrintingOneLetterStopsAtEscAndAtAPrinterError) {
  // With the mask "H*" F8 prints this letter alone, not the whole alphabet, and hauen is left out
  // for its small h.
  s.Press(keys::F(9)).Type("s").Type("H*").Press(keys::Enter).Press(keys::Enter);
  s.Press(keys::F(8)).Press(keys::Esc);  // not ready: nothing printed
  s.Check([&] { EXPECT_EQ(s.Devices().printed, ""); });
  s.Press(keys::F(8)).Press(keys::Space).Check([&] {
    const std::string& printed = s.Devices().printed;
    const std::string start = " Haus  Subst. house, home\r\n\r\n";
    EXPECT_EQ(printed.substr(0, start.size()), start);
    EXPECT_EQ(printed.back(), '\f');
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 1);
    // Emptied so that the search for a form feed after Run sees the second printout alone.
    s.Devices().printed.clear();
    s.Devices().printerFails = true;
  });
  s.Press(keys::F(8)).Press(keys::Space);
  s.Check([] { EXPECT_EQ(FirstListRow(), " Haus  Subst. house, home"); });
  s.Press(keys::Esc);
  Run();
  EXPECT_EQ(s.Devices().printed.find('\f'), std::string::npos);
  EXPECT_EQ(s.Tones().back(), (platform::headless::RecordedTone{2000, 100}));  // message 12
}

TEST_F(ViewerTest, HelpWindow) {
  s.Press(keys::F(1)).Check([] { testing_support::ExpectScreen("viewer_help"); });
  // No letter was chosen before the help, so the list is still empty once it closes.
  s.Press(keys::Space).Check([] { EXPECT_TRUE(ListRows().empty()); });
  s.Press(keys::Esc);
  Run();
}

}  // namespace
