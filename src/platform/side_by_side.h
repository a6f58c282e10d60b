// platform/side_by_side.h — work done side by side in child processes, for work whose
// parts use the program's global state and so cannot share one process: each part runs
// in a copy of the process of its own and leaves its result in files; the parent takes
// the results in the order of the parts.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Runs `work(i)` for every i < count, each in a child process of its own, at most
// `parallel` at a time, and calls `taken(i, succeeded)` in the parent in the order of i
// as soon as part i has ended (`succeeded`: work returned true and the child ended by
// itself). The child ends when work returns; it writes nothing the parent has buffered.
// When `taken` returns false, or the parent is asked to end (TerminationRequested), the
// parts still running get SIGTERM and are waited for. True when every part was taken and
// `taken` returned true each time; false also when no child process can be started.
bool RunSideBySide(size_t count, size_t parallel, const std::function<bool(size_t)>& work,
                   const std::function<bool(size_t, bool)>& taken);

}  // namespace platform
