// platform/terminal/wakeup.h — signals that must wake a wait for input: a resize of the
// terminal (SIGWINCH) and a termination request are written into a pipe that the wait
// polls along with the terminal.
#pragma once

#ifndef VAROMIK_INTERNAL_TERMINAL
#error "platform/terminal/wakeup.h is internal to the terminal backend; other parts of the program use its public headers"
#endif

namespace platform::terminal {

// Creates the pipe and installs the SIGWINCH handler; false when no pipe can be made.
bool StartWakeups();
void StopWakeups();

// The read end of the pipe, for poll(); -1 before StartWakeups.
int WakeupFd();

// Empties the pipe; true when the terminal was resized since the last call.
bool TakeResize();

}  // namespace platform::terminal
