// platform/file_staging.h — copying whole files without ever leaving a half-written target,
// private temporary files, telling whether two paths name the same file, and replacing a
// set of files as a whole.
//
// A copy is made in two steps: it is staged in a temporary file beside the target (with
// the source's mode bits and modification time), and committed by renaming it over the
// target. Until the commit the target is untouched, so several files can be staged and
// committed together at the end.
#pragma once

#include <string>

#include "platform/files.h"

namespace platform {

enum class CopyResult { Copied, SourceUnreadable, TargetNotCreatable, WriteFailed, Stopped };

// Asked between the blocks of a copy; false stops it.
using KeepCopying = bool (*)();

// Copies the file `from` into a new temporary file beside `to`; `staged` names it for
// CommitStagedFile or DiscardStagedFile. On failure or when `keepCopying` says stop,
// nothing is left behind; after a failure the I/O result is pending. A special file
// (a device, FIFO or socket) as `to` is not replaced (TargetNotCreatable).
CopyResult StageFileCopy(const std::string& from, const std::string& to, std::string& staged,
                         KeepCopying keepCopying = nullptr);

// Renames a staged copy over `to`; false, with the staged copy removed and the I/O
// result pending, when it cannot.
bool CommitStagedFile(const std::string& staged, const std::string& to);
void DiscardStagedFile(const std::string& staged);

// Both paths exist and name the same file or directory (device and inode), however they
// are spelled: another case, a trailing "\", the C:/Z: alias, a link.
bool SameFile(const std::string& a, const std::string& b);

// A new private file (mode 0600) in `dosDirectory`, named after `stem` and unique, opened
// for writing; `dosPath` names it. Only its creator uses it and erases it afterwards.
bool CreateTemporaryText(TextFile& f, const std::string& dosDirectory, const std::string& stem,
                         std::string& dosPath, size_t bufferSize = kDefaultTextBuffer);

// Replacing a set of files of one directory as a whole (the letter files and index of a
// dictionary), and the lock that lets one writer at a time do it.
//
// The new files are written under their final names into a staging directory inside the
// target directory, so on the same file system; the old files stay untouched meanwhile.
// The switch writes a journal (kSwitchJournal) naming the staging directory, renames the
// staged files over the old ones and removes the journal. A process stopped in the
// middle of the switch leaves its journal, and the next one to take the directory's lock
// completes the switch; a staging directory without a journal never began to switch and
// is thrown away with the temporaries in it. Other files of the directory, and the
// directory itself with its permissions, are never touched.
//
// Every writer of the directory holds its DirectoryLock (an advisory lock on the file
// kDirectoryLock in it, which is there only while it is held) while it works; taking the
// lock is what tidies up after a stopped writer, so a process that only reads takes it
// once at its start.

inline constexpr char kDirectoryLock[] = ".wb.sperre";
inline constexpr char kSwitchJournal[] = ".wb.umzug";
inline constexpr char kStagingPrefix[] = ".wb.neu.";

class DirectoryLock {
 public:
  DirectoryLock() = default;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock() { Release(); }

  // Takes the lock of `dosDirectory` without waiting and then completes or throws away
  // what a stopped writer left there. False only when another process holds the lock; a
  // directory in which no lock file can be made (read-only, missing) is taken as it is,
  // since nothing can be written there either.
  bool Take(const std::string& dosDirectory);
  void Release();

 private:
  int fd_ = -1;
  std::string path_;
};

// At a program's start: what a stopped writer left in `dosDirectory` is completed or
// thrown away, unless a writer is at work there now.
void TidyDirectory(const std::string& dosDirectory);

// A set of new files for one directory, whose DirectoryLock the caller holds.
class StagedSet {
 public:
  StagedSet() = default;
  StagedSet(const StagedSet&) = delete;
  StagedSet& operator=(const StagedSet&) = delete;
  ~StagedSet() { Discard(); }

  // Creates the staging directory inside `dosDirectory`; false with the I/O result
  // pending when it cannot.
  bool Begin(const std::string& dosDirectory);
  // The staging directory (DOS path ending in "\"): the new files are written there
  // under their final names, temporaries under names beginning with ".".
  const std::string& Directory() const { return dosStaging_; }
  // Puts every staged file in place of the file of its name in the target directory,
  // with that file's permissions. False, with the I/O result pending, when the switch
  // could not begin (the target is then as it was) or could not end (the journal is
  // kept, and the next taker of the lock completes it).
  bool Commit();
  // Throws the staging directory away; the target stays as it was.
  void Discard();

 private:
  std::string hostTarget_, hostStaging_, dosStaging_;
};

}  // namespace platform
