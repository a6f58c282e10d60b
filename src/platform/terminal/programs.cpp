/*
 * Calls the suspend callback, the program and the resume callback in that order, then returns the
 * outcome.
 */
#include "platform/terminal/programs.h"

namespace platform::terminal {

ProgramOutcome TerminalPrograms::Run(const std::string& program, const std::string& directory) {
  suspend_();
  ProgramOutcome outcome = ExecuteProgram(program, directory);
  resume_();
  return outcome;
}

}  // namespace platform::terminal
