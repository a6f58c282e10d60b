#include "platform/installation.h"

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
    return (directory.has_filename() ? directory : directory.parent_path()).string();
  }
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : "/") / "varomik").string();
}

bool RemoveDirectoryTree(const std::string& hostPath) {
  std::error_code failure;
  fs::remove_all(hostPath, failure);
  return !failure;
}

}  // namespace platform
