// A text translation in the real program: started from the menu, interrupted in its
// first choice, continued after the program was ended and started again.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "e2e/sample_program.h"
#include "harness/temp_dir.h"
#include "platform/cp437.h"
#include "state/continuation_record.h"

namespace {

namespace fs = std::filesystem;
using e2e::PtyTerminal;

// The delivered configuration, asking for every choice; the sample dictionary in wb\;
// the English sample text.
class TranslationDirectory : public testing_support::TempDir {
 public:
  TranslationDirectory() {
    fs::path here(path()), data(VAROMIK_DATA_DIR);
    std::string cfg = e2e::ReadFile(data / "varomik.cfg");
    cfg.replace(cfg.find("erste"), 5, "ja   ");
    Write("varomik.cfg", cfg);
    fs::copy_file(data / "beisp_1.txt", here / "beisp_1.txt");
    built = e2e::BuildSampleDictionary(*this);
  }
  bool built = false;
};

// "Übersetzung forts." in a new run of the program, to the end: the translation equals
// vdict's of the same text without an interruption (with the inflected forms the
// configuration allows).
void ContinueToTheEnd(PtyTerminal& terminal, const TranslationDirectory& dir) {
  fs::path tmp = fs::path(dir.path()) / "varomik.tmp";
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));
  terminal.Send(
      "\xC3\xBC"
      "f");  // "Übersetzung forts."
  ASSERT_TRUE(terminal.WaitForText(" der  die  das ")) << terminal.ScreenText();
  terminal.Send("\x1bOS");  // F4: this one, and the first translation from now on
  ASSERT_TRUE(terminal.WaitForText("Übersetzung beendet")) << terminal.ScreenText();

  fs::path expected = fs::path(dir.path()) / "expected.txt";
  std::string vdict = "cd '" + dir.path() + "' && '" + e2e::BuiltProgram("vdict") +
                      "' --translate beisp_1.txt --inflect > '" + expected.string() + "'";
  ASSERT_NE(std::system(vdict.c_str()), -1);
  std::string translation = e2e::ReadFile(tmp);  // UTF-8, as the translation file is
  for (size_t at; (at = translation.find("\r\n")) != std::string::npos;)
    translation.replace(at, 2, "\n");
  EXPECT_EQ(translation + "\n", e2e::ReadFile(expected));
  EXPECT_NE(translation.find("Kartenhaus"), std::string::npos);
  EXPECT_EQ(translation.find('\x1b'), std::string::npos);
}

// "Text übersetzen" of the sample text started.
void StartTextTranslation(PtyTerminal& terminal) {
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));
  terminal.Send(
      "\xC3\xBC"
      "t");  // "Übersetzen", "Text übersetzen"
  ASSERT_TRUE(terminal.WaitForText("Dateiauswahl")) << terminal.ScreenText();
  terminal.Send("\r");
}

// "Text übersetzen" of the sample text, up to its first choice.
void TranslateToTheFirstChoice(PtyTerminal& terminal) {
  StartTextTranslation(terminal);
  ASSERT_TRUE(terminal.WaitForText("Übersetzung von beisp_1.txt")) << terminal.ScreenText();
  ASSERT_TRUE(terminal.WaitForText(" der  die  das ")) << terminal.ScreenText();
}

TEST(TextTranslation, InterruptedQuitAndContinuedInALaterRun) {
  TranslationDirectory dir;
  ASSERT_TRUE(dir.built);
  fs::path tmp = fs::path(dir.path()) / "varomik.tmp";
  {
    PtyTerminal terminal(e2e::VaromikIn(dir.path()));
    TranslateToTheFirstChoice(terminal);
    EXPECT_TRUE(terminal.WaitForText("F5: Übersetzung editieren")) << terminal.ScreenText();
    terminal.Send("\x1b");  // the choice cancelled: the translation stops at "The"
    ASSERT_TRUE(terminal.WaitForText("Übersetzung forts.")) << terminal.ScreenText();
    terminal.Send("\x1b");
    terminal.Settle();
    terminal.Send("\x1b");  // ends at once: the translation can go on later
    EXPECT_EQ(terminal.WaitForExit().code, 0);
  }
  // The record keeps the source's full path.
  ASSERT_NE(e2e::ReadFile(tmp).find("\r\n\x1b"
                           "1\r\nZ:\\"),
            std::string::npos)
      << e2e::ReadFile(tmp);
  EXPECT_NE(e2e::ReadFile(tmp).find("\\beisp_1.txt\r\n"), std::string::npos) << e2e::ReadFile(tmp);

  PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ContinueToTheEnd(terminal, dir);

  terminal.Settle(std::chrono::milliseconds(500));  // past the tone, when keys count again
  terminal.Send(" ");
  terminal.Settle();
  terminal.Send("\x1b");
  terminal.Settle();
  terminal.Send("\x1b");  // a finished translation that was not saved: the question
  ASSERT_TRUE(terminal.WaitForText("Trotzdem beenden ?")) << terminal.ScreenText();
  terminal.Send("j");
  EXPECT_EQ(terminal.WaitForExit().code, 0);
}

// A UTF-8 text translated in the program and saved with "Übersetzung speichern": the saved
// file is UTF-8 again, with the umlauts of the source.
TEST(TextTranslation, AUtf8TextIsSavedAsUtf8) {
  TranslationDirectory dir;
  ASSERT_TRUE(dir.built);
  std::string cfg = e2e::ReadFile(fs::path(dir.path()) / "varomik.cfg");
  cfg.replace(cfg.find("ja   "), 5, "erste");
  dir.Write("varomik.cfg", cfg);
  fs::remove(fs::path(dir.path()) / "beisp_1.txt");
  dir.Write("brief.txt", "The house of cards of J\xC3\xBCrgen M\xC3\xBCller fell \xE2\x80\x93 at last.\n");

  PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));
  terminal.Send("\xC3\xBC");  // "Übersetzen"
  ASSERT_TRUE(terminal.WaitForText("Text übersetzen")) << terminal.ScreenText();
  terminal.Settle();
  terminal.Send("t");
  ASSERT_TRUE(terminal.WaitForText("Dateiauswahl")) << terminal.ScreenText();
  terminal.Send("\r");
  ASSERT_TRUE(terminal.WaitForText("Übersetzung beendet")) << terminal.ScreenText();
  terminal.Settle(std::chrono::milliseconds(500));
  terminal.Send(" ");  // back in the menu
  ASSERT_TRUE(terminal.WaitForText("übersetzt eine gespeicherte Textdatei")) << terminal.ScreenText();
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("ESC: zurück zur Menüleiste")) << terminal.ScreenText();
  terminal.Send("d");
  ASSERT_TRUE(terminal.WaitForText("Übersetzung Speichern")) << terminal.ScreenText();
  terminal.Settle();
  terminal.Send("s");  // "Übersetzung speichern"
  ASSERT_TRUE(terminal.WaitForText("Speichern unter:")) << terminal.ScreenText();
  terminal.Send("ergebnis.txt\r");
  fs::path saved = fs::path(dir.path()) / "ergebnis.txt";
  for (int i = 0; i < 300 && !fs::exists(saved); ++i) terminal.Settle(std::chrono::milliseconds(10));
  terminal.Settle();
  std::string text = e2e::ReadFile(saved);
  EXPECT_TRUE(platform::IsValidUtf8(text)) << text;
  EXPECT_NE(text.find("J\xC3\xBCrgen M\xC3\xBCller"), std::string::npos) << text;
  EXPECT_NE(text.find("Kartenhaus"), std::string::npos) << text;

  terminal.Send("\x1b");
  terminal.Settle();
  terminal.Send("\x1b");
  terminal.Settle();
  terminal.Send("\x1b");
  if (terminal.WaitForText("Trotzdem beenden ?", std::chrono::milliseconds(500))) terminal.Send("j");
  EXPECT_EQ(terminal.WaitForExit().code, 0);
}

// A closed terminal window (SIGHUP) while the translation waits in a choice: the
// translation is interrupted as by Esc, the terminal given back, and the program ends by
// the signal; a later run continues it to the same end.
TEST(TextTranslation, AHangUpInTheMiddleIsContinuedInALaterRun) {
  TranslationDirectory dir;
  ASSERT_TRUE(dir.built);
  fs::path tmp = fs::path(dir.path()) / "varomik.tmp";
  {
    PtyTerminal terminal(e2e::VaromikIn(dir.path()));
    TranslateToTheFirstChoice(terminal);
    kill(terminal.Pid(), SIGHUP);
    e2e::ExitStatus status = terminal.WaitForExit();
    EXPECT_EQ(status.signal, SIGHUP);
    EXPECT_FALSE(terminal.AlternateScreen());
  }
  ASSERT_NE(e2e::ReadFile(tmp).find("\r\n\x1b"
                           "1\r\nZ:\\"),
            std::string::npos)
      << e2e::ReadFile(tmp);
  PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ContinueToTheEnd(terminal, dir);
}

// The terminal window closed while a long text is being translated: the translation is
// interrupted with its record, as by Esc, before the program ends, and no temporary of
// the translation file is left.
TEST(TextTranslation, ClosingTheWindowWhileItRunsKeepsTheRecord) {
  TranslationDirectory dir;
  ASSERT_TRUE(dir.built);
  std::string cfg = e2e::ReadFile(fs::path(dir.path()) / "varomik.cfg");
  cfg.replace(cfg.find("ja   "), 5, "erste");  // no choice stops it
  dir.Write("varomik.cfg", cfg);
  std::string sample = dir.Read("beisp_1.txt"), text;
  for (int i = 0; i < 40000; ++i) text += sample;
  dir.Write("beisp_1.txt", text);

  PtyTerminal terminal(e2e::VaromikInWindow(dir.path()));
  StartTextTranslation(terminal);
  ASSERT_TRUE(terminal.WaitForText("Kartenhaus", std::chrono::seconds(30))) << terminal.ScreenText();
  terminal.CloseWindow();
  e2e::ExitStatus status = terminal.WaitForExit(std::chrono::seconds(60));
  EXPECT_EQ(status.signal, SIGHUP);
  std::string translation = e2e::ReadFile(fs::path(dir.path()) / "varomik.tmp");
  size_t record = state::ContinuationRecordStart(translation);
  ASSERT_NE(record, std::string::npos) << translation.substr(translation.size() - std::min<size_t>(translation.size(), 500));
  EXPECT_NE(translation.find("Kartenhaus"), std::string::npos);
  EXPECT_NE(translation.find("\\beisp_1.txt\r\n", record), std::string::npos);
  EXPECT_TRUE(e2e::HiddenFiles(dir.path()).empty())
      << testing::PrintToString(e2e::HiddenFiles(dir.path()));
}

}  // namespace
