#include "ui/file_select_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "harness/session.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/screen.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/events.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

// Each pair is a key code and the character it gives. In the list n opens the name field and v the
// directory field, while j says yes to the question about a new directory.
constexpr platform::KeyEvent kN{49, 'n'}, kV{47, 'v'}, kJ{36, 'j'};

// The dialog over the test's drive C:, which is the current directory.
class FileSelectDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::MousePresent = true;
    state::WorkDirectory = platform::CurrentDirectory();
    // The mask is also where the result is stored, so a test that runs the dialog twice has to set
    // it again.
    state::CurrentFileName = "*.txt";
  }
  // Files f01.txt … fNN.txt.
  void NumberedFiles(int n) {
    for (int i = 1; i <= n; ++i) {
      char name[16];
      // Two digits keep the sorted order equal to the numeric one up to 99; without the zero,
      // f10.txt would come before f2.txt.
      std::snprintf(name, sizeof name, "f%02d.txt", i);
      s.Dir().Write(name, "x");
    }
  }
  // The steps must be queued before this call. The shared line list has to be empty after every
  // run, whether it ended with a choice, with Esc or with an error.
  bool Run() {
    bool chosen = false;
    EXPECT_TRUE(s.Run([&] { chosen = ui::FileSelectDialog(); }));
    EXPECT_TRUE(store::SharedLineList.IsEmpty());
    return chosen;
  }
  // Name k of the view (from 1), as its 12 cells show it.
  static std::string ViewName(int k) {
    // Names run down columns of eight, 15 cells apart, and the coordinates count from 0. Name 11
    // gives (11-1)/8 = 1 and (11-1)%8 = 2, so it starts at column 34 of row 12.
    return Session::Text(19 + (k - 1) / 8 * 15, 10 + (k - 1) % 8, 12);
  }
  static bool Highlighted(int k) {
    // The first cell is enough to tell: 0x21 is blue on green, the colours of the selected name.
    return Session::Attr(19 + (k - 1) / 8 * 15, 10 + (k - 1) % 8) == 0x21;
  }
  Session s;
};

TEST_F(FileSelectDialogTest, ShowsTheMatchingOrdinaryFilesSorted) {
  s.Dir().Write("zebra.txt", "");
  s.Dir().Write("Apfel.TXT", "");
  s.Dir().Write("brief.txt", "");
  s.Dir().Write("notiz.doc", "");
  s.Dir().Write(".versteckt.txt", "");
  // This makes a directory whose own name matches the mask; it must not be listed, and neither
  // must the file inside it.
  s.Dir().Write("ordner.txt/innen.txt", "");
  s.Check([] { testing_support::ExpectScreen("file_select_dialog"); });
  s.Check([] {
    EXPECT_EQ(ViewName(1), "Apfel.TXT   ");
    EXPECT_EQ(ViewName(2), "brief.txt   ");
    EXPECT_EQ(ViewName(3), "zebra.txt   ");
    EXPECT_EQ(ViewName(4), "            ");
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(2));
    EXPECT_EQ(Session::Text(63, 11, 1), "│");  // no more than 24 names: no arrows
    EXPECT_EQ(Session::Attr(63, 11), 0x70);
  });
  s.Press(keys::Down).Press(keys::Enter);
  EXPECT_TRUE(Run());
  EXPECT_EQ(state::CurrentFileName, "brief.txt");
}

// Two names that their 12 cells cut alike: the status line shows the highlighted one
// whole, and the keys again for a name that fits.
TEST_F(FileSelectDialogTest, TheStatusLineShowsALongHighlightedNameWhole) {
  s.Dir().Write("uebersetzung_eins.txt", "");
  s.Dir().Write("uebersetzung_zwei.txt", "");
  s.Dir().Write("x.txt", "");
  // Reads only the first 30 cells of the status text, enough for the 21 characters of the long
  // names and the blanks after them.
  auto status = [] { return Session::Text(2, 24, 30); };
  s.Check([&] {
    EXPECT_EQ(ViewName(1), ViewName(2));
    EXPECT_EQ(status(), "uebersetzung_eins.txt         ");
  });
  s.Press(keys::Down);
  s.Check([&] { EXPECT_EQ(status(), "uebersetzung_zwei.txt         "); });
  s.Press(keys::Down);
  s.Check([&] { EXPECT_EQ(status(), "↑/↓: Datei auswählen    ←┘: Be"); });
  s.Press(keys::Esc);
  EXPECT_FALSE(Run());
}

TEST_F(FileSelectDialogTest, TwentyFiveFilesScrollWithRedArrows) {
  NumberedFiles(25);
  s.Check([] {
    EXPECT_EQ(platform::Screen().At(63, 11).ch, platform::Cp437Glyph(30));
    EXPECT_EQ(platform::Screen().At(63, 16).ch, platform::Cp437Glyph(31));
    EXPECT_EQ(Session::Attr(63, 11), 0x74);
    EXPECT_EQ(Session::Attr(63, 16), 0x74);
    EXPECT_EQ(ViewName(24), "f24.txt     ");
  });
  for (int i = 0; i < 23; ++i) s.Press(keys::Down);
  s.Check([] { EXPECT_TRUE(Highlighted(24)); });
  // Down on name 24 scrolls one name.
  s.Press(keys::Down).Check([] {
    EXPECT_EQ(ViewName(1), "f02.txt     ");
    EXPECT_EQ(ViewName(24), "f25.txt     ");
    EXPECT_TRUE(Highlighted(24));
  });
  s.Press(keys::Down).Press(keys::Enter);  // nothing after the last name
  EXPECT_TRUE(Run());
  EXPECT_EQ(state::CurrentFileName, "f25.txt");
}

TEST_F(FileSelectDialogTest, KeysMoveTheSelectionThroughTheColumns) {
  NumberedFiles(25);
  struct Case {
    std::vector<platform::KeyEvent> keys;
    const char* chosen;
  };
  // Right and Left move by eight names: 1, 9, 17, 25 and back to 17. Left in the first column goes
  // to the first name, as from f03 to f01, and Up from the top of a column continues at the bottom
  // of the one before, f09 to f08.
  for (const auto& c : std::vector<Case>{
           {{keys::Right}, "f09.txt"},
           {{keys::Right, keys::Right}, "f17.txt"},
           // Right in the third column scrolls a column and shows the last name.
           {{keys::Right, keys::Right, keys::Right}, "f25.txt"},
           {{keys::Right, keys::Right, keys::Right, keys::Left}, "f17.txt"},
           {{keys::Down, keys::Down, keys::Left}, "f01.txt"},
           {{keys::Up, keys::Left}, "f01.txt"},
           {{keys::Right, keys::Up}, "f08.txt"},
       }) {
    for (auto key : c.keys) s.Press(key);
    s.Press(keys::Enter);
    EXPECT_TRUE(Run());
    EXPECT_EQ(state::CurrentFileName, c.chosen);
    // Otherwise the name just chosen would be the mask of the next case and only that file would
    // be listed.
    state::CurrentFileName = "*.txt";
  }
}

TEST_F(FileSelectDialogTest, ClicksSelectScrollAndPressTheButtons) {
  NumberedFiles(25);
  s.Click(40, 12);  // second column, third row: name 11
  s.Check([] { EXPECT_TRUE(Highlighted(11)); });
  s.Click(63, 16).Check([] { EXPECT_EQ(ViewName(1), "f02.txt     "); });
  // With 25 names the view can start at name 2 at most. Had this click moved it further, the
  // single click up that follows would not bring f01 back to the top.
  s.Click(63, 16).Check([] { EXPECT_EQ(ViewName(1), "f02.txt     "); });  // at the end
  s.Click(63, 11).Check([] { EXPECT_EQ(ViewName(1), "f01.txt     "); });
  s.Click(25, 19);  // OK
  EXPECT_TRUE(Run());
  EXPECT_EQ(state::CurrentFileName, "f11.txt");

  state::CurrentFileName = "*.txt";
  s.Click(50, 19);  // Abbruch
  EXPECT_FALSE(Run());
  EXPECT_EQ(state::CurrentFileName, "*.txt");
}

TEST_F(FileSelectDialogTest, AClickAfterTheLastNameChangesNothing) {
  NumberedFiles(3);
  // With three files, row 14 of the first column would be name 5 and row 10 of the second name 9.
  // Both cells are empty, so the selection stays where Down put it.
  s.Press(keys::Down).Click(20, 14).Click(40, 10).Check([] { EXPECT_TRUE(Highlighted(2)); });
  s.Press(keys::Enter);
  EXPECT_TRUE(Run());
  EXPECT_EQ(state::CurrentFileName, "f02.txt");
}

TEST_F(FileSelectDialogTest, ANewNameThatMatchesNothingIsReturned) {
  NumberedFiles(3);
  // CtrlY empties the field first, since it opens with the old mask in it. This Enter only
  // confirms the field; the dialog stays open and lists anew.
  s.Press(kN).Press(keys::CtrlY).Type("neu.txt").Press(keys::Enter);
  s.Check([] {
    EXPECT_EQ(Session::Text(18, 6, 13), "neu.txt      ");
    EXPECT_EQ(ViewName(1), "            ");
  });
  // With nothing in the list to choose, Enter hands back the text of the name field itself.
  s.Press(keys::Enter);
  EXPECT_TRUE(Run());
  EXPECT_EQ(state::CurrentFileName, "neu.txt");
}

// The Name box holds a long name: it scrolls within its thirteen cells, and the name
// comes back whole, also one typed with characters CP437 lacks.
TEST_F(FileSelectDialogTest, TheNameBoxScrollsForALongName) {
  struct Case {
    // The box while the cursor stands after the end, and from the name's start.
    std::string typed, scrolled, start;
  };
  for (const Case& c : std::vector<Case>{
           {"neu.txt", "neu.txt      ", "neu.txt      "},
           {"neuertext.txt", "euertext.txt ", "neuertext.txt"},
           {"ein-sehr-langer-dateiname.txt", "ateiname.txt ", "ein-sehr-lang"},
           {"r\u00E9sum\u00E9\u2014final.txt", "m\u00E9\u2014final.txt ",
            "r\u00E9sum\u00E9\u2014final."},
       }) {
    SCOPED_TRACE(c.typed);
    state::CurrentFileName = "*.txt";
    s.Press(kN).Press(keys::CtrlY).Type(c.typed);
    s.Check([c] { EXPECT_EQ(Session::Text(18, 6, 13), c.scrolled); });
    s.Press(keys::Home).Check([c] { EXPECT_EQ(Session::Text(18, 6, 13), c.start); });
    s.Press(keys::Enter).Check([c] { EXPECT_EQ(Session::Text(18, 6, 13), c.start); });
    s.Press(keys::Enter);
    EXPECT_TRUE(Run());
    EXPECT_EQ(platform::DisplayPath(state::CurrentFileName), c.typed);
  }
}

TEST_F(FileSelectDialogTest, ANewMaskListsItsFilesAndEscKeepsTheOldName) {
  NumberedFiles(2);
  s.Dir().Write("notiz.doc", "");
  s.Press(kN).Press(keys::CtrlY).Type("*.doc").Press(keys::Enter);
  s.Check([] { EXPECT_EQ(ViewName(1), "notiz.doc   "); });
  s.Press(kN).Type("xyz").Press(keys::Esc);  // cancelled: the mask stays
  s.Check([] { EXPECT_EQ(Session::Text(18, 6, 13), "*.doc        "); });
  s.Press(keys::Enter);
  EXPECT_TRUE(Run());
  EXPECT_EQ(state::CurrentFileName, "notiz.doc");
}

TEST_F(FileSelectDialogTest, AMissingDirectoryIsCreatedAfterTheQuestion) {
  NumberedFiles(2);
  std::string before = platform::CurrentDirectory();
  // Confirming a path that does not exist brings up the question, and the j queued below answers
  // it.
  s.Press(kV).Press(keys::CtrlY).Type("C:\\NEU").Press(keys::Enter);
  s.Check(
      [] { EXPECT_EQ(Session::Text(20, 10, 41), "Verzeichnis nicht vorhanden! Neu anlegen?"); });
  s.Press(kJ).Check([] {
    EXPECT_EQ(Session::Text(38, 6, 24), "C:\\NEU                  ");
    EXPECT_EQ(ViewName(1), "            ");  // the new directory is empty
    // The directory box is closed again, the file box whole.
    EXPECT_EQ(Session::Text(36, 7, 28), "└──────────────────────────┘");
    EXPECT_EQ(Session::Text(36, 9, 28), "───────────────────────────┐");
  });
  // Esc returns false but the directory change stays.
  s.Press(keys::Esc);
  EXPECT_FALSE(Run());
  EXPECT_TRUE(s.Dir().Exists("NEU"));
  EXPECT_EQ(state::WorkDirectory, "C:\\NEU");
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\NEU");
  EXPECT_NE(platform::CurrentDirectory(), before);
}

TEST_F(FileSelectDialogTest, AnsweringNoLeavesTheDirectory) {
  NumberedFiles(2);
  std::string before = platform::CurrentDirectory();
  // The last key is the same event as kN, but here it answers the question instead of opening the
  // name field.
  s.Press(kV).Press(keys::CtrlY).Type("C:\\NEU").Press(keys::Enter).Press({49, 'n'});
  s.Check([] { EXPECT_EQ(ViewName(1), "f01.txt     "); });
  s.Press(keys::Esc);
  EXPECT_FALSE(Run());
  EXPECT_FALSE(s.Dir().Exists("NEU"));
  EXPECT_EQ(state::WorkDirectory, before);
  EXPECT_EQ(platform::CurrentDirectory(), before);
}

TEST_F(FileSelectDialogTest, ADirectoryThatCannotBeCreatedGivesMessage10) {
  // An ordinary file stands where the path needs a directory, so creating C:\datei\neu fails even
  // after the yes.
  s.Dir().Write("datei", "");
  std::string before = platform::CurrentDirectory();
  s.Press(kV).Press(keys::CtrlY).Type("C:\\datei\\neu").Press(keys::Enter).Press(kJ);
  s.Check([] {
    EXPECT_EQ(Session::Text(2, 24, 35), "ERROR: Verzeichnis nicht anlegbar !");
    EXPECT_EQ(Session::Text(38, 6, 24), "C:\\                     ");
  });
  s.Press(keys::Esc);
  EXPECT_FALSE(Run());
  EXPECT_EQ(state::WorkDirectory, before);
  EXPECT_EQ(platform::CurrentDirectory(), before);
}

TEST_F(FileSelectDialogTest, AnExistingDirectoryIsListedAndALongOneShownCut) {
  s.Dir().Write("texte/briefe/an-die-steuerberaterin/antrag.txt", "");
  s.Press(kV).Press(keys::End).Type("TEXTE\\BRIEFE\\AN-DIE-STEUERBERATERIN").Press(keys::Enter);
  s.Check([] {
    EXPECT_EQ(ViewName(1), "antrag.txt  ");
    // The 38 characters of the path do not fit into 24 cells, so the first 22 are shown with two
    // dots after them. WorkDirectory below keeps the whole path.
    EXPECT_EQ(Session::Text(38, 6, 24), "C:\\TEXTE\\BRIEFE\\AN-DIE..");
  });
  s.Press(keys::Enter);
  EXPECT_TRUE(Run());
  EXPECT_EQ(state::CurrentFileName, "antrag.txt");
  EXPECT_EQ(state::WorkDirectory, "C:\\TEXTE\\BRIEFE\\AN-DIE-STEUERBERATERIN");
}

// A long name takes its column up to the blank before the next column (the last column
// to the list's end), highlighted over all of it; the status line shows it whole.
TEST_F(FileSelectDialogTest, ALongFileNameIsShownCutAndReturnedWhole) {
  s.Dir().Write("ein-sehr-langer-dateiname.txt", "");
  NumberedFiles(16);
  s.Dir().Write("zz-noch-ein-langer-name.txt", "");
  s.Check([] {
    EXPECT_EQ(Session::Text(19, 10, 15), "ein-sehr-lange ");  // the next column stays free
    EXPECT_TRUE(Highlighted(1));
    EXPECT_EQ(Session::Attr(32, 10), 0x21);
    EXPECT_EQ(Session::Text(2, 24, 30), "ein-sehr-langer-dateiname.txt ");
    EXPECT_EQ(ViewName(9), "f08.txt     ");
  });
  // A new listing: the last column's name ends at the list's edge.
  s.Press(kN).Press(keys::Enter);
  s.Check([] {
    EXPECT_EQ(Session::Text(49, 11, 15), "zz-noch-ein-l \u2502");
    EXPECT_EQ(Session::Text(2, 24, 20), "ein-sehr-langer-date");
  });
  s.Press(keys::Enter);
  EXPECT_TRUE(Run());
  EXPECT_EQ(state::CurrentFileName, "ein-sehr-langer-dateiname.txt");
}

// Names with characters CP437 lacks are shown as they are, a long one whole on the
// status line, and the one chosen is the very file.
TEST_F(FileSelectDialogTest, NamesBeyondCp437AreShownAsTheyAre) {
  s.Dir().Write("\u00C5ngstr\u00F6m\u20AC.txt", "a");
  s.Dir().Write("r\u00E9sum\u00E9\u2014final.txt", "b");
  s.Check([] {
    EXPECT_EQ(ViewName(1), "r\u00E9sum\u00E9\u2014final");
    EXPECT_EQ(ViewName(2), "\u00C5ngstr\u00F6m\u20AC.tx");
    EXPECT_EQ(Session::Text(2, 24, 17), "r\u00E9sum\u00E9\u2014final.txt ");
  });
  s.Press(keys::Down).Check([] {
    EXPECT_EQ(Session::Text(2, 24, 17), "\u00C5ngstr\u00F6m\u20AC.txt    ");
  });
  s.Press(keys::Enter);
  EXPECT_TRUE(Run());
  std::string text;
  ASSERT_TRUE(platform::ReadFileContents(state::CurrentFileName, text));
  EXPECT_EQ(text, "a");
}

TEST_F(FileSelectDialogTest, ListingBeyondTheMemoryBudgetFailsWithMessage5) {
  NumberedFiles(3);
  // Set beforehand so that the last check can tell that the flag is still set after the failed
  // listing.
  store::XmsInUse = true;
  // The budget counts from what is in use now, so it must be set after the files are written and
  // right before the run. No keys are queued, because the dialog gives up while listing and never
  // waits for input.
  platform::SetHeapBudget(platform::HeapInUse() + 100);  // the first name only
  EXPECT_FALSE(Run());
  EXPECT_EQ(Session::Text(2, 24, 32), "ERROR: Speichergrenze erreicht !");
  EXPECT_TRUE(store::XmsInUse);
}

}  // namespace
