/*
 * Maps DOS-style CP437 paths onto the host file system and does directory, search, whole-file and
 * buffered text work on them with POSIX calls. Operations taking a DOS path turn it into a host
 * path through HostPath, where an empty answer means an unknown drive. Failures are mostly
 * recorded in one pending result that keeps the first error until IOResult fetches it, while
 * searches return their code directly. Replacing writes go to a temporary beside the target, which
 * is synced and renamed over it at the end. Text files pass through OpenText, then one buffer
 * serving either reading or writing, and need CloseText for the last buffered text to reach the
 * disk.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

#include "platform/cp437.h"
#include "platform/reset.h"

namespace platform {
namespace {

// What begins a listed path; no DOS path holds this control character.
constexpr char kListedMark = '\x01';

// Zero means no failure is waiting; SetIOResult fills it and IOResult empties it.
int pendingResult = 0;
// Upper-case drive letter to host directory. The values carry no trailing slash, except "/"
// itself, because UnderRoot looks for the slash right behind the root's length.
std::map<char, std::string> driveRoots;

// The drive map is left alone, so roots set by SetDriveRoot outlast a reset.
void ResetFiles() { pendingResult = 0; }
[[maybe_unused]] const bool registered = RegisterStateReset(ResetFiles);

// An empty HOME counts as unset; then the password database is asked, and "/" is the last resort.
std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (passwd* pw = getpwuid(getuid())) return pw->pw_dir;
  return "/";
}

// The size test keeps "/" from becoming an empty string: "/a//" gives "/a", but "/" stays "/".
std::string StripTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// An empty map is the sign that the defaults are still to be entered, so code that adds a drive
// must call this first.
const std::map<char, std::string>& Roots() {
  if (driveRoots.empty()) {
    driveRoots['C'] = StripTrailingSlash(HomeDirectory());
    driveRoots['Z'] = "/";
  }
  return driveRoots;
}

// The character behind the prefix must be a slash: root "/home/a" holds "/home/a/x" but not
// "/home/ab".
bool UnderRoot(const std::string& host, const std::string& root) {
  if (root == "/") return true;
  return host == root || (host.size() > root.size() && host.compare(0, root.size(), root) == 0 &&
                          host[root.size()] == '/');
}

// When the directory has been removed or its path does not fit the buffer, "/" stands in, so
// callers still get an absolute path.
std::string HostCurrentDirectory() {
  char buffer[4096];
  if (!getcwd(buffer, sizeof buffer)) return "/";
  return buffer;
}

// The drive a host path belongs to: the most specific root that holds it.
char DriveOf(const std::string& host) {
  // With C at "/home/u" and Z at "/", "/home/u/x" lies under both, and C wins with length 7
  // against 1. On equal lengths the earlier letter stays, as the map runs in letter order.
  char best = 0;
  size_t bestLength = 0;
  for (auto& [drive, root] : Roots()) {
    if (UnderRoot(host, root) && (best == 0 || root.size() > bestLength)) {
      best = drive;
      bestLength = root.size();
    }
  }
  // Reached without a match only when Z no longer stands for "/" and no other root holds the path.
  // Callers must then check UnderRoot before relying on the drive's root, as HostPath does.
  return best ? best : 'Z';
}

// File names match case-insensitively as DOS matched them: beyond the program's own case
// pairs (UpperLetter), the accented letters whose capitals CP437 also has fold, so that
// "café.txt" finds "CAFÉ.TXT" on disk. Texts never fold these (sorting and lookup keep
// é apart from É).
uint8_t FoldNameChar(uint8_t c) {
  switch (c) {
    case 0x82: return 0x90;  // é
    case 0x86: return 0x8F;  // å
    case 0x87: return 0x80;  // ç
    case 0x91: return 0x92;  // æ
    case 0xA4: return 0xA5;  // ñ
    default: return UpperLetter(c);
  }
}

// Both names are CP437, one byte per character, so different sizes already mean different names.
bool SameNameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldNameChar(static_cast<uint8_t>(a[i])) != FoldNameChar(static_cast<uint8_t>(b[i])))
      return false;
  return true;
}

// lstat does not follow links, so a link whose target is missing still counts as existing, and its
// name as taken.
bool Exists(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) == 0;
}

// Leading, doubled and trailing separators yield empty parts: "\A\\B" gives "", "A", "", "B".
// HostPath skips the empty ones.
std::vector<std::string> SplitDos(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// Host name of a directory entry matching `name` (CP437) case-insensitively, or empty.
std::string FindFolded(const std::string& hostDir, const std::string& name) {
  // A directory that cannot be read is treated as holding no match; no I/O result is set.
  DIR* dir = opendir(hostDir.c_str());
  if (!dir) return {};
  std::string found;
  while (dirent* e = readdir(dir)) {
    // Only a name with an exact CP437 form can be meant: "中国" and "日本" both read as
    // "??", and neither is the other.
    std::string cp437 = Utf8ToCp437(e->d_name);
    if (Cp437ToUtf8(cp437) != e->d_name) continue;
    if (SameNameFolded(cp437, name)) {
      found = e->d_name;
      // When several entries differ only in case, the first one in the directory's own order is
      // taken.
      break;
    }
  }
  closedir(dir);
  return found;
}

// `writing` matters only for EIO, which alone does not tell a failed read from a failed write.
// Errors not listed, such as EEXIST or EISDIR, become AccessDenied.
int ErrnoToResult(int error, bool writing = false) {
  switch (error) {
    case ENOENT: return io::FileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return io::PathNotFound;
    case EMFILE: case ENFILE: return io::TooManyFiles;
    case EXDEV: return io::NotSameDevice;
    case ENOSPC: case EFBIG: case EDQUOT: return io::WriteError;
    case EIO: return writing ? io::WriteError : io::ReadError;
    default: return io::AccessDenied;
  }
}

// "/a/b" gives "/a", "/a" gives "/", and a bare name gives ".".
std::string ParentOf(const std::string& host) {
  auto slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host.substr(0, slash);
}

// File not found when the directory exists, path not found otherwise.
void SetMissingResult(const std::string& host) {
  struct stat st;
  bool parent = stat(ParentOf(host).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  SetIOResult(parent ? io::FileNotFound : io::PathNotFound);
}

// A path on a drive that maps to no host directory: "path not found", whatever errno
// says from an earlier call.
bool OnUnknownDrive(const std::string& host) {
  if (!host.empty()) return false;
  SetIOResult(io::PathNotFound);
  return true;
}

// ENOENT does not say whether the file or its directory is missing, so that case is decided by a
// second look at the disk.
void SetErrnoResult(const std::string& host, int error, bool writing = false) {
  if (error == ENOENT)
    SetMissingResult(host);
  else
    SetIOResult(ErrnoToResult(error, writing));
}

// The C library counts years from 1900 and months from 0; FileTime holds the calendar numbers, in
// local time.
FileTime ToFileTime(time_t t) {
  struct tm local;
  localtime_r(&t, &local);
  return FileTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

// Compares with the folding used for matching names, so "b.txt" sorts after "A.TXT" and names
// differing only in case rank as equal.
bool FoldedLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return FoldNameChar(static_cast<uint8_t>(x)) < FoldNameChar(static_cast<uint8_t>(y));
  });
}

// The whole name must match. For "ABAC" against "*AC", the star first takes nothing: A matches,
// then B fails against C. The star takes one character more, B fails against A, it takes another,
// and AC matches up to the end.
bool Glob(const char* name, const char* mask) {
  // Iterative matcher with backtracking over the last '*'.
  const char* starMask = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*mask == '*') {
      starMask = ++mask;
      // Both positions are remembered just behind the star, so it begins by standing for no
      // characters at all.
      starName = name;
    } else if (*mask == '?' ||
               FoldNameChar(static_cast<uint8_t>(*mask)) == FoldNameChar(static_cast<uint8_t>(*name))) {
      ++mask;
      ++name;
    } else if (starMask) {
      mask = starMask;
      // The last star swallows one more character and the mask behind it is tried afresh. Going
      // back to an earlier star could gain nothing, so one pair of pointers is enough.
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*mask == '*') ++mask;
  // Stars left over match the empty rest; any other leftover character means the name was too
  // short.
  return *mask == 0;
}

// A single write may take only part of the data, so the loop goes on from where it stopped. On
// false, errno still belongs to the failed write, and callers read it.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The temporaries that replace a file are named ".<name>.varomik-<pid>-XXXXXX": the mark
// tells them from other programs' files, the process id from those of a writer still at
// work.
struct TemporaryName {
  std::string directory, stem;
};

TemporaryName TemporaryNameOf(const std::string& target) {
  auto slash = target.find_last_of('/');
  if (slash == std::string::npos) return {".", "." + target + ".varomik-"};
  return {slash == 0 ? "/" : target.substr(0, slash), "." + target.substr(slash + 1) + ".varomik-"};
}

// The writer whose process id `name` carries after `stem` has ended (without renaming its
// temporary into place, or the temporary would be gone).
bool LeftByEndedWriter(const std::string& name, const std::string& stem) {
  constexpr size_t kUnique = 6;  // mkstemp's part
  // The shortest acceptable name has one digit, a dash and six unique characters behind the stem,
  // which is the stem's size plus 8.
  if (name.size() < stem.size() + 2 + kUnique || name.compare(0, stem.size(), stem) != 0)
    return false;
  std::string pid = name.substr(stem.size(), name.size() - stem.size() - kUnique - 1);
  // The digit check keeps std::stol from throwing, and the limit of nine digits keeps the number
  // within a 32-bit process id.
  if (pid.empty() || name[name.size() - kUnique - 1] != '-' ||
      pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9)
    return false;
  // Signal 0 delivers nothing and only tests for the process. ESRCH alone proves that it is gone;
  // a writer of another user gives EPERM, and its temporary is kept.
  return kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH;
}

// Turns `target`, a file about to be replaced, into the file that must be written: the
// file a symbolic link points to, so that the link stays. False (AccessDenied pending)
// when that file is read-only (it has no write bit at all, which is what a read-only file
// means here also for root) or is no ordinary file.
bool ResolveReplacementTarget(std::string& target) {
  struct stat st;
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* resolved = realpath(target.c_str(), nullptr)) {
      target = resolved;
      // realpath allocated this buffer, so it must be freed here.
      free(resolved);
    }
  }
  // A device, FIFO or socket is never replaced by a plain file either.
  if (stat(target.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
      (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)) {
    SetIOResult(io::AccessDenied);
    return false;
  }
  // A missing file passes, since a new one may be made there. A directory passes too: OpenText
  // turns it away itself, and in ReplaceFileInPieces the rename fails on it.
  return true;
}

}  // namespace

// Clears what ended writers left for this target, then makes a new file in the same directory, so
// that a rename can later put it in place. Returns the descriptor, or -1 with errno set. The
// caller owns both the descriptor and the file, and must rename or unlink it.
int CreateTemporaryBeside(const std::string& target, std::string& tempPath) {
  RemoveLeftHostTemporaries(target);
  TemporaryName name = TemporaryNameOf(target);
  tempPath = name.directory + "/" + name.stem + std::to_string(getpid()) + "-XXXXXX";
  // mkstemp overwrites the six X characters in place, so from here on `tempPath` holds the real
  // name.
  int fd = mkstemp(tempPath.data());
  if (fd < 0) return -1;
  struct stat st;
  mode_t mode;
  if (stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, hence the change to 0 and back at once. With a
    // mask of 022 a new file gets 0644.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // mkstemp creates its file with mode 0600; without this step the replaced file would come out
  // private instead of keeping its permissions.
  fchmod(fd, mode);
  return fd;
}

namespace {

// False means either the end of the file or an error; only an error leaves an I/O result. The
// positions are cleared first, so after a failure the buffer counts as empty.
bool FillBuffer(TextFile& f) {
  f.bufferPos = 0;
  f.bufferEnd = 0;
  for (;;) {
    ssize_t n = ::read(f.handle, f.buffer.data(), f.buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetIOResult(io::ReadError);
      return false;
    }
    f.bufferEnd = static_cast<size_t>(n);
    return n > 0;
  }
}

// The next character without taking it; -1 at the end of the file.
int Peek(TextFile& f) {
  if (f.mode != FileMode::Reading) return -1;
  if (f.bufferPos >= f.bufferEnd && !FillBuffer(f)) return -1;
  // The cast keeps byte 0xFF as 255; as a signed char it would become -1 and look like the end of
  // the file.
  return static_cast<uint8_t>(f.buffer[f.bufferPos]);
}

// Common path of the four ways to open a text file. With `replacing`, `flags` is ignored, hostPath
// names the temporary and replaceTarget the final file. A non-empty replaceTarget is what later
// tells CloseText, AbandonText and the destructor that a temporary must be renamed or removed.
bool OpenText(TextFile& f, const std::string& dosPath, size_t bufferSize, int flags,
              FileMode mode, bool replacing) {
  // A file still open in `f` is finished first, which writes its buffered text and puts a pending
  // replacement in place.
  if (f.handle >= 0) CloseText(f);
  f.writeFailed = false;
  f.ctrlZEndsFile = false;
  f.bufferPos = f.bufferEnd = 0;
  std::string host = HostPath(dosPath);
  if (host.empty()) {
    SetIOResult(io::PathNotFound);
    return false;
  }
  int fd;
  std::string temp;
  if (replacing) {
    struct stat st;
    if (!ResolveReplacementTarget(host)) return false;
    // Caught here because otherwise the temporary could be made and filled, and the failure would
    // appear only at the rename in CloseText.
    if (stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      SetIOResult(io::AccessDenied);
      return false;
    }
    fd = CreateTemporaryBeside(host, temp);
  } else {
    fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
  }
  if (fd < 0) {
    SetErrnoResult(host, errno, mode == FileMode::Writing);
    return false;
  }
  struct stat st;
  // Opening a directory read-only succeeds on Linux and only reading it fails, so it is refused
  // now.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetIOResult(io::AccessDenied);
    return false;
  }
  f.handle = fd;
  f.mode = mode;
  // The buffer must not be empty: read would be asked for zero bytes and report the end of the
  // file, and WriteText would loop without ever moving on.
  f.buffer.resize(bufferSize < 16 ? 16 : bufferSize);
  f.hostPath = replacing ? temp : host;
  f.replaceTarget = replacing ? host : std::string();
  return true;
}

}  // namespace

// ---- I/O result ----

int IOResult() {
  // Fetching clears the result, so a caller that needs it twice must keep it; PeekIOResult looks
  // without clearing.
  int r = pendingResult;
  pendingResult = 0;
  return r;
}
int PeekIOResult() { return pendingResult; }
void SetIOResult(int result) {
  // The first error wins. The exact cause set by FlushTextBuffer, for instance, survives the
  // general WriteError that CloseText adds afterwards.
  if (pendingResult == 0) pendingResult = result;
}

// ---- paths ----

void SetDriveRoot(char drive, const std::string& hostDirectory) {
  // The defaults must be in the map before anything is added, or Roots would find it filled and
  // leave them out.
  Roots();
  driveRoots[static_cast<char>(toupper(drive))] = StripTrailingSlash(hostDirectory);
}

// Builds the host path name by name and returns an empty string for an unknown drive, without
// setting a result. With C at "/home/u" and the current directory "/home/u/x", "..\B" starts at
// "/home/u/x", drops to "/home/u" and ends as "/home/u/B".
std::string HostPath(const std::string& dosPath) {
  // Behind the mark stands a host path, which is used byte for byte.
  if (IsListedPath(dosPath)) return dosPath.substr(1);
  const auto& roots = Roots();
  std::string cwd = HostCurrentDirectory();
  char current = DriveOf(cwd);
  char drive = current;
  std::string rest = dosPath;
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    drive = static_cast<char>(toupper(rest[0]));
    rest = rest.substr(2);
  }
  auto root = roots.find(drive);
  if (root == roots.end()) return {};
  // A relative path starts from the current directory as it is on disk: its names are
  // never parsed again, whatever they hold. ".." never leaves the drive.
  const std::string top = root->second == "/" ? "" : root->second;
  bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  std::string host = top;
  // Only the current drive has a current directory here; a relative path on another drive, such as
  // "Z:etc", starts at that drive's root.
  if (!absolute && drive == current && UnderRoot(cwd, root->second)) host = cwd == "/" ? "" : cwd;
  // Each component is resolved on disk: as written, else case-insensitively.
  bool resolving = true;
  for (auto& p : SplitDos(rest)) {
    if (p.empty() || p == ".") continue;
    if (p == "..") {
      // At the drive's root the sizes are equal and nothing is removed, so further ".." parts have
      // no effect.
      if (host.size() > top.size()) host.erase(host.find_last_of('/'));
      // Leaving a missing directory makes lookups possible again: in "missing\..\DOCS" the last
      // part is once more matched against the disk.
      resolving = Exists(host.empty() ? "/" : host);
      continue;
    }
    std::string name = Cp437ToUtf8(p);
    if (resolving) {
      std::string dir = host.empty() ? "/" : host;
      if (!Exists(host + "/" + name)) {
        // The directory is scanned only when the exact spelling is absent, so an exact name wins
        // over one in another case.
        std::string folded = FindFolded(dir, p);
        if (!folded.empty())
          name = folded;
        else
          resolving = false;
      }
    }
    // Below a missing part the names are taken as written, which lets a path about to be created
    // keep its spelling.
    host += "/" + name;
  }
  return host.empty() ? "/" : host;
}

// With C at "/home/u", "/home/u/a/b" leaves "a/b" below the root and becomes "C:\a\b". A root
// itself gives just "C:\", three characters, which FindFirst relies on. The host path must be
// absolute.
std::string DosPathOf(const std::string& hostPath) {
  std::string host = StripTrailingSlash(hostPath);
  char drive = DriveOf(host);
  const std::string& root = Roots().at(drive);
  std::string below = root == "/" ? host.substr(1) : host.substr(root.size());
  if (!below.empty() && below[0] == '/') below.erase(0, 1);
  // Each name as a listing shows it, so that a name holding "\" or a character CP437
  // lacks never reads as another path.
  std::string dos = std::string(1, drive) + ":\\";
  for (size_t start = 0; start < below.size();) {
    // find returns npos for the last name; the minimum turns that into the size, and `start` then
    // passes the end and stops the loop.
    size_t end = std::min(below.find('/', start), below.size());
    if (start > 0) dos += '\\';
    dos += ShownNameOf(below.substr(start, end - start));
    start = end + 1;
  }
  return dos;
}

std::string CurrentDirectory() { return DosPathOf(HostCurrentDirectory()); }

bool ChangeDirectory(const std::string& dosPath) {
  std::string host = HostPath(dosPath);
  // HostPath asks for the current directory on each call, so relative paths follow this change at
  // once.
  if (host.empty() || chdir(host.c_str()) != 0) {
    SetIOResult(io::PathNotFound);
    return false;
  }
  return true;
}

bool MakeDirectory(const std::string& dosPath) {
  std::string host = HostPath(dosPath);
  if (OnUnknownDrive(host)) return false;
  if (mkdir(host.c_str(), 0777) != 0) {
    SetErrnoResult(host, errno, true);
    return false;
  }
  return true;
}

bool RemoveDirectory(const std::string& dosPath) {
  std::string host = HostPath(dosPath);
  if (OnUnknownDrive(host)) return false;
  if (rmdir(host.c_str()) != 0) {
    // Here a missing directory is "path not found"; other failures, a directory that is not empty
    // among them, become AccessDenied.
    SetIOResult(errno == ENOENT ? io::PathNotFound : io::AccessDenied);
    return false;
  }
  return true;
}

bool EraseFile(const std::string& dosPath) {
  std::string host = HostPath(dosPath);
  struct stat st;
  if (OnUnknownDrive(host)) return false;
  // lstat looks at a link itself, so a link is erased rather than its target, even when that
  // target is missing.
  if (lstat(host.c_str(), &st) != 0) {
    SetMissingResult(host);
    return false;
  }
  if (S_ISDIR(st.st_mode) || unlink(host.c_str()) != 0) {
    SetIOResult(io::AccessDenied);
    return false;
  }
  return true;
}

bool RenameFile(const std::string& from, const std::string& to) {
  std::string a = HostPath(from), b = HostPath(to);
  if (a.empty() || b.empty()) {
    SetIOResult(io::PathNotFound);
    return false;
  }
  if (!Exists(a)) {
    SetMissingResult(a);
    return false;
  }
  if (Exists(b) && a != b) {  // DOS never renames over an existing file
    SetIOResult(io::AccessDenied);
    return false;
  }
  // Files are not copied across file systems: a rename between two of them fails with EXDEV and is
  // reported as NotSameDevice.
  if (rename(a.c_str(), b.c_str()) != 0) {
    SetErrnoResult(b, errno, true);
    return false;
  }
  return true;
}

bool FileExists(const std::string& dosPath) {
  struct stat st;
  std::string host = HostPath(dosPath);
  // stat follows links, so a link to an ordinary file counts as a file. A missing one leaves no
  // I/O result.
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& dosPath) {
  struct stat st;
  std::string host = HostPath(dosPath);
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsReadOnlyFile(const std::string& dosPath) {
  struct stat st;
  std::string host = HostPath(dosPath);
  if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Both tests are needed: for root, access grants writing whatever the mode is, so a 0444 file is
  // recognised only by its missing write bits.
  return access(host.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool FileExistsAnyKind(const std::string& dosPath) {
  struct stat st;
  std::string host = HostPath(dosPath);
  return !host.empty() && stat(host.c_str(), &st) == 0;
}

bool IsSpecialFile(const std::string& dosPath) {
  struct stat st;
  std::string host = HostPath(dosPath);
  return !host.empty() && stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
         !S_ISDIR(st.st_mode);
}

// An ordinary file has an end and a directory cannot be read. Anything else counts only if one of
// this process's own descriptors refers to the same device and inode, found by walking
// /proc/self/fd.
bool IsReadableToEnd(const std::string& dosPath) {
  struct stat st;
  std::string host = HostPath(dosPath);
  if (host.empty() || stat(host.c_str(), &st) != 0) return false;
  if (S_ISREG(st.st_mode)) return true;
  if (S_ISDIR(st.st_mode)) return false;
  // A pipe or terminal that one of this process's descriptors already holds.
  DIR* fds = opendir("/proc/self/fd");
  if (!fds) return false;
  bool held = false;
  while (dirent* e = readdir(fds)) {
    char* end = nullptr;
    long fd = std::strtol(e->d_name, &end, 10);
    struct stat open;
    // Skips "." and "..", which are not numbers, and the descriptor opened for this very listing.
    if (end == e->d_name || *end != 0 || fd == dirfd(fds)) continue;
    if (fstat(static_cast<int>(fd), &open) != 0 || open.st_dev != st.st_dev ||
        open.st_ino != st.st_ino)
      continue;
    // Of devices only a terminal ends (with the user's Ctrl+D).
    held = !S_ISCHR(st.st_mode) || isatty(static_cast<int>(fd));
    break;
  }
  closedir(fds);
  return held;
}

std::string ExpandPath(const std::string& dosPath) {
  if (IsListedPath(dosPath)) return dosPath;
  std::string host = HostPath(dosPath);
  // A path on an unknown drive comes back unchanged, so the operation that uses it can report the
  // error.
  return host.empty() ? dosPath : DosPathOf(host);
}

// Each decoded character gives one CP437 character or "?". Separators, colons and control
// characters become "?" too, since they would change how the name reads as a path: a file named
// "a\b" shows as "a?b".
std::string ShownNameOf(const std::string& hostName) {
  std::string shown;
  for (size_t pos = 0; pos < hostName.size();) {
    char32_t u = 0;
    int taken = DecodeUtf8(hostName, pos, u);
    int c = taken > 0 ? UnicodeToCp437(u) : -1;
    bool faithful = c >= 32 && c != 127 && c != '\\' && c != '/' && c != ':';
    shown += faithful ? static_cast<char>(c) : '?';
    // An undecodable byte is stepped over singly, so the loop moves on whatever the name holds.
    pos += taken > 0 ? static_cast<size_t>(taken) : 1;
  }
  return shown;
}

// Unlike ShownNameOf the result is UTF-8, so characters CP437 lacks stay visible; only control
// characters and the replacement character turn into "?".
std::string DisplayNameOf(const std::string& hostName) {
  std::string shown;
  shown.reserve(hostName.size());
  for (size_t pos = 0; pos < hostName.size();) {
    char32_t u = TakeUtf8(hostName, pos);
    bool control = u < 0x20 || (u >= 0x7F && u < 0xA0) || u == U'\uFFFD';
    if (control)
      shown += '?';
    else
      AppendUtf8(shown, u);
  }
  return shown;
}

// Gives the readable DOS path when it leads back to the same entry, otherwise a marked host path.
// "*" and "?" rule out the readable form because they would act as a mask, and "?" may also stand
// for a character that was lost.
std::string EntryPath(const std::string& dosDirectory, const std::string& hostName) {
  std::string shown = ShownNameOf(hostName);
  // The shown name reaches the entry when, read back as a path, it is one name (or the
  // directory's own "." or "..") that becomes the very same bytes on disk.
  bool plain = !shown.empty() && shown.find_first_of("*?") == std::string::npos &&
               Cp437ToUtf8(shown) == hostName;
  if (dosDirectory.empty()) {
    if (plain) return shown;
    std::string cwd = HostCurrentDirectory();
    // The current directory is written out, so the listed path stays valid after a later
    // ChangeDirectory.
    return kListedMark + (cwd == "/" ? "" : cwd) + "/" + hostName;
  }
  if (plain) return dosDirectory + (dosDirectory.back() == '\\' ? "" : "\\") + shown;
  std::string directory = HostPath(dosDirectory);
  return kListedMark + (directory == "/" ? "" : directory) + "/" + hostName;
}

bool IsListedPath(const std::string& path) { return !path.empty() && path[0] == kListedMark; }

std::string ShownPath(const std::string& path) {
  if (!IsListedPath(path)) return path;
  return ShownNameOf(path.substr(path.find_last_of('/') + 1));
}

std::string DisplayPath(const std::string& path) {
  if (!IsListedPath(path)) return Cp437ToUtf8(path);
  return DisplayNameOf(path.substr(path.find_last_of('/') + 1));
}

// Text with an exact CP437 form is used directly. Otherwise the last name is split off and the
// directory part, which is shorter, goes through the same function. For "C:\中" the cut is 2 and
// counts as a root, so the directory stays "C:\" and EntryPath joins the name to it.
std::string PathOfTypedName(const std::string& utf8) {
  if (std::string cp437; Utf8ToCp437Exactly(utf8, cp437)) return cp437;
  // The directory keeps its separator when it is a root ("\", "C:\") or a drive ("C:").
  size_t cut = utf8.find_last_of("\\/");
  if (cut == std::string::npos && utf8.size() >= 2 && utf8[1] == ':') cut = 1;
  if (cut == std::string::npos) return EntryPath("", utf8);
  std::string name = utf8.substr(cut + 1);
  bool root = cut == 0 || (cut <= 2 && utf8[1] == ':');
  std::string directory = PathOfTypedName(utf8.substr(0, root ? cut + 1 : cut));
  // A listed directory is already a marked host path, so the name is appended with a slash and
  // without conversion.
  if (IsListedPath(directory)) return directory + "/" + name;
  return EntryPath(directory, name);
}

bool IsMaskName(const std::string& path) {
  // In a listed path "*" and "?" are real characters of a name, so it is not taken for a mask.
  return !IsListedPath(path) && path.find_first_of("*?") != std::string::npos;
}

bool GetFileTime(const std::string& dosPath, FileTime& time) {
  struct stat st;
  std::string host = HostPath(dosPath);
  if (OnUnknownDrive(host)) return false;
  if (stat(host.c_str(), &st) != 0) {
    SetMissingResult(host);
    return false;
  }
  time = ToFileTime(st.st_mtime);
  return true;
}

bool SetFileTime(const std::string& dosPath, const FileTime& time) {
  std::string host = HostPath(dosPath);
  struct tm local {};
  local.tm_year = time.year - 1900;
  local.tm_mon = time.month - 1;
  local.tm_mday = time.day;
  local.tm_hour = time.hour;
  local.tm_min = time.minute;
  local.tm_sec = time.second;
  // -1 lets mktime work out whether daylight saving time applies on that date.
  local.tm_isdst = -1;
  struct timespec times[2];
  // Only the modification time is set; the access time stays as it is.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = mktime(&local);
  times[1].tv_nsec = 0;
  if (OnUnknownDrive(host)) return false;
  if (utimensat(AT_FDCWD, host.c_str(), times, 0) != 0) {
    SetErrnoResult(host, errno, true);
    return false;
  }
  return true;
}

int64_t FileSize(const std::string& dosPath) {
  struct stat st;
  std::string host = HostPath(dosPath);
  // -1 stands for a missing file or an unknown drive, which keeps it apart from an empty file's 0.
  // No I/O result is set.
  if (host.empty() || stat(host.c_str(), &st) != 0) return -1;
  return st.st_size;
}

// ---- search ----

bool MatchesMask(const std::string& name, const std::string& mask) {
  // As in DOS, "*.*" means every name, also one without a dot.
  if (mask == "*" || mask == "*.*") return true;
  // "READ.*" also finds the plain name "READ": with no dot in the name, the ".*" is cut off and
  // "READ" is compared. Names with a dot go on to the general match below.
  if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 &&
      name.find('.') == std::string::npos)
    return Glob(name.c_str(), mask.substr(0, mask.size() - 2).c_str());
  if (!mask.empty() && mask.back() == '.')  // "name." : a name without extension
    return name.find('.') == std::string::npos &&
           Glob(name.c_str(), mask.substr(0, mask.size() - 1).c_str());
  return Glob(name.c_str(), mask.c_str());
}

// Reads the whole directory at once, keeps the sorted matches in record.pending and lets FindNext
// hand out the first. Files created or erased during the search therefore do not disturb it. The
// code is returned, not left as the pending I/O result.
int FindFirst(const std::string& dosMask, uint8_t attributes, SearchRecord& record) {
  record.pending.clear();
  record.next = 0;
  std::string host, mask, onlyName;
  if (IsListedPath(dosMask)) {
    std::string full = HostPath(dosMask);
    host = ParentOf(full);
    onlyName = full.substr(full.find_last_of('/') + 1);
  } else {
    // The colon counts as a separator, so "C:*.TXT" splits into "C:" and "*.TXT". A path ending in
    // a separator has an empty mask and lists everything.
    auto split = dosMask.find_last_of("\\/:");
    std::string dirPart = split == std::string::npos ? "" : dosMask.substr(0, split + 1);
    mask = split == std::string::npos ? dosMask : dosMask.substr(split + 1);
    if (mask.empty()) mask = "*.*";
    host = HostPath(dirPart.empty() ? "." : dirPart);
  }
  DIR* dir = host.empty() ? nullptr : opendir(host.c_str());
  if (!dir) return io::PathNotFound;
  // A drive's root reads as "C:\", three characters; as in DOS it lists no "." and "..".
  bool isRoot = DosPathOf(host).size() == 3;
  std::string prefix = host == "/" ? "" : host;
  while (dirent* e = readdir(dir)) {
    std::string hostName = e->d_name;
    bool dots = hostName == "." || hostName == "..";
    if (dots && (isRoot || !(attributes & attr::Directory))) continue;
    struct stat st;
    // Links are followed, so a link appears as what it points to, and one leading nowhere is left
    // out.
    if (stat((prefix + "/" + hostName).c_str(), &st) != 0) continue;
    uint8_t a;
    if (S_ISDIR(st.st_mode))
      a = attr::Directory;
    else if (S_ISREG(st.st_mode))
      a = attr::Archive;
    else
      continue;
    if (!dots && hostName[0] == '.') a |= attr::Hidden;
    if (access((prefix + "/" + hostName).c_str(), W_OK) != 0) a |= attr::ReadOnly;
    // Directories and hidden entries appear only when asked for; ReadOnly is merely reported and
    // excludes nothing.
    if ((a & attr::Directory) && !(attributes & attr::Directory)) continue;
    if ((a & attr::Hidden) && !(attributes & attr::Hidden)) continue;
    SearchRecord found;
    found.name = ShownNameOf(hostName);
    // A listed path is compared by the name on disk, because two different files may share one
    // shown name.
    if (onlyName.empty() ? !MatchesMask(found.name, mask) : hostName != onlyName) continue;
    found.hostName = hostName;
    found.attributes = a;
    found.size = st.st_size;
    found.time = ToFileTime(st.st_mtime);
    record.pending.push_back(std::move(found));
  }
  closedir(dir);
  std::sort(record.pending.begin(), record.pending.end(),
            [](const SearchRecord& x, const SearchRecord& y) { return FoldedLess(x.name, y.name); });
  return FindNext(record);
}

int FindNext(SearchRecord& record) {
  if (record.next >= record.pending.size()) return io::NoMoreFiles;
  const SearchRecord& r = record.pending[record.next++];
  // The fields are copied one by one because `r` lives inside record.pending; assigning the whole
  // record would overwrite that list and the position in it.
  record.name = r.name;
  record.hostName = r.hostName;
  record.attributes = r.attributes;
  record.size = r.size;
  record.time = r.time;
  return 0;
}

// ---- whole files ----

namespace {

// The stamp of an ordinary file or, with `directories`, also of a directory.
bool StampOf(const std::string& hostPath, bool directories, FileStamp& stamp) {
  struct stat st;
  if (hostPath.empty() || stat(hostPath.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode) && !(directories && S_ISDIR(st.st_mode))) return false;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  // Widened to 64 bits before multiplying, so that the nanoseconds fit; 2 s and 5 ns give
  // 2000000005.
  stamp.modifiedNs = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
  // The change time also moves when the modification time is set back by hand, so such a change
  // still shows in the stamp.
  stamp.changedNs = int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
  return true;
}

}  // namespace

bool StampOfHostFile(const std::string& hostPath, FileStamp& stamp) {
  return StampOf(hostPath, false, stamp);
}

bool StampOfPath(const std::string& dosPath, FileStamp& stamp) {
  return StampOf(HostPath(dosPath), true, stamp);
}

void RemoveLeftHostTemporaries(const std::string& hostPath) {
  if (hostPath.empty()) return;
  TemporaryName name = TemporaryNameOf(hostPath);
  DIR* d = opendir(name.directory.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    // Temporaries of running writers, this process included, fail the test and stay.
    if (LeftByEndedWriter(e->d_name, name.stem))
      unlinkat(dirfd(d), e->d_name, 0);  // a file already gone is no loss
  }
  closedir(d);
}

void RemoveLeftTemporaries(const std::string& dosPath) {
  RemoveLeftHostTemporaries(HostPath(dosPath));
}

// Returns 0 on success, errno when the file cannot be opened and -1 when reading fails;
// ReadFileContents tells the last two apart by their sign. After a failed read, `bytes` holds what
// had arrived before.
int ReadHostFile(const std::string& hostPath, std::string& bytes) {
  bytes.clear();
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // Room for the whole file at once, so that a large one is not copied as it grows.
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    bytes.reserve(static_cast<size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return -1;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return 0;
}

// Uses the return codes of ReadHostFile, but empties `bytes` on failure. At the end of the file
// the result is shorter than asked: offset 10 and length 8 in a file of 15 bytes give 5 bytes.
int ReadHostFilePart(const std::string& hostPath, int64_t offset, size_t length,
                     std::string& bytes) {
  bytes.assign(length, '\0');
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    bytes.clear();
    return errno;
  }
  size_t got = 0;
  while (got < length) {
    ssize_t n = ::pread(fd, bytes.data() + got, length - got,
                        static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      bytes.clear();
      return -1;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return 0;
}

bool ReadFileContents(const std::string& dosPath, std::string& bytes) {
  bytes.clear();
  std::string host = HostPath(dosPath);
  if (OnUnknownDrive(host)) return false;
  int error = ReadHostFile(host, bytes);
  if (error > 0) SetErrnoResult(host, error);
  if (error < 0) SetIOResult(io::ReadError);
  return error == 0;
}

// `take` gets the bytes held and returns how many it has used; the rest moves to the front and is
// offered again with more behind it. It must not return more than it was given; npos stops the
// reading, which still counts as success. `window` must be above zero, since doubling zero makes
// no room.
bool ReadFileInWindows(const std::string& dosPath, size_t window, const WindowTaker& take) {
  std::string host = HostPath(dosPath);
  if (OnUnknownDrive(host)) return false;
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetErrnoResult(host, errno);
    return false;
  }
  std::vector<char> bytes(window);
  size_t held = 0;
  bool atEnd = false;
  while (!atEnd) {
    // Full here means that `take` used nothing of a whole window, so more room is made, for
    // example 4096 to 8192 bytes.
    if (held == bytes.size()) bytes.resize(bytes.size() * 2);
    ssize_t n = ::read(fd, bytes.data() + held, bytes.size() - held);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      SetIOResult(io::ReadError);
      return false;
    }
    atEnd = n == 0;
    held += static_cast<size_t>(n);
    // Short reads are gathered until the window is full, so `take` sees a partly filled window
    // only at the end, possibly an empty one.
    if (held < bytes.size() && !atEnd) continue;
    size_t taken = take(std::string_view(bytes.data(), held), atEnd);
    if (taken == std::string_view::npos) break;
    std::memmove(bytes.data(), bytes.data() + taken, held - taken);
    held -= taken;
  }
  ::close(fd);
  return true;
}

bool CanReplaceFile(const std::string& dosPath) {
  std::string host = HostPath(dosPath);
  // An unknown drive passes without a result; the replacement itself then reports "path not
  // found".
  return host.empty() || ResolveReplacementTarget(host);
}

bool ReplaceFileContents(const std::string& dosPath, const std::string& bytes) {
  return ReplaceFileInPieces(dosPath, [&](const PieceWriter& write) { return write(bytes); });
}

// `produce` is handed a writer and may call it repeatedly; when it returns false, the temporary is
// removed and the target stays as it was.
bool ReplaceFileInPieces(const std::string& dosPath,
                         const std::function<bool(const PieceWriter& write)>& produce) {
  std::string host = HostPath(dosPath);
  if (host.empty()) {
    SetIOResult(io::PathNotFound);
    return false;
  }
  if (!ResolveReplacementTarget(host)) return false;
  std::string temp;
  int fd = CreateTemporaryBeside(host, temp);
  if (fd < 0) {
    SetErrnoResult(host, errno, true);
    return false;
  }
  int error = 0;
  bool written = produce([&](std::string_view piece) {
    if (WriteAll(fd, piece.data(), piece.size())) return true;
    // Saved at once, because `produce` may make other calls that change errno before it returns.
    error = errno;
    return false;
  });
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  bool ok = written && fsync(fd) == 0;
  // Taken before close, which may itself change errno.
  if (error == 0) error = errno;
  ::close(fd);
  if (!ok || rename(temp.c_str(), host.c_str()) != 0) {
    if (ok) error = errno;
    unlink(temp.c_str());
    SetIOResult(ErrnoToResult(error, true));
    return false;
  }
  return true;
}

// ---- text files ----

TextFile::~TextFile() {
  // Buffered text is not written here, and an unfinished replacement is thrown away with its
  // target untouched. Only CloseText completes a file.
  if (handle >= 0) {
    ::close(handle);
    if (!replaceTarget.empty()) unlink(hostPath.c_str());
  }
}

bool OpenTextRead(TextFile& f, const std::string& dosPath, size_t bufferSize) {
  return OpenText(f, dosPath, bufferSize, O_RDONLY, FileMode::Reading, false);
}

bool CreateText(TextFile& f, const std::string& dosPath, size_t bufferSize) {
  // Empties an existing file at once; CreateTextReplacing leaves the old contents in place until
  // CloseText.
  return OpenText(f, dosPath, bufferSize, O_WRONLY | O_CREAT | O_TRUNC, FileMode::Writing, false);
}

bool CreateTextReplacing(TextFile& f, const std::string& dosPath, size_t bufferSize) {
  return OpenText(f, dosPath, bufferSize, 0, FileMode::Writing, true);
}

bool OpenTextAppend(TextFile& f, const std::string& dosPath, size_t bufferSize) {
  // Without O_CREAT the file must already exist.
  if (!OpenText(f, dosPath, bufferSize, O_WRONLY | O_APPEND, FileMode::Writing, false))
    return false;
  lseek(f.handle, 0, SEEK_END);  // so that the position is the end from the start
  return true;
}

bool CloseText(TextFile& f) {
  if (f.mode == FileMode::Closed || f.handle < 0) {
    SetIOResult(io::FileNotOpen);
    return false;
  }
  bool ok = true;
  if (f.mode == FileMode::Writing) ok = FlushTextBuffer(f);
  if (!f.replaceTarget.empty()) {
    // The order is flush, sync, close, rename. writeFailed remembers an earlier failed flush, so a
    // file with a block missing in the middle does not replace the good one.
    ok = ok && !f.writeFailed && fsync(f.handle) == 0;
    ::close(f.handle);
    if (!ok || rename(f.hostPath.c_str(), f.replaceTarget.c_str()) != 0) {
      unlink(f.hostPath.c_str());
      SetIOResult(io::WriteError);
      ok = false;
    }
  } else {
    ok = ok && !f.writeFailed;
    // Some file systems report a failed write only at close, so its result counts for files that
    // were written.
    if (::close(f.handle) != 0 && f.mode == FileMode::Writing) ok = false;
    if (!ok) SetIOResult(io::WriteError);
  }
  // The file counts as closed even after a failure, so a second CloseText reports FileNotOpen
  // instead of closing a foreign descriptor.
  f.handle = -1;
  f.mode = FileMode::Closed;
  f.bufferPos = f.bufferEnd = 0;
  f.replaceTarget.clear();
  return ok;
}

// Drops the buffered text and sets no result. A replacement leaves its target as it was, while a
// file opened directly keeps what had already been flushed.
void AbandonText(TextFile& f) {
  if (f.handle < 0) return;
  ::close(f.handle);
  if (!f.replaceTarget.empty()) unlink(f.hostPath.c_str());
  f.handle = -1;
  f.mode = FileMode::Closed;
  f.bufferPos = f.bufferEnd = 0;
  f.replaceTarget.clear();
}

namespace {

// Reads the current line up to maxLength characters; then the rest of the line is skipped
// with its line end (`skipRest`), or left for the next read.
std::string ReadLineUpTo(TextFile& f, size_t maxLength, bool skipRest, size_t& taken) {
  // `taken` counts every byte consumed, line end included. For "abcdef" with CR LF and a limit of
  // 4, skipping gives "abcd" with 8 taken; otherwise "abcd" with 4 taken, and the next read gives
  // "ef" with 4.
  taken = 0;
  std::string line;
  if (f.mode != FileMode::Reading) {
    SetIOResult(io::FileNotOpen);
    return line;
  }
  for (;;) {
    int c = Peek(f);
    if (c < 0) break;
    // The character is left in the buffer, so AtEndOfFile goes on answering true.
    if (c == 26 && f.ctrlZEndsFile) break;
    bool lineEnd = c == '\r' || c == '\n';
    // A line end is exempt from the limit: a line of exactly maxLength characters takes its CR LF
    // along, and no empty part follows it.
    if (!lineEnd && line.size() == maxLength && !skipRest) break;
    ++f.bufferPos;
    ++taken;
    if (c == '\r') {
      // Peek refills the buffer when needed, so a CR at its very end still pairs with the LF of
      // the next block. A lone CR ends a line as well.
      if (Peek(f) == '\n') {
        ++f.bufferPos;
        ++taken;
      }
      break;
    }
    if (c == '\n') break;
    if (line.size() < maxLength) line += static_cast<char>(c);
  }
  return line;
}

}  // namespace

std::string ReadLine(TextFile& f, size_t maxLength) {
  size_t taken = 0;
  return ReadLineUpTo(f, maxLength, true, taken);
}

std::string ReadLinePart(TextFile& f, size_t maxLength) {
  size_t taken = 0;
  return ReadLineUpTo(f, maxLength, false, taken);
}

std::string ReadLinePart(TextFile& f, size_t maxLength, size_t& taken) {
  return ReadLineUpTo(f, maxLength, false, taken);
}

bool AtEndOfFile(TextFile& f) {
  // May read from the file to find out. A read error or a file not open for reading also gives
  // true, so loops over lines end.
  int c = Peek(f);
  return c < 0 || (c == 26 && f.ctrlZEndsFile);
}

int PeekChar(TextFile& f) { return Peek(f); }

void WriteText(TextFile& f, std::string_view text) {
  if (f.mode != FileMode::Writing) {
    SetIOResult(io::FileNotOpen);
    return;
  }
  while (!text.empty()) {
    // There is always room here, because a buffer that fills up is flushed at once and its
    // position returns to 0.
    size_t room = f.buffer.size() - f.bufferPos;
    size_t n = std::min(room, text.size());
    std::memcpy(f.buffer.data() + f.bufferPos, text.data(), n);
    f.bufferPos += n;
    text.remove_prefix(n);
    // After a failed flush the rest of the text is dropped; writeFailed makes CloseText report it.
    if (f.bufferPos == f.buffer.size() && !FlushTextBuffer(f)) return;
  }
}

void WriteLine(TextFile& f, std::string_view text) {
  WriteText(f, text);
  WriteText(f, "\r\n");
}

// `whence` must be 0, 1 or 2, for start, current position and end. Only the descriptor moves: the
// buffer and its positions stay, so callers must allow for text read ahead or not yet flushed.
int64_t SeekHandle(TextFile& f, int64_t offset, int whence) {
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t r = lseek(f.handle, offset, kWhence[whence]);
  if (r < 0) {
    SetIOResult(f.handle < 0 ? io::FileNotOpen : ErrnoToResult(errno));
    return -1;
  }
  return r;
}

bool FlushTextBuffer(TextFile& f) {
  if (f.mode != FileMode::Writing || f.bufferPos == 0) return true;
  bool ok = WriteAll(f.handle, f.buffer.data(), f.bufferPos);
  // Cleared even after a failure, so the same text is not written a second time.
  f.bufferPos = 0;
  if (!ok) {
    f.writeFailed = true;
    SetIOResult(ErrnoToResult(errno, true));
  }
  return ok;
}

}  // namespace platform
