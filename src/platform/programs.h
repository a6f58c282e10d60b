// platform/programs.h — starting another program and reading how it ended.
//
// The program gets no arguments and no shell: its path is executed directly, with a
// given current directory, sharing the terminal. The terminal backend gives the terminal
// back to the shell's normal state while it runs and shows the PC screen again
// afterwards, unchanged; the headless backend runs it without a terminal of its own.
#pragma once

#include <string>

namespace platform {

struct ProgramOutcome {
  bool started = false;  // false: the program could not be started at all
  int exitCode = -1;     // when it ended by itself
  int signal = 0;        // the signal that ended it, 0 when it ended by itself
  bool Succeeded() const { return started && signal == 0 && exitCode == 0; }
};

class ProgramDevice {
 public:
  virtual ~ProgramDevice() = default;
  // Both paths are host paths (HostPath).
  virtual ProgramOutcome Run(const std::string& program, const std::string& directory) = 0;
};

// Runs the program `dosProgram` in the directory `dosDirectory` (DOS paths) and waits
// for it to end.
ProgramOutcome RunProgram(const std::string& dosProgram, const std::string& dosDirectory);

// The execution itself, for the backends: fork, change to `directory`, execute
// `program` with its name as the only argument, wait. A program that cannot be executed
// (missing, not executable) is reported as not started, not as an exit code. The
// program gets SIGTERM when the caller is asked to end (TerminationRequested) while it
// waits, and when the caller's process ends in any way, also by SIGKILL.
ProgramOutcome ExecuteProgram(const std::string& program, const std::string& directory);

}  // namespace platform
