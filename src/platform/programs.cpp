#include "platform/programs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/devices.h"
#include "platform/files.h"
#include "platform/termination.h"

namespace platform {

ProgramOutcome RunProgram(const std::string& dosProgram, const std::string& dosDirectory) {
  std::string program = HostPath(dosProgram), directory = HostPath(dosDirectory);
  if (program.empty() || directory.empty()) return {};
  Present();  // the screen as it was before the program takes the terminal
  return InstalledDevices().programs->Run(program, directory);
}

ProgramOutcome ExecuteProgram(const std::string& program, const std::string& directory) {
  ProgramOutcome outcome;
  // The child reports a failed exec through this pipe; a successful exec closes it.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return outcome;
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    close(report[0]);
    close(report[1]);
    return outcome;
  }
  if (pid == 0) {
    close(report[0]);
    // The program ends with its starter, also with one that is killed; a starter gone
    // before this is set is seen in the parent's pid.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    int error = 0;
    if (chdir(directory.c_str()) != 0) {
      error = errno;
    } else {
      std::string name = program.substr(program.find_last_of('/') + 1);
      char* const argv[] = {name.data(), nullptr};
      execv(program.c_str(), argv);
      error = errno;
    }
    (void)!write(report[1], &error, sizeof error);
    _exit(127);
  }
  close(report[1]);
  int error = 0;
  ssize_t n;
  do n = read(report[0], &error, sizeof error);
  while (n < 0 && errno == EINTR);
  close(report[0]);
  int status = 0;
  pid_t waited;
  bool passedOn = false;
  for (;;) {
    waited = waitpid(pid, &status, 0);
    if (waited >= 0 || errno != EINTR) break;
    // A starter asked to end ends the program first and waits for it.
    if (TerminationRequested() && !passedOn) {
      kill(pid, SIGTERM);
      passedOn = true;
    }
  }
  if (waited != pid || n > 0) return outcome;  // never ran
  outcome.started = true;
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

}  // namespace platform
