// "Wörterbuch ansehen" and "WB-Datei bearbeiten" in the real program on the dictionary
// that wb_files builds (the full one where the word list is installed), checked on the
// letter file and with vdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "e2e/sample_program.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kF2 =
    "\x1b"
    "OQ";
constexpr const char* kF7 = "\x1b[18~";
constexpr const char* kF9 = "\x1b[20~";
constexpr const char* kEnd = "\x1b[F";

// A notch of the wheel moves the entries three lines, down and up again.
TEST(DictionaryViewer, TheWheelScrollsThreeLinesANotch) {
  testing_support::TempDir dir;
  e2e::PrepareSampleProgram(dir, true);
  e2e::PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));
  terminal.Send("ws");
  ASSERT_TRUE(terminal.WaitForText("W Ö R T E R B U C H")) << terminal.ScreenText();
  terminal.Send("a");
  ASSERT_TRUE(terminal.WaitForText("Anzahl:")) << terminal.ScreenText();
  terminal.Settle();
  // A row of the list inside its frame (the scroll marks beside it change).
  auto inside = [&terminal](int row) {
    std::string text = terminal.Row(row);
    return text.substr(0, text.find("\u2551", 4));
  };
  std::string top = inside(5), fourth = inside(8);
  ASSERT_NE(top, fourth) << terminal.ScreenText();
  terminal.Send("\x1b[<65;40;12M");
  terminal.Settle();
  EXPECT_EQ(inside(5), fourth) << terminal.ScreenText();
  terminal.Send("\x1b[<64;40;12M");
  terminal.Settle();
  EXPECT_EQ(inside(5), top) << terminal.ScreenText();
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("zeigt Wörterbuch auf dem Bildschirm an")) << terminal.ScreenText();
}

TEST(DictionaryViewer, BrowseThenEditTheLetterFileOfHThroughAMask) {
  testing_support::TempDir dir;
  e2e::PrepareSampleProgram(dir, true);
  fs::path wb = fs::path(dir.path()) / "wb";
  // The dictionary of the word list where it is installed (wb_files falls back to the
  // sample otherwise).
  ASSERT_EQ(std::system(("cd '" + wb.string() + "' && '" + e2e::BuiltProgram("wb_files") +
                         "' > /dev/null 2>&1")
                            .c_str()),
            0);
  // Where the entries outside a selection once waited: it must stay as it is.
  const std::string sentinel = "not a letter file\r\n";
  std::ofstream(wb / "varomik.tmp", std::ios::binary) << sentinel;
  std::string before = e2e::ReadFile(wb / "dic.h");

  e2e::PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));
  terminal.Send("ws");
  ASSERT_TRUE(terminal.WaitForText("W Ö R T E R B U C H")) << terminal.ScreenText();
  terminal.Send("h");
  ASSERT_TRUE(terminal.WaitForText("Anzahl:")) << terminal.ScreenText();
  terminal.Send(kF7);
  ASSERT_TRUE(terminal.WaitForText("Suchstring:")) << terminal.ScreenText();
  terminal.Send("Haus\r");
  // A search through a whole letter file shows nothing until it has found the line.
  EXPECT_TRUE(terminal.WaitForText("║ Haus ", std::chrono::seconds(20))) << terminal.ScreenText();
  EXPECT_EQ(terminal.Row(5).rfind("  ║ Haus ", 0), 0u) << terminal.ScreenText();
  terminal.Send(kF9);
  ASSERT_TRUE(terminal.WaitForText("Einträge auswählen")) << terminal.ScreenText();
  terminal.Send("wv\r\r");
  ASSERT_TRUE(terminal.WaitForText("Wortarten: v")) << terminal.ScreenText();
  terminal.Send(kEnd);
  terminal.Settle();
  EXPECT_NE(terminal.Row(24).find("Anzahl:"), std::string::npos);
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("zeigt Wörterbuch auf dem Bildschirm an"))
      << terminal.ScreenText();

  terminal.Send("b");
  ASSERT_TRUE(terminal.WaitForText("Anfangsbuchstabe:")) << terminal.ScreenText();
  terminal.Send("h");
  ASSERT_TRUE(terminal.WaitForText("dic.h", std::chrono::seconds(20))) << terminal.ScreenText();
  terminal.Send(kF9);
  ASSERT_TRUE(terminal.WaitForText("Einträge auswählen")) << terminal.ScreenText();
  terminal.Send("sHaus*\r\r");
  // So does the selection of the entries.
  ASSERT_TRUE(terminal.WaitForText("║Haus*", std::chrono::seconds(20))) << terminal.ScreenText();
  ASSERT_EQ(terminal.Row(4).rfind("  ║Haus*", 0), 0u) << terminal.ScreenText();
  terminal.Send(kEnd);  // the editor drops keys typed ahead of a command: wait for it
  terminal.Settle();
  terminal.Send("/Testhaus");
  ASSERT_TRUE(terminal.WaitForText("/Testhaus")) << terminal.ScreenText();
  terminal.Send(kF2);
  // After the save the cursor stands in column 1 of its line.
  ASSERT_TRUE(terminal.WaitForText("Pos.: 001,001", std::chrono::seconds(20)))
      << terminal.ScreenText();
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("bearbeitet eine Wörterbuchdatei")) << terminal.ScreenText();
  terminal.Send("\x1b");
  terminal.Settle();
  terminal.Send("\x1b");
  EXPECT_EQ(terminal.WaitForExit().code, 0);

  std::string after = e2e::ReadFile(wb / "dic.h");
  EXPECT_EQ(std::count(after.begin(), after.end(), '\r'),
            std::count(before.begin(), before.end(), '\r'));
  EXPECT_EQ(after.size(), before.size() + 9);
  EXPECT_EQ(e2e::ReadFile(wb / "varomik.tmp"), sentinel);
  std::string found = e2e::VdictOutput(dir.path(), "--from de --dir wb Haus");
  EXPECT_NE(found.find("/Testhaus"), std::string::npos) << found;
}

}  // namespace
