// platform/file_copy.h — copying a file whole, as an installation does.
#pragma once

#include <string>

namespace platform {

enum class CopyResult { Copied, SourceMissing, CannotCreate, ReadError, WriteError };

constexpr size_t kCopyBuffer = 32768;

// Copies `dosSource` to `dosTarget` through a buffer of kCopyBuffer bytes. The copy is
// written to a temporary file beside the target, gets the source's modification time
// and permission bits, and replaces the target only when it is complete; on any failure
// the target is left as it was. A target that is the source itself is left alone and
// counts as copied. No I/O result is left pending.
CopyResult CopyFileKeepingTime(const std::string& dosSource, const std::string& dosTarget);

// The two DOS paths name the same directory (the same device and inode).
bool SameDirectory(const std::string& dosA, const std::string& dosB);

}  // namespace platform
