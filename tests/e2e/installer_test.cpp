// The installer from the distribution directory on a pseudo-terminal, and the option
// dialogs in the real program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A copy of the distribution whose unpacker builds the sample dictionary, which is
// quicker than the whole word list.
void CopyDistribution(const fs::path& to) {
  // The copy takes the top level only: without the recursive option fs::copy passes over a
  // subdirectory. Overwriting lets the target hold files of the same name already.
  fs::create_directories(to);
  for (auto& e : fs::directory_iterator(VAROMIK_DISTRIBUTION_DIR))
    fs::copy(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
  if (!fs::exists(to / "varomik.doc")) std::ofstream(to / "varomik.doc") << "Dokumentation\r\n";
  // The built program moves aside and a shell script takes its name, so whoever starts wb_files
  // gets the sample dictionary. The script holds the full path in quotes and therefore works from
  // any directory, and exec hands the real program's exit status to the caller.
  fs::rename(to / "wb_files", to / "wb_files.real");
  std::ofstream(to / "wb_files") << "#!/bin/sh\nexec '" << (to / "wb_files.real").string()
                                 << "' --sample\n";
  // A stream creates its file without execute permission, and the script could not be started.
  fs::permissions(to / "wb_files", fs::perms::owner_all, fs::perm_options::add);
}

TEST(Installer, InstallsFromTheDistributionIntoANewDirectory) {
  testing_support::TempDir dir;
  fs::path dist = fs::path(dir.path()) / "dist", home = fs::path(dir.path()) / "home";
  CopyDistribution(dist);
  fs::create_directory(home);

  e2e::ProgramOptions options;
  options.program = (dist / "installer").string();
  options.workingDirectory = dist.string();
  options.environment["HOME"] = home.string();  // the default target c:\varomik lies there
  e2e::PtyTerminal terminal(options);
  ASSERT_TRUE(terminal.WaitForText("Willkommen zur Installation")) << terminal.ScreenText();
  terminal.Send("\r");
  ASSERT_TRUE(terminal.WaitForText("Zielverzeichnis: c:\\varomik")) << terminal.ScreenText();
  terminal.Send("\r");
  // The wait is long because the files are copied and the dictionary is built within it. It also
  // reads the output up to its end, so the screen checked below is the final one.
  e2e::ExitStatus status = terminal.WaitForExit(std::chrono::seconds(60));
  EXPECT_TRUE(status.exited);
  EXPECT_EQ(status.code, 0) << terminal.ScreenText();
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.LineModeRestored());
  EXPECT_NE(terminal.ScreenText().find("Installation erfolgreich durchgeführt !"),
            std::string::npos)
      << terminal.ScreenText();
  fs::path installed = home / "varomik";
  EXPECT_NE(terminal.ScreenText().find("cd " + installed.string() + " && ./varomik"),
            std::string::npos);
  struct stat st;
  ASSERT_EQ(stat((installed / "varomik").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  EXPECT_TRUE(fs::exists(installed / "wb" / "dic.idx"));
  EXPECT_TRUE(fs::exists(installed / "wb" / "lex.idx"));
  // The installer must keep modification times. The comparison is with the copy in dist, whose own
  // times date from CopyDistribution.
  EXPECT_EQ(fs::last_write_time(installed / "bereiche.def"),
            fs::last_write_time(dist / "bereiche.def"));

  // The installed program starts there and changes an option from its dialog.
  e2e::PtyTerminal program(e2e::VaromikIn(installed.string()));
  ASSERT_TRUE(program.WaitForText("Weiter mit einer beliebigen Taste")) << program.ScreenText();
  program.Send(" ");
  ASSERT_TRUE(program.WaitForText("ESC: zurück zur Menüleiste")) << program.ScreenText();
  // The two bytes are ü in UTF-8, as a terminal sends that key.
  program.Send(
      "\xC3\xBC"
      "o");  // "Übersetzen", "Optionen"
  ASSERT_TRUE(program.WaitForText("Übersetzungsoptionen")) << program.ScreenText();
  program.Send("a\r");  // the selection mode moves on, OK
  ASSERT_TRUE(program.WaitForText("Auswahl: alle")) << program.ScreenText();
  program.Send("\x1b");
  // The second Esc goes out only when the output caused by the first has stopped.
  program.Settle();
  program.Send("\x1b");
  EXPECT_EQ(program.WaitForExit().code, 0);
  // Read after the program has ended, so that whatever it writes on leaving is included.
  std::string bytes = e2e::ReadFile(installed / "varomik.cfg");
  EXPECT_NE(bytes.find(":  alle \r\n"), std::string::npos) << bytes;
}

}  // namespace
