/*
 * Locates a program's directories from the link to its own executable and moves an installed
 * program into its user's directory. The data directory is derived from the executable's, and its
 * existence alone decides whether the system counts as installed; the search list and the move
 * both rest on that test. The installer runs as a child process, and only when the user's
 * directory lacks a configuration.
 */
#include "platform/installation.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

std::string ProgramFileDirectory() {
  std::error_code failure;
  fs::path self = fs::read_symlink("/proc/self/exe", failure);
  return failure ? std::string() : self.parent_path().string();
}

namespace {

// The data directory of an installation, from the program's directory.
fs::path InstalledDataDirectory() {
  std::string own = ProgramFileDirectory();
  if (own.empty()) return {};
  return (fs::path(own) / VAROMIK_DATA_FROM_BIN).lexically_normal();
}

}  // namespace

std::vector<std::string> DeliveredDirectories() {
  std::vector<std::string> directories;
  std::string own = ProgramFileDirectory();
  if (!own.empty()) directories.push_back(own);
  if (RunsInstalled()) directories.push_back(InstalledDataDirectory().string());
  return directories;
}

bool RunsInstalled() {
  fs::path data = InstalledDataDirectory();
  std::error_code failure;
  return !data.empty() && fs::is_directory(data, failure);
}

std::string UserProgramDirectory() {
  const char* chosen = std::getenv("VAROMIK_HOME");
  if (chosen && *chosen) {
    fs::path directory = fs::absolute(chosen).lexically_normal();
    // A trailing slash leaves no file name after normalising, so /srv/v/ becomes /srv/v; otherwise
    // parent_path in EnterUserProgramDirectory would yield the directory itself.
    return (directory.has_filename() ? directory : directory.parent_path()).string();
  }
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : "/") / "varomik").string();
}

namespace {

constexpr char kConfiguration[] = "varomik.cfg";

// Runs `program DIR` on the terminal and waits; true when it ended with status 0.
bool RunWithDirectory(const std::string& program, const std::string& directory) {
  std::string name = program, argument = directory;
  char* const argv[] = {name.data(), argument.data(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  pid_t waited;
  // A signal can interrupt the wait with EINTR; without the retry an installer still running would
  // count as failed.
  do waited = waitpid(pid, &status, 0);
  while (waited < 0 && errno == EINTR);
  return waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool EnterUserProgramDirectory() {
  std::error_code failure;
  if (fs::exists(kConfiguration, failure) || !RunsInstalled()) return true;
  fs::path home = UserProgramDirectory();
  if (!fs::exists(home / kConfiguration, failure)) {
    std::printf("Varomik richtet das Programmverzeichnis %s ein.\n", home.c_str());
    // Flushed before the installer starts, so that this line precedes its report even when stdout
    // is buffered.
    std::fflush(stdout);
    fs::create_directories(home.parent_path(), failure);  // the installer needs the parent
    if (!RunWithDirectory((fs::path(ProgramFileDirectory()) / "installer").string(), home.string()))
      return false;
  }
  // Overwrites `failure`, so an error left by create_directories does not decide the result.
  fs::current_path(home, failure);
  return !failure;
}

}  // namespace platform
