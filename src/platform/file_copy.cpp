/*
 * Copies one regular file by way of a temporary file that is renamed over the target as the last
 * step. Every earlier failure returns with the target untouched, and the temporary is unlinked.
 * Descriptors close themselves on all return paths.
 */
#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// An inode number is unique only within its device, so both must agree.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

ssize_t ReadSome(int fd, char* buffer, size_t size) {
  ssize_t n;
  do n = read(fd, buffer, size);
  while (n < 0 && errno == EINTR);
  return n;
}

// A write may take only part of the data, so the rest is offered again until nothing is left.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

CopyResult CopyFileKeepingTime(const std::string& dosSource, const std::string& dosTarget) {
  std::string source = HostPath(dosSource), target = HostPath(dosTarget);
  Descriptor in;
  struct stat st;
  if (source.empty() || (in.fd = open(source.c_str(), O_RDONLY | O_CLOEXEC)) < 0 ||
      fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode))
    return CopyResult::SourceMissing;
  if (target.empty()) return CopyResult::CannotCreate;
  struct stat existing;
  if (stat(target.c_str(), &existing) == 0) {
    if (SameFile(st, existing)) return CopyResult::Copied;  // nothing to do, nothing to lose
    if (S_ISDIR(existing.st_mode)) return CopyResult::CannotCreate;
  }

  auto slash = target.find_last_of('/');
  // "/d/a.txt" gives "/d/.a.txt.XXXXXX". Being in the same directory keeps the final rename within
  // one file system.
  std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".XXXXXX";
  Descriptor out;
  out.fd = mkostemp(temp.data(), O_CLOEXEC);
  if (out.fd < 0) return CopyResult::CannotCreate;
  auto fail = [&](CopyResult result) {
    unlink(temp.c_str());
    return result;
  };

  std::vector<char> buffer(kCopyBuffer);
  for (;;) {
    ssize_t n = ReadSome(in.fd, buffer.data(), buffer.size());
    if (n < 0) return fail(CopyResult::ReadError);
    if (n == 0) break;
    if (!WriteAll(out.fd, buffer.data(), static_cast<size_t>(n)))
      return fail(CopyResult::WriteError);
  }
  // The times are set after the last write, because writing would change the modification time
  // again.
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (fchmod(out.fd, st.st_mode & 07777) != 0 || futimens(out.fd, times) != 0 || fsync(out.fd) != 0)
    return fail(CopyResult::WriteError);
  int fd = out.fd;
  // Released from the destructor first, so the descriptor is not closed twice. The close is done
  // by hand because it can still report a write error.
  out.fd = -1;
  if (close(fd) != 0) return fail(CopyResult::WriteError);
  if (rename(temp.c_str(), target.c_str()) != 0) return fail(CopyResult::CannotCreate);
  return CopyResult::Copied;
}

bool SameDirectory(const std::string& dosA, const std::string& dosB) {
  std::string a = HostPath(dosA), b = HostPath(dosB);
  struct stat sa, sb;
  return !a.empty() && !b.empty() && stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
         S_ISDIR(sa.st_mode) && S_ISDIR(sb.st_mode) && SameFile(sa, sb);
}

}  // namespace platform
