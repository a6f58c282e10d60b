#include "platform/side_by_side.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>

#include "platform/termination.h"

namespace platform {

namespace {

// Waits for the child `pid`; false when it was not waited for because the parent was
// asked to end meanwhile.
bool WaitFor(pid_t pid, int& status) {
  for (;;) {
    if (TerminationRequested()) return false;
    // A termination signal interrupts the wait: the handler sets no SA_RESTART.
    if (waitpid(pid, &status, 0) == pid) return true;
    if (errno != EINTR) return false;
  }
}

void EndAll(const std::deque<pid_t>& running) {
  for (pid_t pid : running) kill(pid, SIGTERM);
  for (pid_t pid : running) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

}  // namespace

bool RunSideBySide(size_t count, size_t parallel, const std::function<bool(size_t)>& work,
                   const std::function<bool(size_t, bool)>& taken) {
  if (parallel == 0) parallel = 1;
  // What the parent has buffered would be written again by every child.
  std::fflush(nullptr);
  pid_t parent = getpid();
  std::deque<pid_t> running;  // the parts from `next - running.size()` on, in order
  size_t next = 0;
  for (size_t part = 0; part < count; ++part) {
    while (next < count && running.size() < parallel && !TerminationRequested()) {
      pid_t pid = fork();
      if (pid < 0) break;
      if (pid == 0) {
        // A part ends with the parent, also with one that is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1);
        _exit(work(next) ? 0 : 1);
      }
      running.push_back(pid);
      ++next;
    }
    if (running.empty()) return false;  // no process for the part
    int status = 0;
    if (!WaitFor(running.front(), status)) {
      EndAll(running);
      return false;
    }
    running.pop_front();
    bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!taken(part, succeeded)) {
      EndAll(running);
      return false;
    }
  }
  return true;
}

}  // namespace platform
