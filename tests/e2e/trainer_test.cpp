// The vocabulary trainer in the real program: the words of a text, one answer right and
// one wrong, the missed key kept; the irregular verbs' questions; the common words of the
// frequency list, judged as a teacher would, and the schedule they get.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "e2e/sample_program.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The key of the question on screen: the text before ": " on the last such row.
std::string AskedKey(e2e::PtyTerminal& terminal) {
  // Searches upwards, so the lowest matching row wins over questions further up. Rows with
  // "Übers." or "Stammformen" are skipped because they can contain ": " without being the
  // question.
  for (int row = 21; row >= 4; --row) {
    std::string text = terminal.Row(row);
    size_t colon = text.find(": ");
    if (colon == std::string::npos || text.find("Übers.") != std::string::npos ||
        text.find("Stammformen") != std::string::npos)
      continue;
    // Skips the frame and blanks before the key: "║ house: " gives "house". The set is compared
    // byte by byte, so the three bytes of ║ count singly.
    size_t from = text.find_first_not_of(" ║");
    return text.substr(from, colon - from);
  }
  return "";
}

// The key of the next question, once it is on screen: a key other than `previous` (the
// trainer pauses after an answer, longer than a quiet moment on a loaded machine).
std::string NextAskedKey(e2e::PtyTerminal& terminal, const std::string& previous) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string key;
  do {
    terminal.Settle();
    key = AskedKey(terminal);
  } while ((key.empty() || key == previous) && std::chrono::steady_clock::now() < until);
  return key;
}

// Esc out of the trainer, its menu and the menu bar: the program ends without a fault.
void ExpectLeavingEndsTheProgram(e2e::PtyTerminal& terminal) {
  for (int i = 0; i < 3; ++i) {
    if (i > 0) terminal.Settle();
    terminal.Send("\x1b");
  }
  EXPECT_EQ(terminal.WaitForExit().code, 0);
}

// The first translation vdict gives for the key.
std::string FirstTranslation(const std::string& directory, const std::string& key) {
  std::string out = e2e::VdictOutput(directory, "--from en '" + key + "'");
  // Takes what follows the last tab, or the whole output if there is none, as npos + 1 wraps to 0.
  // The cut below then turns "Haus/Heim" into "Haus".
  std::string translations = out.substr(out.rfind('\t') + 1);
  return translations.substr(0, translations.find_first_of("/#\n"));
}

TEST(Trainer, TheWordsOfATextAndTheIrregularVerbs) {
  testing_support::TempDir dir;
  e2e::PrepareSampleProgram(dir, false);
  fs::path home(dir.path());
  fs::copy_file(fs::path(VAROMIK_DATA_DIR) / "beisp_1.txt", home / "beisp_1.txt");

  e2e::PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));
  terminal.Send("\xC3\xBC" "v");  // "Übersetzen", "Vokabeltrainer"
  ASSERT_TRUE(terminal.WaitForText("Wörter aus Datei")) << terminal.ScreenText();
  terminal.Send("d");
  ASSERT_TRUE(terminal.WaitForText("Dateiauswahl")) << terminal.ScreenText();
  terminal.Send("\r");
  ASSERT_TRUE(terminal.WaitForText("gesamt:")) << terminal.ScreenText();
  terminal.Settle();
  std::string missedKey = AskedKey(terminal);
  ASSERT_FALSE(missedKey.empty()) << terminal.ScreenText();
  terminal.Send("falsch\r");
  ASSERT_TRUE(terminal.WaitForText("richtige Übers.: 0 von 1")) << terminal.ScreenText();
  std::string key = NextAskedKey(terminal, missedKey);
  ASSERT_NE(key, missedKey) << terminal.ScreenText();
  terminal.Send(FirstTranslation(dir.path(), key) + "\r");
  ASSERT_TRUE(terminal.WaitForText("richtige Übers.: 1 von 2")) << terminal.ScreenText();
  terminal.Settle(std::chrono::milliseconds(600));
  terminal.Send("\x1b");
  // The round's statistics on the result row until a key is pressed.
  ASSERT_TRUE(terminal.WaitForText("gefragt 2 richtig 1 fast 0 morgen 1")) << terminal.ScreenText();
  EXPECT_EQ(e2e::ReadFile(home / "englisch.txt"), missedKey + "\r\n");
  std::string schedule = e2e::ReadFile(home / "lernstand.txt");
  EXPECT_NE(schedule.find("\t1\t"), std::string::npos) << schedule;
  EXPECT_NE(schedule.find("\t" + missedKey + "\n"), std::string::npos) << schedule;
  terminal.Send(" ");
  terminal.Settle();

  terminal.Send("\xC3\xBC" "v");
  ASSERT_TRUE(terminal.WaitForText("Redewendungen")) << terminal.ScreenText();
  terminal.Send("u");
  ASSERT_TRUE(terminal.WaitForText("gesamt:")) << terminal.ScreenText();
  terminal.Settle();
  std::string prompt = AskedKey(terminal);
  ASSERT_FALSE(prompt.empty()) << terminal.ScreenText();
  EXPECT_NE(prompt.back(), '/') << prompt;
  ExpectLeavingEndsTheProgram(terminal);
}

TEST(Trainer, TheCommonWordsAreAskedJudgedFairlyAndScheduled) {
  testing_support::TempDir dir;
  e2e::PrepareSampleProgram(dir, false);
  fs::path home(dir.path());
  dir.Write("haeufig.lex", "# two words\n1 apple\n1 begin\n2 answer\n");

  e2e::PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_TRUE(terminal.WaitForText("Weiter mit einer beliebigen Taste")) << terminal.ScreenText();
  terminal.Send(" ");
  ASSERT_TRUE(terminal.WaitForText("ESC: zurück zur Menüleiste")) << terminal.ScreenText();
  terminal.Send("\xC3\xBC" "v");
  ASSERT_TRUE(terminal.WaitForText("Wörter aus WB")) << terminal.ScreenText();
  terminal.Send("w");
  ASSERT_TRUE(terminal.WaitForText("Einträge auswählen")) << terminal.ScreenText();
  terminal.Send("\r");
  ASSERT_TRUE(terminal.WaitForText("Noch kein Lernstand")) << terminal.ScreenText();
  ASSERT_TRUE(terminal.WaitForText("ESC: Abbruch")) << terminal.ScreenText();
  std::set<std::string> asked;
  std::string key;
  for (int i = 0; i < 2; ++i) {
    key = NextAskedKey(terminal, key);
    asked.insert(key);
    // No article where the key has none, and no "to" needed: both right.
    terminal.Send(key == "apple" ? "der apfel\r" : "anfangen\r");
    if (i == 0) {
      ASSERT_TRUE(terminal.WaitForText("richtige Übers.: 1 von 1")) << terminal.ScreenText();
    }
    terminal.Settle(std::chrono::milliseconds(600));
  }
  EXPECT_EQ(asked, (std::set<std::string>{"apple", "begin"}));
  // Only the core vocabulary: then the round ends with its statistics.
  ASSERT_TRUE(terminal.WaitForText("gefragt 2 richtig 2 fast 0 morgen 0")) << terminal.ScreenText();
  EXPECT_NE(terminal.Row(24).find("Keine passenden Wörter gefunden."), std::string::npos)
      << terminal.ScreenText();
  std::string schedule = e2e::ReadFile(home / "lernstand.txt");
  // Right at once: box 2, due in two days.
  for (const char* key : {"apple", "begin"}) {
    size_t at = schedule.find(std::string("\t") + key + "\n");
    ASSERT_NE(at, std::string::npos) << key << "\n" << schedule;
    size_t line = schedule.rfind('\n', at) + 1;
    EXPECT_EQ(schedule.substr(line, 5), "en\t2\t") << key << "\n" << schedule;
  }
  EXPECT_NE(e2e::ReadFile(home / "trainer.cfg").find("Niveau: Grundwortschatz"), std::string::npos);
  terminal.Send(" ");
  terminal.Settle();
  ExpectLeavingEndsTheProgram(terminal);
}

}  // namespace
