// A translation finished in the real program: translated in mode "alle ", interrupted,
// edited (an alternative chosen by a double click, a word looked up with F5), continued
// to the end, printed and saved; the saved file in the source's encoding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "e2e/sample_program.h"
#include "harness/temp_dir.h"
#include "platform/cp437.h"
#include "platform/text_encoding.h"

namespace {

namespace fs = std::filesystem;
using e2e::PtyTerminal;

std::vector<std::string> Lines(std::string text) {
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The delivered configuration in mode "alle ", the sample dictionary, and the English
// sample text in Windows-1252 (a name with "ü" first), repeated so that the translation
// runs long enough to be interrupted midway.
class Directory : public testing_support::TempDir {
 public:
  Directory() {
    fs::path here(path()), data(VAROMIK_DATA_DIR);
    std::string cfg = e2e::ReadFile(data / "varomik.cfg");
    cfg.replace(cfg.find("erste"), 5, "alle ");
    Write("varomik.cfg", cfg);
    std::string text = "J\xFCrgen read it.\r\n", sample = e2e::ReadFile(data / "beisp_1.txt");
    for (int i = 0; i < 2000; ++i) text += sample;
    Write("beisp_1.txt", text);
    built = e2e::BuildSampleDictionary(*this);
  }
  bool built = false;
};

// "Übersetzung bearbeiten" from the menu bar.
void OpenTheTranslation(PtyTerminal& terminal) {
  terminal.Send("d");
  ASSERT_TRUE(terminal.WaitForText("Übersetzung Bearbeiten")) << terminal.ScreenText();
  terminal.Settle();
  terminal.Send("b");
  ASSERT_TRUE(terminal.WaitForText("Übersetzung bearbeiten")) << terminal.ScreenText();
}

TEST(TranslationEditing, TranslateInterruptEditContinuePrintSave) {
  Directory dir;
  ASSERT_TRUE(dir.built);
  fs::path tmp = fs::path(dir.path()) / "varomik.tmp";
  PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));

  // Translated, and interrupted with Esc while it runs.
  terminal.Send("\xC3\xBCt");  // "Übersetzen", "Text übersetzen"
  ASSERT_TRUE(terminal.WaitForText("Dateiauswahl")) << terminal.ScreenText();
  terminal.Send("\r");
  ASSERT_TRUE(terminal.WaitForText("Übersetzung von beisp_1.txt")) << terminal.ScreenText();
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("Übersetzung forts.", std::chrono::seconds(30)))
      << terminal.ScreenText();
  ASSERT_NE(e2e::ReadFile(tmp).find("\r\n\x1b"), std::string::npos) << "not interrupted";

  // "Übersetzung bearbeiten": an alternative of the first group on row 2 of the text
  // chosen by a double click.
  terminal.Send("\x1b");
  terminal.Settle();
  OpenTheTranslation(terminal);
  terminal.Settle();
  std::string row = platform::Utf8ToCp437(terminal.Row(5));
  size_t open = row.find('['), slash = row.find('/', open), end = row.find_first_of("/]", slash + 1);
  ASSERT_NE(end, std::string::npos) << terminal.ScreenText();
  std::string group = row.substr(open, row.find(']', open) - open + 1);
  std::string chosen = row.substr(slash + 1, end - slash - 1);
  terminal.Click(static_cast<int>(slash + 1), 5);
  terminal.Settle();
  terminal.Click(static_cast<int>(slash + 1), 5);
  terminal.Settle();
  std::string edited = platform::Utf8ToCp437(terminal.Row(5));
  ASSERT_EQ(edited.find(group), std::string::npos) << terminal.ScreenText();

  // A word typed at the end of the first row, looked up with F5, a translation chosen.
  for (const char* key : {"\x1b[A", "\x1bOF", " red", "\x1b[D", "\x1b[15~"}) {
    terminal.Send(key);  // Up, End, " red", Left, F5
    terminal.Settle();
  }
  ASSERT_TRUE(terminal.WaitForText("Übersetzungen")) << terminal.ScreenText();
  terminal.Send("\r");
  ASSERT_TRUE(terminal.WaitForText(" red (rot)")) << terminal.ScreenText();
  terminal.Send("\x1b");  // leaving writes the translation back, its record behind it
  ASSERT_TRUE(terminal.WaitForText("Bearbeiten der übersetzten Textdatei")) << terminal.ScreenText();
  terminal.Settle();
  ASSERT_NE(e2e::ReadFile(tmp).find("\r\n\x1b"), std::string::npos);
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("ESC: zurück zur Menüleiste")) << terminal.ScreenText();

  // "Übersetzung forts." to the end.
  terminal.Send("\xC3\xBC");
  ASSERT_TRUE(terminal.WaitForText("Übersetzung forts.")) << terminal.ScreenText();
  terminal.Settle();
  terminal.Send("f");
  ASSERT_TRUE(terminal.WaitForText("Übersetzung beendet", std::chrono::seconds(60)))
      << terminal.ScreenText();
  terminal.Settle(std::chrono::milliseconds(500));
  terminal.Send(" ");
  terminal.Settle();
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("ESC: zurück zur Menüleiste")) << terminal.ScreenText();

  // "Übersetzung drucken" (its letter R), then "Übersetzung speichern" from the same menu;
  // the red letters show that the translation's entries are enabled.
  terminal.Send("d");
  ASSERT_TRUE(terminal.WaitForText("Übersetzung Bearbeiten")) << terminal.ScreenText();
  terminal.Settle();
  terminal.Send("r");
  ASSERT_TRUE(terminal.WaitForText("Taste drücken, wenn Drucker bereit")) << terminal.ScreenText();
  terminal.Send(" ");
  fs::path printed = fs::path(dir.path()) / "lpt1.prn";
  for (int i = 0; i < 1000 && e2e::ReadFile(printed).find('\f') == std::string::npos; ++i)
    terminal.Settle(std::chrono::milliseconds(10));
  terminal.Settle();
  terminal.Send("s");
  ASSERT_TRUE(terminal.WaitForText("Speichern unter:")) << terminal.ScreenText();
  terminal.Send("fertig.txt\r");
  fs::path saved = fs::path(dir.path()) / "fertig.txt";
  for (int i = 0; i < 1000 && !fs::exists(saved); ++i)
    terminal.Settle(std::chrono::milliseconds(10));
  terminal.Settle(std::chrono::milliseconds(300));

  // The whole translation as vdict gives it without an interruption (and without the
  // memory, which now holds the edited rows), but for the edits of the first rows; in
  // Windows-1252 like its source, printed the same way.
  std::string expectedFile = (fs::path(dir.path()) / "expected.txt").string();
  std::string vdict = "cd '" + dir.path() + "' && '" + e2e::BuiltProgram("vdict") +
                      "' --translate beisp_1.txt --all --no-memory > '" + expectedFile + "'";
  ASSERT_NE(std::system(vdict.c_str()), -1);
  std::vector<std::string> expected = Lines(e2e::ReadFile(expectedFile)), result = Lines(e2e::ReadFile(saved));
  ASSERT_EQ(result.size(), expected.size());
  ASSERT_GT(result.size(), 2u);
  EXPECT_EQ(result[0].rfind("J\xFCrgen", 0), 0u) << result[0];
  EXPECT_EQ(result[0], expected[0] + " red (rot)");
  // The screen shows CP437; the files are Windows-1252.
  auto cp437 = [](const std::string& latin1) {
    return platform::DecodeToCp437(latin1, platform::TextEncoding::Latin1);
  };
  std::string second = cp437(expected[1]);
  ASSERT_NE(second.find(group), std::string::npos) << second;
  second.replace(second.find(group), group.size(), chosen);
  EXPECT_EQ(cp437(result[1]), second);
  EXPECT_TRUE(std::equal(result.begin() + 2, result.end(), expected.begin() + 2));
  std::string text = e2e::ReadFile(saved);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  if (!text.ends_with("\r\n")) text += "\r\n";
  EXPECT_EQ(e2e::ReadFile(printed), text + "\f");

  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("ESC: zurück zur Menüleiste")) << terminal.ScreenText();
  terminal.Settle();
  terminal.Send("\x1b");
  terminal.Settle(std::chrono::milliseconds(300));
  if (terminal.ScreenText().find("Trotzdem") != std::string::npos) terminal.Send("j");
  EXPECT_EQ(terminal.WaitForExit().code, 0) << terminal.ScreenText();
}

// The terminal window closed while an edited translation is open, and while it is being
// written back on leaving: the write-back is completed before the program ends, and no
// temporary is left.
TEST(TranslationEditing, ClosingTheWindowCompletesTheWriteBack) {
  for (bool leaving : {false, true}) {
    SCOPED_TRACE(leaving ? "while written back" : "while edited");
    Directory dir;
    std::string translation = "Das Haus";
    for (int i = 0; i < 200000; ++i) translation += "\r\nZeile " + std::to_string(i) + " der Uebersetzung";
    dir.Write("varomik.tmp", translation);
    PtyTerminal terminal(e2e::VaromikInWindow(dir.path()));
    ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));
    OpenTheTranslation(terminal);
    terminal.Send("neu ");
    ASSERT_TRUE(terminal.WaitForText("neu Das Haus")) << terminal.ScreenText();
    if (leaving) {
      terminal.Send("\x1b");
      ASSERT_TRUE(terminal.WaitForText("Übersetzung wird zurückgeschrieben")) << terminal.ScreenText();
    }
    terminal.CloseWindow();
    e2e::ExitStatus status = terminal.WaitForExit(std::chrono::seconds(30));
    EXPECT_EQ(status.signal, SIGHUP);
    EXPECT_TRUE(e2e::ReadFile(fs::path(dir.path()) / "varomik.tmp") == "neu " + translation);
    EXPECT_TRUE(e2e::HiddenFiles(dir.path()).empty())
        << testing::PrintToString(e2e::HiddenFiles(dir.path()));
  }
}

}  // namespace
