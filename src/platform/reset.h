// platform/reset.h — one place that puts all program state back to its start values.
//
// Every subsystem that keeps global state registers a function that resets it (from the
// file that defines the state); ResetProgramState runs them all. Tests call it before
// each case so that no state leaks from one case into the next.
#pragma once

namespace platform {

// Registers `reset`; returns true so that it can initialise a file-local constant.
bool RegisterStateReset(void (*reset)());

void ResetProgramState();

}  // namespace platform
