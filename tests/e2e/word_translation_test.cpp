// "Wort übersetzen" in the real program, German→English on the sample dictionary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/pty_terminal.h"
#include "e2e/sample_program.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(WordTranslation, HausShowsItsTranslationsAndItsNote) {
  testing_support::TempDir dir;
  e2e::PrepareSampleProgram(dir, true);

  e2e::PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));
  terminal.Send("\xC3\xBC" "w");  // "Übersetzen", "Wort übersetzen"
  ASSERT_TRUE(terminal.WaitForText("Wort oder Wortgruppe:")) << terminal.ScreenText();
  terminal.Send("Haus\r");
  ASSERT_TRUE(terminal.WaitForText("house, home Zuhause")) << terminal.ScreenText();
  EXPECT_TRUE(terminal.WaitForText("n., Pl. Häuser")) << terminal.ScreenText();
  terminal.Send("\x1b");  // leaves the window; the menu stays open
  ASSERT_TRUE(terminal.WaitForText("übersetzt einzelne Wörter oder Wortgruppen"))
      << terminal.ScreenText();
  terminal.Send("\x1b");
  terminal.Settle();
  terminal.Send("\x1b");
  EXPECT_EQ(terminal.WaitForExit().code, 0);
}

}  // namespace
