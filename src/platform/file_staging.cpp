#include "platform/file_staging.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"

namespace platform {

namespace {

// Also sets how often a copy asks whether to go on: once before each block of at most 1 MiB.
constexpr size_t kCopyBlock = 1 << 20;

std::string WithoutTrailingSlash(std::string host) {
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

bool StatOf(const std::string& dosPath, struct stat& st) {
  std::string host = WithoutTrailingSlash(HostPath(dosPath));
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
  // Stays empty while the kernel does the copying; the memory is taken only on the change to the
  // buffer.
  std::vector<char> block;
  bool inKernel = true;
  for (;;) {
    if (keepCopying && !keepCopying()) {
      stopped = true;
      return false;
    }
    if (inKernel) {
      // The null offsets make the call use and advance the positions of both descriptors. The
      // buffered loop can therefore take over in the middle of a file without repeating or
      // skipping bytes.
      ssize_t n = copy_file_range(in, nullptr, out, nullptr, kCopyBlock, 0);
      if (n > 0) continue;
      if (n == 0) return true;
      if (errno == EINTR) continue;
      // A full disk, size limit or quota would stop the buffered copy too, so there is no second
      // attempt.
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

void SyncDirectory(const std::string& host) {
  int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

std::vector<std::string> NamesIn(const std::string& hostDirectory) {
  std::vector<std::string> names;
  DIR* dir = opendir(hostDirectory.c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

bool IsStagingName(const std::string& name) {
  return name.starts_with(kStagingPrefix) && name.find('/') == std::string::npos;
}

void RemoveTree(const std::string& host) {
  std::error_code ignored;
  std::filesystem::remove_all(host, ignored);
}

// Renames the staged files (not the temporaries, whose names begin with ".") over the
// files of their names in `target`. A file moved already is simply no longer staged, so
// that a switch can be completed any number of times.
bool MoveStaged(const std::string& staging, const std::string& target) {
  bool moved = true;
  for (const std::string& name : NamesIn(staging)) {
    if (name[0] == '.') continue;
    if (rename((staging + "/" + name).c_str(), (target + "/" + name).c_str()) != 0) {
      SetIOResult(ResultOf(errno));
      moved = false;
    }
  }
  SyncDirectory(target);
  return moved;
}

// The journal that names the staging directory `name` appears whole or not at all.
bool WriteJournal(const std::string& target, const std::string& name) {
  std::string temp = target + "/" + kSwitchJournal + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    SetIOResult(ResultOf(errno));
    return false;
  }
  std::string text = name + "\n";
  bool ok = WriteAll(fd, text.data(), text.size()) && fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  ok = ok && rename(temp.c_str(), (target + "/" + kSwitchJournal).c_str()) == 0;
  if (!ok) {
    SetIOResult(io::WriteError);
    unlink(temp.c_str());
    return false;
  }
  SyncDirectory(target);
  return true;
}

// Completes the switch a journal names, then throws away every other staging directory
// and a journal that never got its name.
void CompleteOrThrowAway(const std::string& target) {
  std::string journal = target + "/" + kSwitchJournal, named;
  if (ReadHostFile(journal, named) == 0) {
    while (!named.empty() && named.back() == '\n') named.pop_back();
    if (!IsStagingName(named) || MoveStaged(target + "/" + named, target)) {
      unlink(journal.c_str());
      SyncDirectory(target);
      named.clear();
    }
  } else {
    named.clear();
  }
  std::string journalTemp = std::string(kSwitchJournal) + ".";
  for (const std::string& name : NamesIn(target))
    if ((IsStagingName(name) && name != named) || name.starts_with(journalTemp))
      RemoveTree(target + "/" + name);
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

// `staged` is used as it stands, while `to` still has to be mapped from DOS form.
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
  // The stem is CP437 ("dic.\x81"); on disk names are UTF-8, so that the path given back
  // names the file created.
  std::string temp = directory + "." + Cp437ToUtf8(stem) + ".XXXXXX";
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

bool DirectoryLock::Take(const std::string& dosDirectory) {
  Release();
  std::string host = WithoutTrailingSlash(HostPath(dosDirectory));
  if (host.empty()) return true;
  std::string path = (host == "/" ? "" : host) + "/" + kDirectoryLock;
  // The holder removes the lock file when it lets go: a lock taken on a file that is no
  // longer the one at the path is taken again on the new one.
  for (;;) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      bool busy = errno == EWOULDBLOCK;
      ::close(fd);
      return !busy;
    }
    struct stat held, named;
    if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      fd_ = fd;
      path_ = path;
      break;
    }
    ::close(fd);
  }
  CompleteOrThrowAway(host);
  return true;
}

void DirectoryLock::Release() {
  if (fd_ < 0) return;
  unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

void TidyDirectory(const std::string& dosDirectory) {
  DirectoryLock lock;
  lock.Take(dosDirectory);
}

bool StagedSet::Begin(const std::string& dosDirectory) {
  Discard();
  std::string host = WithoutTrailingSlash(HostPath(dosDirectory));
  if (host.empty()) {
    SetIOResult(io::PathNotFound);
    return false;
  }
  std::string staging = (host == "/" ? "" : host) + "/" + kStagingPrefix + "XXXXXX";
  if (!mkdtemp(staging.data())) {
    SetIOResult(ResultOf(errno));
    return false;
  }
  hostTarget_ = host;
  hostStaging_ = staging;
  dosStaging_ = DosPathOf(staging) + "\\";
  return true;
}

bool StagedSet::Commit() {
  if (hostStaging_.empty()) {
    SetIOResult(io::FileNotFound);
    return false;
  }
  // A replaced file keeps its permissions.
  for (const std::string& name : NamesIn(hostStaging_)) {
    struct stat st;
    if (name[0] != '.' && stat((hostTarget_ + "/" + name).c_str(), &st) == 0)
      chmod((hostStaging_ + "/" + name).c_str(), st.st_mode & 07777);
  }
  SyncDirectory(hostStaging_);
  if (!WriteJournal(hostTarget_, hostStaging_.substr(hostStaging_.find_last_of('/') + 1)))
    return false;
  bool moved = MoveStaged(hostStaging_, hostTarget_);
  if (moved) {
    unlink((hostTarget_ + "/" + kSwitchJournal).c_str());
    SyncDirectory(hostTarget_);
    RemoveTree(hostStaging_);
  }
  // Either switched, or the journal keeps the staging directory for the next taker.
  hostStaging_.clear();
  dosStaging_.clear();
  return moved;
}

void StagedSet::Discard() {
  if (!hostStaging_.empty()) RemoveTree(hostStaging_);
  hostStaging_.clear();
  dosStaging_.clear();
}

}  // namespace platform
