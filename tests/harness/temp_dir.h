// tests/harness/temp_dir.h — a temporary directory that is the drive C: of a test.
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace testing_support {

// Creates a fresh directory, maps drive C: to it and makes it the current directory;
// removes it again at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varomik-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    previous_ = std::filesystem::current_path();
    platform::SetDriveRoot('C', path_);
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

  // Writes raw bytes to a file below the directory (host path, relative).
  void Write(const std::string& relative, const std::string& bytes) const {
    auto full = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::path(path_) / relative);
  }

  // A FIFO "fifo", a socket "socket" and, where the user may make one, a copy "zero" of
  // /dev/zero's device node: the names of those made.
  std::vector<std::string> MakeSpecialFiles() const {
    std::vector<std::string> made;
    if (mkfifo((path_ + "/fifo").c_str(), 0600) == 0) made.push_back("fifo");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = path_ + "/socket";
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && socketPath.size() < sizeof address.sun_path) {
      std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
      if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        made.push_back("socket");
    }
    if (fd >= 0) close(fd);
    if (mknod((path_ + "/zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0)
      made.push_back("zero");
    return made;
  }
  // Still what MakeSpecialFiles made: neither an ordinary file nor a directory.
  bool IsSpecial(const std::string& relative) const {
    struct stat st;
    return lstat((path_ + "/" + relative).c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
           !S_ISDIR(st.st_mode);
  }

 private:
  std::string path_;
  std::filesystem::path previous_;
};

}  // namespace testing_support
