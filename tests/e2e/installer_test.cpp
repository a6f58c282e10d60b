// The installer from the distribution directory on a pseudo-terminal, and the option
// dialogs in the real program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "e2e/sample_program.h"
#include "harness/temp_dir.h"
#include "platform/file_staging.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// A copy of the distribution whose unpacker builds the sample dictionary, which is
// quicker than the whole word list, or with `arguments` as given.
void CopyDistribution(const fs::path& to, const std::string& arguments = "--sample") {
  fs::create_directories(to);
  for (auto& e : fs::directory_iterator(VAROMIK_DISTRIBUTION_DIR))
    fs::copy(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
  if (!fs::exists(to / "varomik.doc")) std::ofstream(to / "varomik.doc") << "Dokumentation\r\n";
  fs::rename(to / "wb_files", to / "wb_files.real");
  std::ofstream(to / "wb_files") << "#!/bin/sh\nexec '" << (to / "wb_files.real").string()
                                 << "' " << arguments << "\n";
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
  EXPECT_EQ(fs::last_write_time(installed / "bereiche.def"),
            fs::last_write_time(dist / "bereiche.def"));

  // The installed program starts there and changes an option from its dialog.
  e2e::PtyTerminal program(e2e::VaromikIn(installed.string()));
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(program));
  program.Send(
      "\xC3\xBC"
      "o");  // "Übersetzen", "Optionen"
  ASSERT_TRUE(program.WaitForText("Übersetzungsoptionen")) << program.ScreenText();
  program.Send("a\r");  // the selection mode moves on, OK
  ASSERT_TRUE(program.WaitForText("Auswahl: alle")) << program.ScreenText();
  program.Send("\x1b");
  program.Settle();
  program.Send("\x1b");
  EXPECT_EQ(program.WaitForExit().code, 0);
  std::string bytes = e2e::ReadFile(installed / "varomik.cfg");
  EXPECT_NE(bytes.find(":  alle \r\n"), std::string::npos) << bytes;
}

// The installer stopped at random moments while its unpacker builds a large dictionary:
// the unpacker ends with it, so the dictionary directory is free at once, and after the
// next start the dictionary is either not there or whole.
TEST(Installer, AStoppedInstallationEndsItsUnpacker) {
  testing_support::TempDir dir;
  fs::path dist = fs::path(dir.path()) / "dist", target = fs::path(dir.path()) / "varomik";
  std::string list;
  for (int i = 0; i < 200000; ++i)  // several seconds of unpacking
    list += "Wort" + std::to_string(i) + " {n} :: word" + std::to_string(i) + "\n";
  std::ofstream(fs::path(dir.path()) / "liste.txt") << list;
  CopyDistribution(dist, "--source '" + (fs::path(dir.path()) / "liste.txt").string() + "'");
  std::mt19937 random(20270103);
  std::uniform_int_distribution<int> moment(0, 700);
  for (int stop = 0; stop < 20; ++stop) {
    int signal = stop % 2 ? SIGTERM : SIGKILL, delayMs = moment(random);
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dist.c_str()) != 0) _exit(127);
      freopen("/dev/null", "w", stdout);
      execl((dist / "installer").c_str(), "installer", target.c_str(), nullptr);
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string wb = platform::DosPathOf((target / "wb").string());
    platform::DirectoryLock lock;
    auto stopped = std::chrono::steady_clock::now();
    while (!lock.Take(wb) && std::chrono::steady_clock::now() - stopped < std::chrono::seconds(1))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(lock.Take(wb)) << "the unpacker still runs " << delayMs << " ms, signal " << signal;
    lock.Release();
    bool indexed = fs::exists(target / "wb" / "dic.idx");
    bool both = indexed && fs::exists(target / "wb" / "lex.idx");
    EXPECT_EQ(indexed, both) << delayMs;
    if (both) {
      EXPECT_NE(e2e::VdictOutput(target.string(), "--dir wb --from de Wort123").find("word123"),
                std::string::npos)
          << delayMs;
    }
    std::error_code missing;
    for (const auto& e : fs::directory_iterator(target / "wb", missing))
      EXPECT_NE(e.path().filename().string()[0], '.') << e.path() << " " << delayMs;
    fs::remove_all(target);
  }
}

}  // namespace
