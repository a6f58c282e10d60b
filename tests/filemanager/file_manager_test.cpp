#include "filemanager/file_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <set>

#include "dictionary/dictionary_fixture.h"
#include "filemanager/browser.h"
#include "filemanager/listing.h"
#include "harness/session.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "ui/events.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;
namespace fs = std::filesystem;

const platform::KeyEvent kJ = platform::TypedKey('j'), kN = platform::TypedKey('n'),
                         kE = platform::TypedKey('e');
constexpr uint8_t kSelectedAttr = 0x21;

// The name in grid cell `cell` (0–64) as the screen shows it, without trailing blanks.
std::string CellText(int cell) {
  std::string text = Session::Text(5 + cell / 13 * 14, 6 + cell % 13, 12);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The highlighted cell, or −1.
int HighlightedCell() {
  for (int cell = 0; cell < 65; ++cell)
    if (Session::Attr(5 + cell / 13 * 14, 6 + cell % 13) == kSelectedAttr) return cell;
  return -1;
}

bool StatusShows(const std::string& text) { return Session::Row(24).find(text) != std::string::npos; }

// The message `text` is on the status line while its pause lasts.
void ExpectMessage(Session& s, const std::string& text) {
  s.CheckDuringPause([text] { EXPECT_TRUE(StatusShows(text)) << Session::Row(24); }, text);
}

class FileManager : public ::testing::Test {
 protected:
  void SetUp() override {
    state::ProgramDirectory = "C:\\";
    ui::MousePresent = true;
  }
  std::string Path(const std::string& relative) { return s.Dir().path() + "/" + relative; }
  // Runs the file manager with the script queued so far, ended by Esc.
  void Run() {
    s.Press(keys::Esc);
    EXPECT_TRUE(s.Run(filemanager::RunFileManager));
    EXPECT_FALSE(state::FileManagerActive);
  }
  Session s;
};

TEST_F(FileManager, ListsParentDirectoriesThenFilesWithTheirWholeNamesAndCase) {
  fs::create_directory(Path("unten"));
  fs::create_directory(Path("Archiv"));
  fs::create_directory(Path(".versteckt"));
  s.Dir().Write("unten/innen.txt", "");
  s.Dir().Write("Notes.txt", "N");
  s.Dir().Write("notes.txt", "n");
  s.Dir().Write("bericht_2023_ausfuehrlich.txt", "lang");
  s.Dir().Write(".profile", "");
  fs::remove(Path("varomik.cfg"));
  using namespace std::chrono;
  setenv("TZ", "UTC", 1);
  tzset();
  auto fixed = file_clock::from_sys(sys_days{year{2024} / 3 / 5} + hours{9} + minutes{5} + seconds{42});
  for (const auto& e : fs::recursive_directory_iterator(s.Dir().path())) fs::last_write_time(e.path(), fixed);
  platform::ChangeDirectory("unten");
  s.Check([] { EXPECT_EQ(CellText(0), ".."); });
  s.Press(keys::Enter);  // ".." is selected first: up to the test's drive
  s.Check([] {
    std::vector<std::string> shown;
    for (int c = 0; c < 6; ++c) shown.push_back(CellText(c));
    EXPECT_EQ(shown, (std::vector<std::string>{"Archiv", "unten", "bericht_2023", "Notes.txt",
                                               "notes.txt", ""}));
    testing_support::ExpectScreen("file_manager");
  });
  s.Press(keys::Down).Press(keys::Down);
  s.Check([] {
    // The whole name is kept for the operations.
    EXPECT_EQ(state::CurrentFileName, "bericht_2023_ausfuehrlich.txt");
  });
  Run();
}

TEST_F(FileManager, AMaskWithADirectoryIsRefused) {
  s.Dir().Write("a.txt", "");
  s.Press(keys::F(9)).Press(keys::CtrlY).Type("..\\*.txt").Press(keys::Enter);
  ExpectMessage(s, "ERROR: Ung");
  Run();
  EXPECT_EQ(filemanager::FileMask, "*.*");
}

// Copies `source` (selected by Down presses) to `target` as typed, answering `answers`.
struct CopyCase {
  std::string target;
  std::vector<platform::KeyEvent> answers;
  std::string message;          // on the status line afterwards, if any
  std::string copied;           // the host file that must hold the source's bytes, if any
  std::string keptTarget;       // the host file that must keep its old bytes, if any
};

TEST_F(FileManager, CopyNeverTruncatesTheSourceAndKeepsTheOldTargetUnlessItSucceeds) {
  fs::create_directory(Path("ordner"));
  std::vector<CopyCase> cases = {
      {"neu.txt", {}, "", "neu.txt", ""},
      {"alt.txt", {kN}, "", "", "alt.txt"},
      {"alt.txt", {kJ}, "", "alt.txt", ""},
      {"ordner", {}, "", "ordner/quelle.txt", ""},
      {".", {}, "ERROR: Datei nicht auf sich selbst", "", ""},
      {"QUELLE.TXT", {}, "ERROR: Datei nicht auf sich selbst", "", ""},
      {"link.txt", {}, "ERROR: Datei nicht auf sich selbst", "", ""},
      {"hart.txt", {}, "ERROR: Datei nicht auf sich selbst", "", ""},
      {"fehlt\\x.txt", {}, "ERROR: Datei nicht anlegbar", "", ""},
  };
  for (const CopyCase& c : cases) {
    fs::remove(Path("neu.txt"));
    fs::remove(Path("ordner/quelle.txt"));
    s.Dir().Write("quelle.txt", "Quelltext");
    s.Dir().Write("alt.txt", "alt");
    fs::remove(Path("link.txt"));
    fs::remove(Path("hart.txt"));
    fs::create_symlink(Path("quelle.txt"), Path("link.txt"));
    fs::create_hard_link(Path("quelle.txt"), Path("hart.txt"));
    fs::remove(Path("varomik.cfg"));
    // ordner alt.txt hart.txt link.txt quelle.txt
    for (int i = 0; i < 4; ++i) s.Press(keys::Down);
    s.Check([] { EXPECT_EQ(state::CurrentFileName, "quelle.txt"); });
    s.Press(keys::F(5)).Type(c.target).Press(keys::Enter);
    for (auto a : c.answers) s.Press(a);
    if (!c.message.empty()) ExpectMessage(s, c.message);
    Run();
    EXPECT_EQ(s.Dir().Read("quelle.txt"), "Quelltext") << c.target;
    if (!c.copied.empty()) {
      EXPECT_EQ(s.Dir().Read(c.copied), "Quelltext") << c.target;
    }
    if (!c.keptTarget.empty()) {
      EXPECT_EQ(s.Dir().Read(c.keptTarget), "alt") << c.target;
    }
  }
}

TEST_F(FileManager, ACopyOntoAFullDiskKeepsTheOldTargetAndAVanishedSourceIsReported) {
  s.Dir().Write("gross.txt", std::string(20000, 'x'));
  s.Dir().Write("ziel.txt", "alt");
  fs::remove(Path("varomik.cfg"));
  // The test's drive is a root: no "..". gross.txt ziel.txt
  s.Press(keys::F(5)).Type("ziel.txt").Press(keys::Enter).Press(kJ);
  ExpectMessage(s, "ERROR: Fehler beim Schreiben");
  dictionary_test::WithFileSizeLimit(8192, [&] { Run(); });
  EXPECT_EQ(s.Dir().Read("ziel.txt"), "alt");

  s.Check([this] { fs::remove(Path("gross.txt")); });
  s.Press(keys::F(5)).Type("kopie.txt").Press(keys::Enter);
  ExpectMessage(s, "ERROR: Textdatei nicht auffindbar");
  Run();
  EXPECT_FALSE(s.Dir().Exists("kopie.txt"));
}

TEST_F(FileManager, RefusesWhatWouldHitAnotherFileOrLoseOne) {
  s.Dir().Write("\xE4\xB8\xAD.txt", "chinesisch");  // "中.txt": no CP437 form
  s.Dir().Write("quelle.txt", "Quelle");
  s.Dir().Write("schreibgeschuetzt.txt", "alt");
  s.Dir().Write("varomik.tmp", "Übersetzung");
  chmod(Path("schreibgeschuetzt.txt").c_str(), 0444);
  state::ProgramDirectory = "C:\\";
  // 中.txt quelle.txt schreibgeschuetzt.txt varomik.cfg varomik.tmp
  s.Check([] { EXPECT_EQ(CellText(0), "\xE4\xB8\xAD.txt"); });  // shown by its real name
  // A name the DOS view shows with "?" is still acted on by its real name.
  s.Press(keys::F(5)).Type("zkopie.txt").Press(keys::Enter);
  s.Press(keys::Down).Press(keys::F(5)).Type("schreibgeschuetzt.txt").Press(keys::Enter);
  ExpectMessage(s, "ERROR: Datei nicht anlegbar");
  for (int i = 0; i < 3; ++i) s.Press(keys::Down);
  s.Press(keys::F(4));
  ExpectMessage(s, "Die Übersetzungsdatei kann nicht");
  // Two clicks on the first file's cell: the second one is Enter, which edits a ".txt",
  // this one too.
  s.Click(5, 6).Click(5, 6);
  s.Check([] {
    EXPECT_EQ(state::EditorTitle, "Bearbeitung der Textdatei: \xE4\xB8\xAD.txt");
    EXPECT_NE(Session::Row(3).find(" Bearbeitung der Textdatei: \xE4\xB8\xAD.txt "),
              std::string::npos)
        << Session::Dump();  // the frame names the file by its real name
    EXPECT_NE(Session::Dump().find("chinesisch"), std::string::npos) << Session::Dump();
  });
  s.Press(keys::Esc);
  Run();
  EXPECT_EQ(s.Dir().Read("schreibgeschuetzt.txt"), "alt");
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), "Übersetzung");
  EXPECT_EQ(s.Dir().Read("\xE4\xB8\xAD.txt"), "chinesisch");
  EXPECT_EQ(s.Dir().Read("zkopie.txt"), "chinesisch");
}

// A name longer than twelve characters takes its cell's column up to the blank before
// the next one; one longer still is whole on the status line while it is selected, and
// the keys come back when the selection leaves it.
TEST_F(FileManager, LongNamesUseTheirColumnAndTheStatusLine) {
  fs::remove(Path("varomik.cfg"));
  s.Dir().Write("\u00C5ngstr\u00F6m\u20AC.txt", "");
  s.Dir().Write("bericht_2023_ausfuehrlich.txt", "");
  s.Dir().Write("kurz.txt", "");
  const std::string keyLine = "F1: Hilfe  F3: Edit.";
  // bericht_2023_ausfuehrlich.txt kurz.txt Ångström€.txt
  s.Check([keyLine] {
    EXPECT_EQ(Session::Text(5, 6, 14), "bericht_2023_ ");
    EXPECT_EQ(Session::Attr(17, 6), kSelectedAttr);
    EXPECT_EQ(Session::Text(5, 8, 14), "\u00C5ngstr\u00F6m\u20AC.txt ");
    EXPECT_EQ(Session::Text(2, 24, 30), "bericht_2023_ausfuehrlich.txt ");
    EXPECT_EQ(Session::Text(5, 20, 14), "bericht_2023_ ");  // the info line
  });
  s.Press(keys::Down).Check([keyLine] {
    EXPECT_EQ(Session::Text(2, 24, 20), keyLine);
    EXPECT_EQ(Session::Attr(17, 6), 0x70);
  });
  s.Press(keys::Down).Check([keyLine] {
    EXPECT_EQ(Session::Text(2, 24, 20), keyLine);  // it fits its cell
    EXPECT_EQ(Session::Text(5, 20, 14), "\u00C5ngstr\u00F6m\u20AC.txt ");
  });
  Run();
}

// Names typed in UTF-8 make files of exactly those names: created with Ins, copied with
// F5 (also into a directory whose name CP437 lacks), renamed with F6; every file is
// still found by its name afterwards.
TEST_F(FileManager, TypedNamesKeepEveryCharacter) {
  fs::remove(Path("varomik.cfg"));
  fs::create_directory(Path("\u0141\u00F3d\u017A"));
  // Łódź, then the new file once it is there.
  s.Press(keys::Ins).Type("\u00C5ngstr\u00F6m\u20AC.txt").Press(keys::Enter);
  s.Press(keys::Down);
  s.Check([this] {
    EXPECT_EQ(platform::HostPath(state::CurrentFileName), Path("\u00C5ngstr\u00F6m\u20AC.txt"));
  });
  s.Press(keys::F(5)).Type("\u0141\u00F3d\u017A\\\u201EKopie\u201C.txt").Press(keys::Enter);
  s.Press(keys::F(5)).Type("\u0141\u00F3d\u017A").Press(keys::Enter);
  s.Press(keys::F(6)).Type("r\u00E9sum\u00E9\u2014final.txt").Press(keys::Enter);
  // F7 makes and enters a directory of a typed name.
  s.Press(keys::F(7)).Press(keys::CtrlY).Type("C:\\Dvo\u0159\u00E1k").Press(keys::Enter).Press(kJ);
  s.Check([this] { EXPECT_EQ(fs::current_path(), fs::path(Path("Dvo\u0159\u00E1k"))); });
  Run();
  EXPECT_FALSE(fs::exists(Path("\u00C5ngstr\u00F6m\u20AC.txt")));
  EXPECT_TRUE(fs::exists(Path("r\u00E9sum\u00E9\u2014final.txt")));
  EXPECT_TRUE(fs::exists(Path("\u0141\u00F3d\u017A/\u201EKopie\u201C.txt")));
  EXPECT_TRUE(fs::exists(Path("\u0141\u00F3d\u017A/\u00C5ngstr\u00F6m\u20AC.txt")));
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(Path(""))) names.insert(e.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"\u0141\u00F3d\u017A", "r\u00E9sum\u00E9\u2014final.txt",
                                          "Dvo\u0159\u00E1k"}));
}

// A device, FIFO or socket named as the target of a copy or as a new text file is left
// as it is: "Keine Textdatei".
TEST_F(FileManager, SpecialFilesAreNeverReplaced) {
  s.Dir().Write("quelle.txt", "Quelltext");
  fs::remove(Path("varomik.cfg"));
  for (const std::string& name : s.Dir().MakeSpecialFiles()) {
    SCOPED_TRACE(name);
    s.Check([] { EXPECT_EQ(state::CurrentFileName, "quelle.txt"); });
    s.Press(keys::F(5)).Type(name).Press(keys::Enter);
    ExpectMessage(s, "ERROR: Keine Textdatei");
    s.Press(keys::Ins).Type(name).Press(keys::Enter);
    ExpectMessage(s, "ERROR: Keine Textdatei");
    Run();
    EXPECT_TRUE(s.Dir().IsSpecial(name));
    EXPECT_EQ(s.Dir().Read("quelle.txt"), "Quelltext");
  }
}

TEST_F(FileManager, DeleteOnlyWithJAndAFailedDeletionKeepsTheEntry) {
  s.Dir().Write("a.txt", "a");
  s.Dir().Write("b.txt", "b");
  fs::create_directory(Path("voll"));
  s.Dir().Write("voll/drin.txt", "");
  fs::remove(Path("varomik.cfg"));
  // voll a.txt b.txt (the test's drive is a root: no "..")
  s.Press(keys::Down);
  s.Press(keys::Del).Press(keys::Enter);  // Enter is no yes here
  s.Press(keys::Del).Press(kJ);
  s.Check([] { EXPECT_EQ(state::CurrentFileName, "b.txt"); });  // the next one selected
  s.Press(keys::Up).Press(keys::Del).Press(kJ);  // a directory that is not empty
  ExpectMessage(s, "ERROR: Verzeichnis kann nicht");
  Run();
  EXPECT_FALSE(s.Dir().Exists("a.txt"));
  EXPECT_TRUE(s.Dir().Exists("b.txt"));
  EXPECT_TRUE(s.Dir().Exists("voll/drin.txt"));
}

// Random moves and deletions over listings of many sizes: the highlighted entry is always
// shown, the top left cell always holds an entry, and Del acts on the highlighted file.
TEST_F(FileManager, TheSelectionStaysShownAndDelHitsTheHighlightedFile) {
  std::mt19937 random(7);
  for (int files : {0, 1, 12, 64, 65, 66, 140, 600}) {
    for (const auto& e : fs::directory_iterator(s.Dir().path())) fs::remove_all(e.path());
    for (int i = 0; i < files; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "f%03d.txt", i);
      s.Dir().Write(name, name);
    }
    auto highlighted = std::make_shared<std::string>();
    auto live = std::make_shared<int>(files);  // entries left, as the checks count them
    auto check = [highlighted, live] {
      int cell = HighlightedCell();
      if (*live == 0) {
        EXPECT_EQ(cell, -1);
        return;
      }
      ASSERT_GE(cell, 0);
      EXPECT_FALSE(CellText(0).empty());
      *highlighted = CellText(cell);
      EXPECT_EQ(*highlighted, state::CurrentFileName);
    };
    int alive = files;
    for (int step = 0; step < 120; ++step) {
      s.Check(check);
      int choice = static_cast<int>(random() % 10);
      platform::KeyEvent moves[] = {keys::Down, keys::Up, keys::Right, keys::Left};
      if (choice < 8 || alive == 0) {
        s.Press(moves[choice % 4]);
        continue;
      }
      s.Press(keys::Del);
      if (choice == 8) {
        s.Press(kJ);
        s.Check([highlighted, live, this] {
          EXPECT_FALSE(s.Dir().Exists(*highlighted)) << *highlighted;
          --*live;
        });
        --alive;
      } else {
        s.Press(kN);
      }
    }
    Run();
    size_t left = std::distance(fs::directory_iterator(s.Dir().path()), fs::directory_iterator());
    EXPECT_EQ(left, static_cast<size_t>(alive)) << files;
  }
}

TEST(Browser, MovesAndScrollsAsTheGridShows) {
  filemanager::Browser b;
  for (int i = 0; i < 64; ++i) b.Down(70);
  EXPECT_EQ(b.first, 0u);
  b.Down(70);  // entry 66 scrolls the grid by one cell
  EXPECT_EQ(b.selected, 65u);
  EXPECT_EQ(b.first, 1u);
  b = {59, 0};
  b.Right(70);  // from entry 60 to the last, 70, scrolling by ten
  EXPECT_EQ(b.selected, 69u);
  EXPECT_EQ(b.first, 10u);
  b.Left();
  EXPECT_EQ(b.selected, 56u);
  EXPECT_EQ(b.first, 10u);
  b = {0, 0};
  b.Removed(0);
  EXPECT_EQ(b.selected, 0u);
}

}  // namespace
