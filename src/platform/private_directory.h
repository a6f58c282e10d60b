// platform/private_directory.h — a directory of the process's own for work files that no
// other user may read while they exist (a translation of a private text, for example).
#pragma once

#include <string>

namespace platform {

// A new directory, mode 0700, below the system's temporary directory ($TMPDIR, else
// /tmp), named `prefix` and a unique ending; its host path, empty when none can be made.
std::string MakePrivateDirectory(const std::string& prefix);

// Removes the directory at `hostPath` with everything in it; false when something stays.
bool RemoveDirectoryTree(const std::string& hostPath);

// The absolute form of a host path, a relative one taken from the current directory;
// empty for an empty path or when the current directory is gone.
std::string AbsoluteHostPath(const std::string& hostPath);

// Makes the file at `hostFile` (absolute) readable as `name` in the directory
// `hostDirectory`: through a symbolic link, or, for a stream this process holds (standard
// input, a pipe handed over), which can be read only once, as a copy of its bytes. False
// when that cannot be done; no I/O result is left.
bool PlaceInDirectory(const std::string& hostFile, const std::string& hostDirectory,
                      const std::string& name);

}  // namespace platform
