#include "platform/terminal/tty_guard.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <iterator>

#include "platform/termination.h"

namespace platform::terminal {

const char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
const char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";
const char kPasteOn[] = "\x1b[?2004h";
const char kPasteOff[] = "\x1b[?2004l";

namespace {

constexpr char kReset[] =
    "\x1b[?1006l\x1b[?1000l"  // mouse reports off
    "\x1b[?2004l"             // bracketed paste off
    "\x1b[0m"                 // attributes
    "\x1b[?1049l"             // the normal screen
    "\x1b[?25h";              // the cursor

// SIGINT, SIGTERM and SIGHUP end the program at its next safe point (termination.h);
// these end it at once.
constexpr int kEndingSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile sig_atomic_t guarded = 0;
int inFd = 0;
int outFd = 1;
termios saved{};
struct sigaction previous[std::size(kEndingSignals)];  // as they were before curses

void OnEndingSignal(int signo) {
  RestoreTerminal();
  // The handler was reset on entry; the signal stays blocked until the handler returns
  // and then ends the process by its default action.
  raise(signo);
}

}  // namespace

void SaveTerminal(int inputFd, int outputFd) {
  inFd = inputFd;
  outFd = outputFd;
  tcgetattr(inFd, &saved);
  for (size_t i = 0; i < std::size(kEndingSignals); ++i)
    sigaction(kEndingSignals[i], nullptr, &previous[i]);
}

void Guard() {
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kEndingSignals); ++i)
    sigaction(kEndingSignals[i], &action, nullptr);
  CatchTerminationSignals(RestoreTerminal);
  guarded = 1;
}

void RestoreTerminal() {
  if (!guarded) return;
  guarded = 0;
  const char* p = kReset;
  size_t left = sizeof kReset - 1;
  while (left > 0) {
    ssize_t n = write(outFd, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<size_t>(n);
  }
  tcsetattr(inFd, TCSANOW, &saved);
}

void Unguard() {
  if (!guarded) return;
  guarded = 0;
  tcsetattr(inFd, TCSANOW, &saved);
  for (size_t i = 0; i < std::size(kEndingSignals); ++i)
    sigaction(kEndingSignals[i], &previous[i], nullptr);
  // A termination requested by now is finished by the program (FinishTermination);
  // the handlers stay until then so that a late signal is still taken in order.
}

}  // namespace platform::terminal
