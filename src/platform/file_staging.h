// platform/file_staging.h — copying whole files without ever leaving a half-written target,
// private temporary files, and telling whether two paths name the same file.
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

}  // namespace platform
