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

// From the start screen to the input field of "Wort übersetzen".
void OpenWordTranslation(e2e::PtyTerminal& terminal) {
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));
  terminal.Send("\xC3\xBC" "w");  // "Übersetzen", "Wort übersetzen"
  ASSERT_TRUE(terminal.WaitForText("Wort oder Wortgruppe:")) << terminal.ScreenText();
}

// Esc after an output: the window closes, the menu stays open; then the program ends.
void LeaveTheProgram(e2e::PtyTerminal& terminal) {
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("übersetzt einzelne Wörter oder Wortgruppen"))
      << terminal.ScreenText();
  terminal.Send("\x1b");
  terminal.Settle();
  terminal.Send("\x1b");
  EXPECT_EQ(terminal.WaitForExit().code, 0);
}

TEST(WordTranslation, HausShowsItsTranslationsAndItsNote) {
  testing_support::TempDir dir;
  e2e::PrepareSampleProgram(dir, true);

  e2e::PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_NO_FATAL_FAILURE(OpenWordTranslation(terminal));
  terminal.Send("Haus\r");
  ASSERT_TRUE(terminal.WaitForText("house, home Zuhause")) << terminal.ScreenText();
  EXPECT_TRUE(terminal.WaitForText("n., Pl. Häuser")) << terminal.ScreenText();
  LeaveTheProgram(terminal);
}

// A misspelt word offers the nearest keys, Enter looks the first up; F6 (as the terminal
// sends it) looks a word up among the translations.
TEST(WordTranslation, SuggestionsAndTheReverseLookUp) {
  testing_support::TempDir dir;
  e2e::PrepareSampleProgram(dir, true);

  e2e::PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_NO_FATAL_FAILURE(OpenWordTranslation(terminal));
  terminal.Send("Hasu\r");
  ASSERT_TRUE(terminal.WaitForText("Vorschläge (←┘: nachschlagen):")) << terminal.ScreenText();
  ASSERT_TRUE(terminal.WaitForText(" Haus ")) << terminal.ScreenText();
  terminal.Send("\r");
  ASSERT_TRUE(terminal.WaitForText("house, home Zuhause")) << terminal.ScreenText();
  terminal.Send(" ");
  terminal.Send("home\x1b[17~");
  ASSERT_TRUE(terminal.WaitForText("Haus house/home")) << terminal.ScreenText();
  LeaveTheProgram(terminal);
}

}  // namespace
