/*
 * Turns signals into bytes in a pipe, whose read end a wait can poll. The resize handler writes
 * 'w'; termination code gets the same write end and adds 't'. TakeResize drains both kinds but
 * reports only 'w'.
 */
#include "platform/terminal/wakeup.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/termination.h"

namespace platform::terminal {
namespace {

int pipeFds[2] = {-1, -1};
struct sigaction previousWinch {};

void OnResize(int) {
  // The interrupted code may be about to read errno, which write can change.
  int saved = errno;
  char byte = 'w';
  (void)!write(pipeFds[1], &byte, 1);  // a full pipe already holds a wake-up
  errno = saved;
}

}  // namespace

bool StartWakeups() {
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  struct sigaction action {};
  action.sa_handler = OnResize;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, &previousWinch);
  SetTerminationWakeup(pipeFds[1]);
  return true;
}

void StopWakeups() {
  if (pipeFds[0] < 0) return;
  // Both writers are detached before the descriptors close, so a late signal cannot write to a
  // closed or reused one.
  sigaction(SIGWINCH, &previousWinch, nullptr);
  SetTerminationWakeup(-1);
  close(pipeFds[0]);
  close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

int WakeupFd() { return pipeFds[0]; }

bool TakeResize() {
  bool resized = false;
  char buffer[64];
  ssize_t n;
  // The non-blocking read returns -1 once the pipe is empty, which ends the loop.
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    for (ssize_t i = 0; i < n; ++i) resized = resized || buffer[i] == 'w';
  }
  return resized;  // a termination's byte only wakes the wait
}

}  // namespace platform::terminal
