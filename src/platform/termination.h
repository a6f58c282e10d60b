// platform/termination.h — a signal that ends the process (SIGTERM, SIGHUP, SIGINT) as an
// event of the program.
//
// The signal only sets a flag; the program ends at its next safe point the way the user
// would leave: while the flag is set every wait and every poll of the keyboard delivers
// Esc at once (pauses and tones are skipped), so each event loop unwinds, and code that
// would throw work away on that Esc checks TerminationRequested() and keeps the work
// instead. A second SIGTERM or SIGINT ends the process at once. A hang-up never does: the
// terminal going away is one request however often it is reported (its end of input, the
// SIGHUP the kernel sends, the SIGHUP a shell passes on to its jobs), and it must not cut
// off the work that is being kept for it.
#pragma once

namespace platform {

bool TerminationRequested();

// Called by the signal handler (async-signal-safe) and by tests. `signal` is the number
// of the signal that asked, 0 for a request without one.
void RequestTermination(int signal = 0);

// Part of the state reset.
void ClearTerminationRequest();

// Installs the handlers for SIGTERM, SIGHUP and SIGINT. A SIGTERM or SIGINT after a
// request runs `hardEnd` (async-signal-safe, may be null) and ends the process by the
// signal's default action.
void CatchTerminationSignals(void (*hardEnd)() = nullptr);

// A descriptor that gets a byte written when a termination is requested, so that a wait
// in poll() wakes up; -1 for none.
void SetTerminationWakeup(int fd);

// After the program has ended in order: a termination by a signal ends the process by
// that signal's default action (the parent sees the signal); otherwise it returns.
void FinishTermination();

}  // namespace platform
