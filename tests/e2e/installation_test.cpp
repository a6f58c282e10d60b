// The installed system: `cmake --install` into a temporary prefix, and its programs
// started from there the way a user of the Debian package starts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The installation, its wb_files building the sample dictionary, which is quicker than
// the whole word list.
fs::path Install(const fs::path& prefix) {
  std::string command = "'" VAROMIK_CMAKE_COMMAND "' --install '" VAROMIK_BUILD_DIR "' --prefix '" +
                        prefix.string() + "' > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  fs::path bin = prefix / "bin";
  fs::rename(bin / "wb_files", bin / "wb_files.real");
  std::ofstream(bin / "wb_files") << "#!/bin/sh\nexec '" << (bin / "wb_files.real").string()
                                  << "' --sample \"$@\"\n";
  fs::permissions(bin / "wb_files", fs::perms::owner_all, fs::perm_options::add);
  return bin;
}

// The first start of the installed varomik, outside any program directory: it shows its
// start screen, and ends at Esc.
void FirstStart(const fs::path& bin, const fs::path& where,
                const std::map<std::string, std::string>& environment) {
  e2e::ProgramOptions options;
  options.program = (bin / "varomik").string();
  options.workingDirectory = where.string();
  options.environment = environment;
  e2e::PtyTerminal program(options);
  ASSERT_TRUE(program.WaitForText("Weiter mit einer beliebigen Taste", std::chrono::seconds(60)))
      << program.ScreenText();
  program.Send(" ");
  ASSERT_TRUE(program.WaitForText("ESC: zurück zur Menüleiste")) << program.ScreenText();
  program.Send("\x1b");
  EXPECT_EQ(program.WaitForExit().code, 0);
}

TEST(Installation, InstalledProgramsStartAndAFirstStartMakesTheProgramDirectory) {
  testing_support::TempDir dir;
  fs::path root = dir.path(), prefix = root / "usr", home = root / "home";
  fs::create_directory(home);
  fs::path bin = Install(prefix);

  // Every program answers --version and --help the way GNU programs do, on standard
  // output with status 0.
  for (const char* name : {"varomik", "vdict", "wb_files", "installer"}) {
    std::string program = (bin / name).string();
    EXPECT_TRUE(e2e::CommandOutput("'" + program + "' --version && echo ok")
                    .starts_with(std::string(name) + " (Varomik) "))
        << name;
    std::string help = e2e::CommandOutput("'" + program + "' --help 2>/dev/null && echo ok");
    EXPECT_TRUE(help.starts_with("Aufruf: ") && help.ends_with("ok\n")) << name << help;
  }

  // The manual pages, English and German, are read by man.
  for (const char* page : {"varomik", "vdict", "wb_files"}) {
    for (auto [directory, heading] :
         {std::pair{"man1", "NAME"}, std::pair{"de/man1", "BEZEICHNUNG"}}) {
      fs::path file = prefix / "share/man" / directory / (std::string(page) + ".1");
      std::string shown = e2e::CommandOutput("MANWIDTH=80 man -l '" + file.string() + "' 2>&1");
      EXPECT_NE(shown.find(heading), std::string::npos) << file << shown;
      EXPECT_NE(shown.find(page), std::string::npos) << file;
    }
    std::string found =
        e2e::CommandOutput("man --manpath='" + (prefix / "share/man").string() + "' -w " + page);
    EXPECT_EQ(found, (prefix / "share/man/man1" / (std::string(page) + ".1")).string() + "\n");
  }

  // The first start outside a program directory makes ~/varomik as the installer makes
  // it, and works there; vdict finds that dictionary.
  FirstStart(bin, root, {{"HOME", home.string()}, {"VAROMIK_HOME", ""}});
  fs::path made = home / "varomik";
  for (const char* file :
       {"varomik.cfg", "bereiche.def", "varomik", "vdict", "wb/dic.idx", "wb/lex.idx"})
    EXPECT_TRUE(fs::exists(made / file)) << file;
  EXPECT_EQ(e2e::ReadFile(made / "varomik.cfg"),
            e2e::ReadFile(prefix / "share/varomik/varomik.cfg"));
  std::string found = e2e::CommandOutput("cd '" + made.string() + "' && '" +
                                         (bin / "vdict").string() + "' --from de Abend aber");
  EXPECT_EQ(found, "Abend\t0\ts\t\tevening\naber\t0\tk\t\tbut\n");
  // Started again, it finds its configuration there and asks nothing.
  fs::remove(made / "wb" / "lex.idx");
  FirstStart(bin, root, {{"HOME", home.string()}, {"VAROMIK_HOME", ""}});
  EXPECT_FALSE(fs::exists(made / "wb" / "lex.idx"));

  // $VAROMIK_HOME names the program directory, its parents made as needed.
  fs::path chosen = root / "eigene" / "woerterbuch";
  FirstStart(bin, home, {{"HOME", home.string()}, {"VAROMIK_HOME", chosen.string()}});
  EXPECT_TRUE(fs::exists(chosen / "wb" / "dic.idx"));
}

// The installer of the installation, started from anywhere, finds its files; a file
// missing there is named, and the target directory it made is removed again.
TEST(Installation, TheInstalledInstallerWorksFromAnyDirectory) {
  testing_support::TempDir dir;
  fs::path root = dir.path(), prefix = root / "usr";
  fs::path bin = Install(prefix);
  fs::path target = root / "ziel";
  std::string installer = "cd / && '" + (bin / "installer").string() + "' '";
  std::string out = e2e::CommandOutput(installer + target.string() + "' 2>&1; echo status $?");
  EXPECT_NE(out.find("Installation erfolgreich durchgeführt !"), std::string::npos) << out;
  EXPECT_NE(out.find("  " + (target / "vdict").string()), std::string::npos) << out;
  EXPECT_TRUE(out.ends_with("status 0\n")) << out;
  EXPECT_TRUE(fs::exists(target / "info.txt"));
  EXPECT_TRUE(fs::exists(target / "wb" / "dic.idx"));

  fs::remove(prefix / "share/varomik/info.txt");
  fs::path second = root / "zweites";
  out = e2e::CommandOutput(installer + second.string() + "' 2>&1; echo status $?");
  EXPECT_NE(out.find("Datei nicht gefunden !\n  " + (bin / "info.txt").string() + "\n  " +
                     (prefix / "share/varomik/info.txt").string() + "\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with("Installation abgebrochen !\nstatus 1\n")) << out;
  EXPECT_FALSE(fs::exists(second));
}

}  // namespace
