// The file manager in the real program: the grid, copying onto itself and to a new name,
// renaming, editing, translating and deleting, and a menu on top of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "e2e/pty_terminal.h"
#include "e2e/sample_program.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDown = "\x1b[B";
constexpr const char* kF3 = "\x1bOR";
constexpr const char* kF4 = "\x1bOS";
constexpr const char* kF5 = "\x1b[15~";
constexpr const char* kF6 = "\x1b[17~";
constexpr const char* kDel = "\x1b[3~";

// Waits up to five seconds for the program to make `path` exist (or vanish).
bool WaitForFile(const fs::path& path, bool exists = true) {
  for (int i = 0; i < 500 && fs::exists(path) != exists; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(path) == exists;
}

TEST(FileManager, CopyRenameEditTranslateAndDeleteFromTheGrid) {
  testing_support::TempDir dir;
  e2e::PrepareSampleProgram(dir, false);
  fs::path home(dir.path());
  fs::copy_file(fs::path(VAROMIK_DATA_DIR) / "beisp_1.txt", home / "beisp_1.txt");
  auto size = fs::file_size(home / "beisp_1.txt");

  e2e::PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));
  terminal.Send("dm");  // "Datei", "Dateimanager"
  ASSERT_TRUE(terminal.WaitForText("F9: Ausw.")) << terminal.ScreenText();
  EXPECT_TRUE(terminal.WaitForText("║  ..  ")) << terminal.ScreenText();  // ".." comes first

  // .. wb beisp_1.txt lpt1.prn? varomik.cfg: beisp_1.txt is the third entry.
  terminal.Send(std::string(kDown) + kDown);
  ASSERT_TRUE(terminal.WaitForText("beisp_1.txt   555")) << terminal.ScreenText();
  terminal.Send(std::string(kF5) + ".\r");
  ASSERT_TRUE(terminal.WaitForText("Datei nicht auf sich selbst kopierbar")) << terminal.ScreenText();
  EXPECT_EQ(fs::file_size(home / "beisp_1.txt"), size);
  ASSERT_TRUE(terminal.WaitForText("F9: Ausw.")) << terminal.ScreenText();

  terminal.Send(std::string(kF5) + "kopie.txt\r");
  ASSERT_TRUE(WaitForFile(home / "kopie.txt")) << terminal.ScreenText();
  terminal.Settle();
  EXPECT_EQ(fs::file_size(home / "kopie.txt"), size);
  terminal.Send(kDown);  // the source stays selected: kopie.txt follows it
  ASSERT_TRUE(terminal.WaitForText("kopie.txt     555")) << terminal.ScreenText();
  terminal.Send(std::string(kF6) + "anders.txt\r");
  ASSERT_TRUE(WaitForFile(home / "anders.txt")) << terminal.ScreenText();
  terminal.Settle();
  EXPECT_FALSE(fs::exists(home / "kopie.txt"));

  terminal.Send(std::string(kDown) + kDown);  // the listing starts again at ".."
  ASSERT_TRUE(terminal.WaitForText("anders.txt    555")) << terminal.ScreenText();
  terminal.Send(kF3);
  ASSERT_TRUE(terminal.WaitForText("Bearbeitung der Textdatei: anders.txt")) << terminal.ScreenText();
  terminal.Settle();
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("═ Dateimanager ═")) << terminal.ScreenText();
  terminal.Settle();

  terminal.Send(kF4);
  ASSERT_TRUE(terminal.WaitForText("Übersetzung von anders.txt")) << terminal.ScreenText();
  ASSERT_TRUE(terminal.WaitForText("Übersetzung beendet")) << terminal.ScreenText();
  terminal.Settle(std::chrono::milliseconds(500));
  terminal.Send(" ");
  ASSERT_TRUE(terminal.WaitForText("F9: Ausw.")) << terminal.ScreenText();
  EXPECT_GT(fs::file_size(home / "varomik.tmp"), 0u);

  // A menu opens on top of the grid and gives it back.
  terminal.Send("d");
  ASSERT_TRUE(terminal.WaitForText("Aufrufen des Dateimanagers")) << terminal.ScreenText();
  terminal.Settle();
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("F9: Ausw.")) << terminal.ScreenText();

  terminal.Send(kDel);
  ASSERT_TRUE(terminal.WaitForText("Datei löschen?")) << terminal.ScreenText();
  terminal.Send("j");
  EXPECT_TRUE(WaitForFile(home / "anders.txt", false)) << terminal.ScreenText();
  EXPECT_TRUE(fs::exists(home / "beisp_1.txt"));

  terminal.Send("\x1b");  // the file manager ends
  ASSERT_TRUE(terminal.WaitForText("Dateimanager")) << terminal.ScreenText();
  terminal.Settle();
  terminal.Send("\x1b");
  terminal.Settle();
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("Trotzdem beenden ?")) << terminal.ScreenText();
  terminal.Send("j");
  EXPECT_EQ(terminal.WaitForExit().code, 0);
}

}  // namespace

namespace {

// A name with characters CP437 lacks, on the real terminal: shown as it is where the
// terminal has UTF-8, as the nearest ASCII where it has not, and opened by its real name
// either way.
TEST(FileManager, ANameBeyondCp437IsShownAsTheTerminalCan) {
  struct Case {
    std::map<std::string, std::string> environment;
    const char* shown;
  };
  for (const Case& c : {Case{{}, "\u0141\u00F3d\u017A\u2013\u20AC.txt"},
                        Case{{{"LANG", "C"}, {"LC_ALL", "C"}}, "Lodz-E.txt"}}) {
    SCOPED_TRACE(c.shown);
    testing_support::TempDir dir;
    e2e::PrepareSampleProgram(dir, false);
    std::ofstream(fs::path(dir.path()) / "\u0141\u00F3d\u017A\u2013\u20AC.txt") << "Inhalt\n";
    e2e::PtyTerminal terminal(e2e::VaromikIn(dir.path(), c.environment));
    ASSERT_TRUE(terminal.WaitForText("Weiter mit einer beliebigen Taste")) << terminal.ScreenText();
    terminal.Send(" ");
    ASSERT_TRUE(terminal.WaitForText("ESC: zur")) << terminal.ScreenText();
    terminal.Send("dm");
    ASSERT_TRUE(terminal.WaitForText(std::string("  ") + c.shown + "   ")) << terminal.ScreenText();
    // .. wb and then the file, whose look-alike "?" sorts before every letter.
    terminal.Send(std::string(kDown) + kDown);
    ASSERT_TRUE(terminal.WaitForText(std::string(c.shown) + "    7")) << terminal.ScreenText();
    terminal.Send(kF3);
    ASSERT_TRUE(terminal.WaitForText(std::string("Textdatei: ") + c.shown)) << terminal.ScreenText();
    EXPECT_TRUE(terminal.WaitForText("Inhalt")) << terminal.ScreenText();
    terminal.Settle();
    terminal.Send("\x1b");
    ASSERT_TRUE(terminal.WaitForText("F9: Ausw.")) << terminal.ScreenText();
  }
}

}  // namespace
