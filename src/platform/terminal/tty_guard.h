// platform/terminal/tty_guard.h — the terminal as the process found it, and getting it
// back on every way out.
//
// SaveTerminal() keeps the terminal's settings and signal handlers before curses changes
// them; Guard() then installs handlers for SIGQUIT and the crash signals (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT). Such a signal restores the terminal and is raised again with
// its default action, so the process still ends the way the signal says. SIGINT, SIGTERM
// and SIGHUP become a termination request (platform/termination.h); a SIGINT or SIGTERM
// after it restores the terminal and ends the process at once.
#pragma once

#ifndef VAROMIK_INTERNAL_TERMINAL
#error "platform/terminal/tty_guard.h is internal to the terminal backend; other parts of the program use its public headers"
#endif

namespace platform::terminal {

void SaveTerminal(int inputFd, int outputFd);

// After curses has started, so that these handlers replace the ones curses installs.
void Guard();

// Gives the terminal back: mouse reports off, attributes reset, the alternate screen left,
// the cursor shown, the saved settings in force. Async-signal-safe; does nothing unless
// guarded, and nothing a second time.
void RestoreTerminal();

// The end of guarding, after the display has given the screen back: the saved settings
// in force again and the signal handlers as they were before curses.
void Unguard();

// The mouse reports a terminal sends once asked (xterm's SGR mode), as bytes to write.
extern const char kMouseOn[];
extern const char kMouseOff[];
// Bracketed paste: the terminal marks pasted text (platform/terminal/key_decoder.h).
extern const char kPasteOn[];
extern const char kPasteOff[];

}  // namespace platform::terminal
