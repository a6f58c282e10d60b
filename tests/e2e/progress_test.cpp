// Progress of long work in the command-line programs: on a terminal's standard error,
// never in standard output or a file the user asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "e2e/sample_program.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A shell command on the terminal; what the terminal was sent, once it has ended.
std::string OnTerminal(const std::string& directory, const std::string& command) {
  e2e::ProgramOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", command};
  options.workingDirectory = directory;
  e2e::PtyTerminal terminal(options);
  e2e::ExitStatus status = terminal.WaitForExit(std::chrono::seconds(120));
  EXPECT_TRUE(status.exited);
  EXPECT_EQ(status.code, 0) << terminal.Output();
  return terminal.Output();
}

TEST(Progress, VdictShowsATranslationsProgressOnlyOnATerminal) {
  testing_support::TempDir dir;
  e2e::PrepareSampleProgram(dir, false);
  std::string text;
  while (text.size() < 600000)
    text += "The man and the woman go to the house after the evening.\n\n";
  dir.Write("big.txt", text);
  std::string vdict = "'" + e2e::BuiltProgram("vdict") + "' --translate big.txt";

  // Standard error on the terminal, the translation into a file: the figure goes to the
  // terminal only, and the file holds what a translation without a terminal gives.
  std::string shown = OnTerminal(dir.path(), vdict + " > out.txt; exit 0");
  EXPECT_NE(shown.find("vdict: 50 % übersetzt"), std::string::npos) << shown.substr(0, 400);
  std::string plain = e2e::VdictOutput(dir.path(), "--translate big.txt 2>/dev/null");
  ASSERT_FALSE(plain.empty());
  EXPECT_TRUE(e2e::ReadFile(fs::path(dir.path()) / "out.txt") == plain);

  // On the terminal the translation shows itself, without a progress line in it.
  std::string both = OnTerminal(dir.path(), vdict + "; exit 0");
  EXPECT_NE(both.find("Der Mann"), std::string::npos);
  EXPECT_EQ(both.find("übersetzt"), std::string::npos);

  // --quiet, and a small text, show nothing.
  EXPECT_EQ(OnTerminal(dir.path(), vdict + " --quiet > out.txt; exit 0"), "");
  dir.Write("small.txt", "The man and the woman.\n");
  EXPECT_EQ(OnTerminal(dir.path(), "'" + e2e::BuiltProgram("vdict") +
                                       "' --translate small.txt > out.txt; exit 0"),
            "");
}

// wb_files tells on a terminal what it is doing and how many letter files are written;
// its report, and a standard error that is no terminal, get none of it.
TEST(Progress, WbFilesShowsItsStepsOnlyOnATerminal) {
  testing_support::TempDir dir;
  std::string wbFiles = "'" + e2e::BuiltProgram("wb_files") + "' --sample";
  std::string shown = OnTerminal(dir.path(), wbFiles + " > report.txt");
  for (const char* step : {"wb_files: Deutsch-Englisch, Datei 29 von 29",
                           "wb_files: Englisch-Deutsch, Datei 26 von 26"})
    EXPECT_NE(shown.find(step), std::string::npos) << step << shown;
  std::string report = e2e::ReadFile(fs::path(dir.path()) / "report.txt");
  EXPECT_NE(report.find("Englisch-Deutsch: "), std::string::npos) << report;
  EXPECT_EQ(report.find("wb_files:"), std::string::npos) << report;
  EXPECT_EQ(report.find('\x1b'), std::string::npos);

  EXPECT_EQ(OnTerminal(dir.path(), wbFiles + " > report.txt 2> errors.txt"), "");
  EXPECT_EQ(e2e::ReadFile(fs::path(dir.path()) / "errors.txt"), "");
}

}  // namespace
