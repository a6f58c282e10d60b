#include "config/options_dialog.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>

#include "config/settings_file.h"
#include "harness/session.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/errors.h"
#include "ui/events.h"

namespace {

using config::OptionsPage;
using testing_support::Session;
namespace keys = testing_support::keys;
namespace fs = std::filesystem;

// The 0-based screen row of item i of a dialog with n items.
int ItemRow(int n, int i) { return 13 - n + i; }
constexpr int kOkColumn = 25, kCancelColumn = 45, kButtonRow = 15;

std::string Status() { return Session::Text(2, 24, 77); }

// The lines of a file written by the dialog: CR LF between them, none after the last.
std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = bytes.find("\r\n", start);
    lines.push_back(
        bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

class OptionsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    state::ProgramDirectory = "C:\\";
    ui::MousePresent = true;
    config::LoadSettings();
    ASSERT_FALSE(state::FailureFlag);
  }
  std::string File() { return s.Dir().Read("varomik.cfg"); }
  fs::file_time_type FileTime() { return fs::last_write_time(s.Dir().path() + "/varomik.cfg"); }
  void Run(OptionsPage page) {
    EXPECT_TRUE(s.Run([&] { config::OptionsDialog(page); }));
    EXPECT_TRUE(s.ScriptDone());
  }
  Session s;
};

TEST_F(OptionsDialog, UnchangedLinesLeaveTheFileAsItWas) {
  std::string before = File();
  auto time = FileTime();
  // A box toggled twice and OK; then the same with Esc, and a cancelled edit and OK.
  s.Type("r").Type("r").Press(keys::Enter);
  Run(OptionsPage::Dictionary);
  s.Type("e").Press(keys::Esc);
  Run(OptionsPage::Dictionary);
  s.Type("v").Type("xyz").Press(keys::Esc).Click(kOkColumn, kButtonRow);
  Run(OptionsPage::Dictionary);
  EXPECT_EQ(File(), before);
  EXPECT_EQ(FileTime(), time);
}

TEST_F(OptionsDialog, ACheckBoxAndOkRewriteTheFileAndApplyIt) {
  ASSERT_TRUE(state::Settings.InflectedForms);
  s.Type("e").Press(keys::Enter);
  Run(OptionsPage::Translation);
  EXPECT_FALSE(state::Settings.InflectedForms);
  std::vector<std::string> lines = FileLines(File());
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[9][26], ' ');
  EXPECT_EQ(lines[9].substr(0, 26), config::SettingsLines[9].substr(0, 26));
}

TEST_F(OptionsDialog, TheSelectionModeMovesOnAtOnceAndEscKeepsTheFile) {
  std::string before = File();
  ASSERT_EQ(state::Settings.SelectionMode, "erste");
  s.Type("a").Check([] { EXPECT_EQ(Session::Text(42, ItemRow(7, 1), 5), "alle "); });
  s.Type("a").Check([] { EXPECT_EQ(Session::Text(42, ItemRow(7, 1), 5), "ja   "); });
  s.Press(keys::Esc);
  Run(OptionsPage::Translation);
  EXPECT_EQ(state::Settings.SelectionMode, "ja   ");
  EXPECT_EQ(File(), before);
  // Once more round and OK: the file holds the mode.
  s.Type("a").Click(kOkColumn + 7, kButtonRow);
  Run(OptionsPage::Translation);
  EXPECT_EQ(state::Settings.SelectionMode, "erste");
  EXPECT_EQ(FileLines(File())[4].substr(25), "erste");
}

TEST_F(OptionsDialog, AClickActsOnTheItemsColumnsOnly) {
  struct Case {
    int column;
    bool acts;
  };
  for (auto c : std::initializer_list<Case>{{17, false}, {18, true}, {62, true}, {63, false}}) {
    config::LoadSettings();
    bool before = state::Settings.OfferReverseEntries;
    s.Click(c.column, ItemRow(4, 3)).Press(keys::Enter);
    Run(OptionsPage::Dictionary);
    EXPECT_EQ(state::Settings.OfferReverseEntries, before != c.acts) << c.column;
    s.Dir().Write("varomik.cfg", testing_support::DataFile("varomik.cfg"));
  }
  // Abbruch by its last column; one column further nothing happens.
  s.Type("r").Click(kCancelColumn + 9, kButtonRow).Click(kCancelColumn + 8, kButtonRow);
  Run(OptionsPage::Dictionary);
  EXPECT_EQ(File(), testing_support::DataFile("varomik.cfg"));
}

TEST_F(OptionsDialog, OnlyATypedHotLetterActsAndNeverOnAnEarlierClick) {
  // A click outside the items, then Alt+R, then keys that are no hot letter of the page.
  s.Click(30, 3).Alt('r').Type("m").Press(keys::Down).Press(keys::Enter);
  Run(OptionsPage::Dictionary);
  EXPECT_EQ(File(), testing_support::DataFile("varomik.cfg"));
  // Z is the editor's window item on its key (scan code 21), whatever it types.
  s.Press({21, 'z'}).Press(keys::Enter);
  Run(OptionsPage::Program);
  EXPECT_TRUE(state::Settings.WideEditorWindow);
}

TEST_F(OptionsDialog, AValueIsEditedInItsFieldOfTwentyCharacters) {
  s.Type("b").Press(keys::CtrlY).Type("60").Press(keys::Enter);  // Ausgabebreite
  s.Type("g").Type(std::string(30, '9')).Press(keys::Enter);     // at most 20 characters
  s.Press(keys::Enter);
  Run(OptionsPage::Translation);
  EXPECT_EQ(state::Settings.OutputWidth, 60);
  std::vector<std::string> lines = FileLines(File());
  EXPECT_EQ(lines[6].substr(25), "60");
  EXPECT_EQ(lines[7].size(), 45u);
  EXPECT_EQ(lines[7].substr(25), "50" + std::string(18, '9'));
  for (int n = 0; n < 14; ++n) EXPECT_LE(lines[n].size(), 45u);
}

TEST_F(OptionsDialog, AShortLineGetsItsValueAtItsPosition) {
  std::string file = File();
  std::vector<std::string> lines = FileLines(file);
  lines[10] = "~Verzeichnis:";  // 13 characters, no value
  lines[11] = "~Richtung";      // shorter than its check box
  std::string bytes;
  for (int n = 0; n < 14; ++n) bytes += lines[n] + (n < 13 ? "\r\n" : "");
  s.Dir().Write("varomik.cfg", bytes);
  config::LoadSettings();
  s.Type("v").Type("wb").Press(keys::Enter).Type("r").Press(keys::Enter);
  Run(OptionsPage::Dictionary);
  EXPECT_EQ(state::Settings.DictionaryDirectory, "C:\\wb\\");
  EXPECT_EQ(state::Settings.TranslationDirection, state::Direction::EnglishToGerman);
  lines = FileLines(File());
  EXPECT_EQ(lines[10], "~Verzeichnis:" + std::string(12, ' ') + "wb");
  EXPECT_EQ(lines[11], "~Richtung" + std::string(17, ' ') + static_cast<char>(0xFB));
}

TEST_F(OptionsDialog, OkAppliesOnlyTheLinesOfItsDialog) {
  // Switched during the run, as the menus and the editor do.
  state::Settings.SelectionMode = "ja   ";
  state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
  state::Settings.WideEditorWindow = true;
  s.Type("w").Press(keys::Enter);
  Run(OptionsPage::Translation);
  EXPECT_TRUE(state::Settings.FreshUnknownList);
  EXPECT_EQ(state::Settings.SelectionMode, "ja   ");  // shown as in force, and kept
  EXPECT_EQ(state::Settings.TranslationDirection, state::Direction::GermanToEnglish);
  EXPECT_TRUE(state::Settings.WideEditorWindow);
  EXPECT_EQ(FileLines(File())[4].substr(25), "ja   ");
  // The direction's box shows the direction in force.
  s.Check([] { EXPECT_EQ(Session::Text(43, ItemRow(4, 2), 1), " "); }).Press(keys::Enter);
  Run(OptionsPage::Dictionary);
  EXPECT_EQ(state::Settings.TranslationDirection, state::Direction::GermanToEnglish);
}

// The subject area is the last item of the translation options: it cycles through the
// areas, OK keeps it in fachgeb.cfg (varomik.cfg stays as it was), Esc forgets it; a
// program directory without the file has none.
TEST_F(OptionsDialog, TheSubjectAreaIsKeptInAFileOfItsOwn) {
  EXPECT_EQ(state::Settings.SubjectArea, "keines");
  std::string before = File();
  s.Type("f").Check([] { EXPECT_EQ(Session::Text(42, ItemRow(7, 7), 7), "EDV    "); });
  s.Press(keys::Esc);
  Run(OptionsPage::Translation);
  EXPECT_EQ(state::Settings.SubjectArea, "keines");
  EXPECT_FALSE(s.Dir().Exists("fachgeb.cfg"));
  s.Type("f").Type("f").Click(kOkColumn, kButtonRow);
  Run(OptionsPage::Translation);
  EXPECT_EQ(state::Settings.SubjectArea, "Technik");
  EXPECT_EQ(s.Dir().Read("fachgeb.cfg"), "Technik\r\n");
  EXPECT_EQ(File(), before);
  state::Settings.SubjectArea = "keines";
  config::LoadSettings();
  EXPECT_EQ(state::Settings.SubjectArea, "Technik");
  // A click on its row moves it on as well; from the last area back to none.
  for (int i = 0; i < 4; ++i) s.Click(30, ItemRow(7, 7));
  s.Press(keys::Enter);
  Run(OptionsPage::Translation);
  EXPECT_EQ(state::Settings.SubjectArea, "Natur");
  s.Type("f").Press(keys::Enter);
  Run(OptionsPage::Translation);
  EXPECT_EQ(s.Dir().Read("fachgeb.cfg"), "keines\r\n");
  s.Dir().Write("fachgeb.cfg", "Kochen\r\n");
  config::LoadSettings();
  EXPECT_EQ(state::Settings.SubjectArea, "keines");
}

TEST_F(OptionsDialog, AFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
  std::string before = File();
  chmod((s.Dir().path() + "/varomik.cfg").c_str(), 0444);
  s.Type("r").Press(keys::Enter);
  s.Check([] {
    EXPECT_NE(Session::Row(24).find("Datei nicht anlegbar !"), std::string::npos)
        << Session::Row(24);
    EXPECT_EQ(Session::Text(43, ItemRow(4, 2), 1), " ");  // the user's value is still there
  });
  s.Press(keys::Esc);
  Run(OptionsPage::Dictionary);
  EXPECT_EQ(File(), before);
  EXPECT_EQ(state::Settings.TranslationDirection, state::Direction::EnglishToGerman);
  chmod((s.Dir().path() + "/varomik.cfg").c_str(), 0644);

  // A disk that is full: message 8, and the old file stays whole.
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &limited);
  s.Type("r").Press(keys::Enter);
  s.Check([] {
    EXPECT_NE(Session::Row(24).find("Fehler beim Schreiben !"), std::string::npos)
        << Session::Row(24);
  });
  s.Press(keys::Esc);
  Run(OptionsPage::Dictionary);
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(File(), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(s.Dir().path()), fs::directory_iterator()), 1)
      << "a temporary file was left";
}

TEST_F(OptionsDialog, AReadOnlyProgramDirectoryGivesMessage8) {
  // Run in a child process without the super-user's rights, which a directory without
  // write permission would not stop.
  std::string dir = s.Dir().path();
  EXPECT_EXIT(
      {
        chmod(dir.c_str(), 0555);
        chmod((dir + "/varomik.cfg").c_str(), 0666);  // the file itself may be written
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        s.Type("r").Press(keys::Enter).Press(keys::Esc);
        bool ran = s.Run([] { config::OptionsDialog(OptionsPage::Dictionary); });
        bool reported = Session::Row(24).find("Fehler beim Schreiben !") != std::string::npos;
        _exit(ran && reported ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  chmod(dir.c_str(), 0700);
}

TEST_F(OptionsDialog, AMissingFileIsReportedAndNoDialogShown) {
  fs::remove(s.Dir().path() + "/varomik.cfg");
  std::string row10 = Session::Row(10);
  Run(OptionsPage::Program);
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_NE(Status().find("Konfigurationsdatei nicht gefunden !"), std::string::npos);
  EXPECT_EQ(Session::Row(10), row10);
  EXPECT_FALSE(s.Dir().Exists("varomik.cfg"));
}

// Whatever a damaged file holds and whatever the user does, the dialogs never fail and
// always write fourteen lines of at most 45 characters with the labels left in place.
TEST_F(OptionsDialog, DamagedFilesAlwaysGiveFourteenLinesOfAtMost45Characters) {
  std::mt19937 random(21);
  const char* hotLetters[] = {"mtzl", "aubgwe", "vrea"};
  for (int round = 0; round < 60; ++round) {
    std::string bytes;
    int lines = static_cast<int>(random() % 20);
    for (int n = 0; n < lines; ++n) {
      int length = static_cast<int>(random() % 70);
      for (int i = 0; i < length; ++i) {
        char c = static_cast<char>(random() % 256);
        bytes += c == '\r' || c == '\n' ? '~' : c;
      }
      bytes += random() % 3 ? "\r\n" : "\n";
    }
    s.Dir().Write("varomik.cfg", bytes);
    int page = static_cast<int>(random() % 3);
    for (int k = 0; k < 8; ++k) {
      const char* letters = hotLetters[page];
      char letter = letters[random() % std::strlen(letters)];
      s.Type(std::string(1, letter));
      // A value field, if it was one, gets some text and Enter; elsewhere Enter is OK.
      if (std::string("mtlbgv").find(letter) != std::string::npos)
        s.Type(std::string(random() % 30, 'x')).Press(keys::Enter);
    }
    s.Press(keys::Enter);
    Run(static_cast<OptionsPage>(page + 1));
    if (!s.ScriptDone()) return;  // reported by Run
    config::ReadSettingsLines();
    std::vector<std::string> written = FileLines(File());
    // An unchanged file is not rewritten; a rewritten one has exactly fourteen lines.
    if (File() == bytes) continue;
    ASSERT_EQ(written.size(), 14u) << "round " << round;
    for (const auto& line : written) EXPECT_LE(line.size(), 45u) << "round " << round;
  }
}

TEST(SettingsFileEncoding, AFileSavedAsUtf8IsReadAsItsCp437Equivalent) {
  Session s;
  state::ProgramDirectory = "C:\\";
  config::ReadSettingsLines();
  auto cp437 = config::SettingsLines;
  s.Dir().Write("varomik.cfg",
                "\xEF\xBB\xBF" + platform::Cp437ToUtf8(testing_support::DataFile("varomik.cfg")));
  config::LoadSettings();
  EXPECT_EQ(config::SettingsLines, cp437);
  EXPECT_TRUE(state::Settings.InflectedForms);
  EXPECT_EQ(state::Settings.DictionaryDirectory, "C:\\wb\\");
}

}  // namespace
