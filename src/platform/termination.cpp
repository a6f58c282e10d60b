/*
 * Turns SIGTERM, SIGHUP and SIGINT into a flag the program polls. The handler passes the first
 * signal to RequestTermination, which records it and wakes a waiting poll. Once the program has
 * unwound, FinishTermination raises the recorded signal again.
 */
#include "platform/termination.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/reset.h"

namespace platform {
namespace {

volatile sig_atomic_t requested = 0;
volatile sig_atomic_t requestingSignal = 0;
volatile sig_atomic_t wakeupFd = -1;
void (*volatile hardEndHook)() = nullptr;

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

void OnTerminationSignal(int signo) {
  if (!requested || signo == SIGHUP) {
    RequestTermination(signo);
    return;
  }
  // Asked twice: the program did not reach a safe point in time.
  if (hardEndHook) hardEndHook();
  signal(signo, SIG_DFL);
  raise(signo);  // blocked until the handler returns, then ends the process
}

void ResetTermination() { ClearTerminationRequest(); }
[[maybe_unused]] const bool registered = RegisterStateReset(ResetTermination);

}  // namespace

bool TerminationRequested() { return requested != 0; }

void RequestTermination(int signal) {
  // write() may change errno, and the handler can interrupt code that is about to read it.
  int saved = errno;
  // The first request wins: SIGTERM followed by SIGHUP still ends as SIGTERM.
  if (!requested) requestingSignal = signal;
  requested = 1;
  if (wakeupFd >= 0) {
    char byte = 't';
    (void)!write(wakeupFd, &byte, 1);  // a full pipe already holds a wake-up
  }
  errno = saved;
}

void ClearTerminationRequest() {
  requested = 0;
  requestingSignal = 0;
}

void CatchTerminationSignals(void (*hardEnd)()) {
  hardEndHook = hardEnd;
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // While one of the three is handled the others stay blocked, so their handlers cannot nest.
  for (int s : kTerminationSignals) sigaddset(&action.sa_mask, s);
  for (int s : kTerminationSignals) sigaction(s, &action, nullptr);
}

void SetTerminationWakeup(int fd) { wakeupFd = fd; }

void FinishTermination() {
  int signo = requestingSignal;
  if (!requested || signo == 0) return;
  signal(signo, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signo);
  // Were the signal still blocked, raise() would leave it pending and return.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signo);
}

}  // namespace platform
