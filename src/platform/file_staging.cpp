#include "platform/file_staging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files.h"

namespace platform {

namespace {

constexpr size_t kCopyBlock = 1 << 20;

bool StatOf(const std::string& dosPath, struct stat& st) {
  std::string host = HostPath(dosPath);
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return !host.empty() && stat(host.c_str(), &st) == 0;
}

int ResultOf(int error) {
  switch (error) {
    case ENOENT: return io::FileNotFound;
    case ENOTDIR: return io::PathNotFound;
    case EIO: return io::ReadError;
    case ENOSPC: case EFBIG: case EDQUOT: return io::WriteError;
    default: return io::AccessDenied;
  }
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Reads until the end of the file; a read error is not the end of the file. The kernel
// copies the blocks itself where it can; otherwise they go through a buffer.
bool CopyBytes(int in, int out, KeepCopying keepCopying, bool& readFailed, bool& stopped) {
  readFailed = stopped = false;
  std::vector<char> block;
  bool inKernel = true;
  for (;;) {
    if (keepCopying && !keepCopying()) {
      stopped = true;
      return false;
    }
    if (inKernel) {
      ssize_t n = copy_file_range(in, nullptr, out, nullptr, kCopyBlock, 0);
      if (n > 0) continue;
      if (n == 0) return true;
      if (errno == EINTR) continue;
      if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT) return false;
      inKernel = false;  // not for these files: the buffer finds out what is wrong, if anything
      block.resize(kCopyBlock);
      continue;
    }
    ssize_t n = ::read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      readFailed = true;
      return false;
    }
    if (n == 0) return true;
    if (!WriteAll(out, block.data(), static_cast<size_t>(n))) return false;
  }
}

}  // namespace

CopyResult StageFileCopy(const std::string& from, const std::string& to, std::string& staged,
                         KeepCopying keepCopying) {
  staged.clear();
  std::string source = HostPath(from), target = HostPath(to);
  int in = source.empty() ? -1 : ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (in < 0 || fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    SetIOResult(in < 0 ? ResultOf(errno) : io::FileNotFound);
    if (in >= 0) ::close(in);
    return CopyResult::SourceUnreadable;
  }
  if (target.empty() || IsSpecialFile(to)) {
    ::close(in);
    SetIOResult(target.empty() ? io::PathNotFound : io::AccessDenied);
    return CopyResult::TargetNotCreatable;
  }
  std::string temp;
  int out = CreateTemporaryBeside(target, temp);
  if (out < 0) {
    SetIOResult(ResultOf(errno));
    ::close(in);
    return CopyResult::TargetNotCreatable;
  }
  bool readFailed = false, stopped = false;
  bool ok = CopyBytes(in, out, keepCopying, readFailed, stopped) && fchmod(out, st.st_mode & 07777) == 0;
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  ok = ok && futimens(out, times) == 0 && fsync(out) == 0;
  ::close(in);
  if (::close(out) != 0) ok = false;
  if (!ok) {
    unlink(temp.c_str());
    if (stopped) return CopyResult::Stopped;
    SetIOResult(readFailed ? io::ReadError : io::WriteError);
    return readFailed ? CopyResult::SourceUnreadable : CopyResult::WriteFailed;
  }
  staged = temp;
  return CopyResult::Copied;
}

bool CommitStagedFile(const std::string& staged, const std::string& to) {
  std::string target = HostPath(to);
  if (target.empty() || rename(staged.c_str(), target.c_str()) != 0) {
    SetIOResult(target.empty() ? io::PathNotFound : ResultOf(errno));
    unlink(staged.c_str());
    return false;
  }
  return true;
}

void DiscardStagedFile(const std::string& staged) {
  if (!staged.empty()) unlink(staged.c_str());
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return StatOf(a, sa) && StatOf(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool CreateTemporaryText(TextFile& f, const std::string& dosDirectory, const std::string& stem,
                         std::string& dosPath, size_t bufferSize) {
  std::string directory = HostPath(dosDirectory);
  if (directory.empty()) {
    SetIOResult(io::PathNotFound);
    return false;
  }
  if (directory.back() != '/') directory += '/';
  std::string temp = directory + "." + stem + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    SetIOResult(ResultOf(errno));
    return false;
  }
  ::close(fd);
  dosPath = DosPathOf(temp);
  if (OpenTextAppend(f, dosPath, bufferSize)) return true;
  unlink(temp.c_str());
  return false;
}

}  // namespace platform
