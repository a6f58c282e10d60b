// platform/files.h — DOS paths and files on a POSIX file system.
//
// The program builds, shows and stores DOS paths (C:\TEXTE\BRIEF.TXT, names in CP437).
// Drive C: is the user's home directory and Z: the root of the file system; backslashes
// become slashes and names become UTF-8 on disk. A name that does not exist as written is
// matched case-insensitively against its directory, as DOS would.
//
// Errors are not returned but left as the pending I/O result (IOResult), as the PC's
// run-time does: the caller reads it after each operation. The first error stays pending
// until it is read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// I/O result codes of the PC run-time.
namespace io {
constexpr int Ok = 0, InvalidFunction = 1, FileNotFound = 2, PathNotFound = 3,
              TooManyFiles = 4, AccessDenied = 5, InvalidDrive = 15, NotSameDevice = 17,
              NoMoreFiles = 18, ReadError = 100, WriteError = 101, FileNotOpen = 103;
}

int IOResult();         // the pending result, which is then cleared
int PeekIOResult();     // the pending result, left pending
void SetIOResult(int);  // keeps an earlier pending error

// Drives and paths.
void SetDriveRoot(char drive, const std::string& hostDirectory);  // tests move C: and Z:
std::string HostPath(const std::string& dosPath);  // resolved, UTF-8; empty for a bad drive
std::string DosPathOf(const std::string& hostPath);
std::string CurrentDirectory();  // DOS form, "C:\" for a root, no trailing "\" otherwise
bool ChangeDirectory(const std::string& dosPath);
bool MakeDirectory(const std::string& dosPath);
bool RemoveDirectory(const std::string& dosPath);
bool EraseFile(const std::string& dosPath);
bool RenameFile(const std::string& from, const std::string& to);
bool FileExists(const std::string& dosPath);  // an ordinary file; no I/O result is left
bool IsDirectory(const std::string& dosPath);
// An existing file that must not be replaced: the user may not write it, or it has no
// write permission for anyone (which the super-user is not stopped by, but which is the
// user's way to mark a file read-only). No I/O result is left.
bool IsReadOnlyFile(const std::string& dosPath);
// Something of any kind is there (a file, a directory, a FIFO, a device); no I/O result.
bool FileExistsAnyKind(const std::string& dosPath);
// A special file: neither an ordinary file nor a directory but a device, a FIFO or a
// socket. It is never opened as a text nor replaced by one. No I/O result is left.
bool IsSpecialFile(const std::string& dosPath);
// An ordinary file, or a stream this process already holds open (its standard input, a
// pipe handed over as /dev/fd/N): something reading takes to its end. False for a FIFO,
// a device or a socket that opening could wait on for ever or that never ends.
bool IsReadableToEnd(const std::string& dosPath);
std::string ExpandPath(const std::string& dosPath);  // full DOS path of a name

// Names taken from a listing. A directory gives a name as bytes that may hold what a DOS
// path reads as structure ("\", "..", "c:", "*", "?") or characters CP437 lacks; such a
// name is never parsed again but kept, with its directory, as a listed path: a path
// form that HostPath and every file function take as the host path it holds, exactly.
//
// The name as the DOS view shows it: CP437, with "?" for each character that it cannot
// show as itself (one CP437 lacks, a control character, "\", "/" or ":").
std::string ShownNameOf(const std::string& hostName);
// The name as the screen shows it, in UTF-8: every character as itself, "?" for a control
// character and for each byte that is no UTF-8.
std::string DisplayNameOf(const std::string& hostName);
// The path that reaches the entry `hostName` of the directory at `dosDirectory` (empty:
// the current directory) and no other: the DOS path of the shown name when reading that
// back gives the very entry, else a listed path.
std::string EntryPath(const std::string& dosDirectory, const std::string& hostName);
bool IsListedPath(const std::string& path);
// A path as messages and titles show it: a listed path as its entry's shown name, any
// other path as it is.
std::string ShownPath(const std::string& path);
// The same in UTF-8 for the screen: a listed path as its entry's real name
// (DisplayNameOf), any other path in its Unicode form.
std::string DisplayPath(const std::string& path);
// The path of a name the user typed in UTF-8: its DOS form when every character has its
// CP437 counterpart (so that it is read as any typed path is), else a listed path of the
// directory it names (typed in either form) and the name exactly as typed.
std::string PathOfTypedName(const std::string& utf8);
// A name the user may have meant as a mask: it has "*" or "?" and is no listed path.
bool IsMaskName(const std::string& path);

// File attributes as DOS reports them.
namespace attr {
constexpr uint8_t ReadOnly = 1, Hidden = 2, System = 4, VolumeId = 8, Directory = 16,
                  Archive = 32, AnyFile = 63;
}

struct FileTime {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const FileTime&) const = default;
};

bool GetFileTime(const std::string& dosPath, FileTime& time);
bool SetFileTime(const std::string& dosPath, const FileTime& time);
int64_t FileSize(const std::string& dosPath);  // -1 when it cannot be read

// Directory search with a DOS mask (*, ?), case-insensitive. Ordinary files always
// match; directories only with attr::Directory, dot-files (hidden) only with attr::Hidden.
// "." and ".." are listed with attr::Directory outside a root. Results come in name order.
struct SearchRecord {
  std::string name;      // CP437, as ShownNameOf shows it
  std::string hostName;  // as the directory gave it
  uint8_t attributes = 0;
  int64_t size = 0;
  FileTime time;
  // The search in progress.
  std::vector<SearchRecord> pending;
  size_t next = 0;
};

// Result codes as DOS gives them: 0 found, 2 or 18 nothing (more) found, 3 no such path.
// A listed path as the mask finds its own entry only.
int FindFirst(const std::string& dosMask, uint8_t attributes, SearchRecord& record);
int FindNext(SearchRecord& record);

// True when `name` matches the DOS mask.
bool MatchesMask(const std::string& name, const std::string& mask);

// What tells one version of a file from another: the file itself (device and inode), its
// size, and its modification and change times. Equal stamps taken at two moments mean
// that the file was neither replaced nor written in between, as far as the file system's
// clock can tell.
struct FileStamp {
  uint64_t device = 0, inode = 0;
  int64_t size = 0, modifiedNs = 0, changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the ordinary file at a host path (as HostPath gives it); false, leaving no
// I/O result, when there is no such file.
bool StampOfHostFile(const std::string& hostPath, FileStamp& stamp);
// The stamp of an ordinary file or a directory at a DOS path; false when there is none.
bool StampOfPath(const std::string& dosPath, FileStamp& stamp);

// The temporaries that replacing writes beside a file (CreateTextReplacing,
// ReplaceFileContents, a staged copy) carry a name of the program's own with the
// writer's process id. Making one first removes those that a killed writer left beside
// the same file; RemoveLeftTemporaries does that alone, for a file about to be read.
// Another program's files and the temporaries of a writer still running stay.
void RemoveLeftTemporaries(const std::string& dosPath);
void RemoveLeftHostTemporaries(const std::string& hostPath);
// A new temporary beside the file at a host path, with the mode that file has (or a new
// file would get); its descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::string& hostTarget, std::string& tempPath);

// Whole files. ReplaceFileContents writes a temporary file in the same directory, syncs
// it and renames it over the target, so that a failure never leaves a half-written file.
bool ReadFileContents(const std::string& dosPath, std::string& bytes);
// The whole of the file at a host path, for readers that run side by side: it leaves no
// I/O result or other state. 0 when it was read, the errno of a failed opening, or -1
// when reading failed.
int ReadHostFile(const std::string& hostPath, std::string& bytes);
// The same for at most `length` bytes from byte `offset` on (fewer at the end of the file).
int ReadHostFilePart(const std::string& hostPath, int64_t offset, size_t length,
                     std::string& bytes);
// The file from start to end through a window of `window` bytes, so that a large file is
// never held whole: `take` gets the bytes not taken yet (`atEnd`: the file has no more)
// and returns how many of them it took; the rest comes again at the front of the next
// window, which grows when nothing of a full one was taken. Stops, true, when `take`
// returns npos. False (I/O result pending) when the file cannot be opened or read.
using WindowTaker = std::function<size_t(std::string_view bytes, bool atEnd)>;
bool ReadFileInWindows(const std::string& dosPath, size_t window, const WindowTaker& take);
bool ReplaceFileContents(const std::string& dosPath, const std::string& bytes);
// The same for a file made in pieces: `produce` hands each piece to the writer it gets,
// which returns false when the piece could not be written; `produce` returns false when
// it did not finish (the file then stays as it was).
using PieceWriter = std::function<bool(std::string_view piece)>;
bool ReplaceFileInPieces(const std::string& dosPath,
                         const std::function<bool(const PieceWriter& write)>& produce);
// Replacing (ReplaceFileContents, CreateTextReplacing) writes the file a symbolic link
// points to and refuses a read-only file and a special file (AccessDenied). This asks
// beforehand, for a change that must reach two files or none: false, AccessDenied
// pending, when the file exists and is read-only or special.
bool CanReplaceFile(const std::string& dosPath);

// Buffered text files with the semantics of the PC run-time: lines end at CR, LF or CR
// LF; a line read into a string of at most N characters skips the rest of a longer line;
// with ctrlZEndsFile a Ctrl+Z ends the file. The buffer fields are public because the
// byte positioning of text files (store/text_position.h) works on them.
enum class FileMode { Closed, Reading, Writing };

struct TextFile {
  int handle = -1;
  FileMode mode = FileMode::Closed;
  std::vector<char> buffer;
  size_t bufferPos = 0;  // next character in the buffer
  size_t bufferEnd = 0;  // valid characters in the buffer (reading); 0 while writing
  bool ctrlZEndsFile = false;
  bool writeFailed = false;  // a write error happened; a replacing file is then discarded
  std::string hostPath;
  std::string replaceTarget;  // writing to a temporary that replaces this file at close

  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();
};

constexpr size_t kDefaultTextBuffer = 128;

bool OpenTextRead(TextFile& f, const std::string& dosPath, size_t bufferSize = kDefaultTextBuffer);
bool CreateText(TextFile& f, const std::string& dosPath, size_t bufferSize = kDefaultTextBuffer);
// As CreateText, but the file appears (replacing the old one) only when it is closed
// without a write error.
bool CreateTextReplacing(TextFile& f, const std::string& dosPath,
                         size_t bufferSize = kDefaultTextBuffer);
bool OpenTextAppend(TextFile& f, const std::string& dosPath, size_t bufferSize = kDefaultTextBuffer);
// Flushes; a replacing file is synced and renamed into place. False (with the I/O result
// pending) when any write to the file failed or the file could not be closed, and then a
// replacing file leaves the old file as it was.
bool CloseText(TextFile& f);
// Closes without keeping what was written to a replacing file (the old file stays);
// other files are just closed.
void AbandonText(TextFile& f);

// Reads one line of at most maxLength characters (the rest is skipped) and its line end.
std::string ReadLine(TextFile& f, size_t maxLength = 255);
// Reads at most maxLength characters of the current line. Its line end is taken when the
// line ends within them; otherwise the next read goes on inside the line.
std::string ReadLinePart(TextFile& f, size_t maxLength);
// As ReadLinePart; `taken` is set to the number of bytes read, the line end included, so
// that a reader can keep its position without asking the file.
std::string ReadLinePart(TextFile& f, size_t maxLength, size_t& taken);
bool AtEndOfFile(TextFile& f);
int PeekChar(TextFile& f);  // the next character, -1 at the end

void WriteText(TextFile& f, std::string_view text);
void WriteLine(TextFile& f, std::string_view text);  // text and CR LF

// Low-level access for text-file positioning: the handle's offset after a seek, -1 on
// failure (the error is left pending); writing out a write buffer.
int64_t SeekHandle(TextFile& f, int64_t offset, int whence);
bool FlushTextBuffer(TextFile& f);

// Seek origins for SeekHandle.
constexpr int kSeekSet = 0, kSeekCurrent = 1, kSeekEnd = 2;

}  // namespace platform
