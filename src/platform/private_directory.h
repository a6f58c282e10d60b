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

}  // namespace platform
