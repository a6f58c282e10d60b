// The workbench itself on a pseudo-terminal: it starts in its program directory, answers
// keys and clicks at the menu bar, and gives the terminal back when it ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/pty_terminal.h"
#include "harness/temp_dir.h"

namespace {

using e2e::PtyTerminal;

// A program directory with the delivered configuration.
class ProgramDirectory : public testing_support::TempDir {
 public:
  ProgramDirectory() {
    std::filesystem::copy_file(std::string(VAROMIK_DATA_DIR) + "/varomik.cfg",
                               std::filesystem::path(path()) / "varomik.cfg");
  }
};

TEST(Varomik, OpensMenusByKeyAndClickAndEndsWithEsc) {
  ProgramDirectory dir;
  PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_TRUE(terminal.WaitForText("Weiter mit einer beliebigen Taste")) << terminal.ScreenText();
  EXPECT_NE(terminal.Row(0).find("Varomik  -  Wörterbuch"), std::string::npos);
  EXPECT_EQ(terminal.Colours(0, 0).background, 2);   // the title line: white on green
  EXPECT_EQ(terminal.Colours(10, 0).foreground, 15);
  terminal.Send(" ");
  ASSERT_TRUE(terminal.WaitForText("ESC: zurück zur Menüleiste")) << terminal.ScreenText();
  EXPECT_EQ(terminal.Row(1),
            "         Datei           Übersetzen           Wörterbuch           Ende");
  for (int hot : {9, 25, 46, 67}) {  // D, Ü, W, E in red on light grey
    EXPECT_EQ(terminal.Colours(hot, 1).foreground, 1) << hot;
    EXPECT_EQ(terminal.Colours(hot, 1).background, 7) << hot;
  }
  EXPECT_EQ(terminal.Colours(10, 1).foreground, 0);
  terminal.Send("\x1bw");  // Alt+W
  EXPECT_TRUE(terminal.WaitForText("Einträge bearbeiten")) << terminal.ScreenText();
  terminal.Send("\x1b");
  terminal.Settle();
  EXPECT_EQ(terminal.ScreenText().find("Einträge bearbeiten"), std::string::npos);
  int column = static_cast<int>(terminal.Row(1).find("Datei"));
  terminal.Click(column, 1);
  EXPECT_TRUE(terminal.WaitForText("Übersetzung bearbeiten")) << terminal.ScreenText();
  terminal.Send("\x1b");
  terminal.Settle();
  terminal.Send("\x1b");
  e2e::ExitStatus status = terminal.WaitForExit();
  EXPECT_TRUE(status.exited);
  EXPECT_EQ(status.code, 0);
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_TRUE(terminal.LineModeRestored());
}

TEST(Varomik, WithoutConfigurationEndsWithAMessage) {
  testing_support::TempDir dir;
  PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  e2e::ExitStatus status = terminal.WaitForExit();
  EXPECT_EQ(status.code, 1);
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_NE(terminal.ScreenText().find("Konfigurationsdatei nicht gefunden !"), std::string::npos)
      << terminal.ScreenText();
}

}  // namespace
