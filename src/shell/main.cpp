// The workbench: started in its program directory, takes no arguments.
#include <cstdio>

#include "platform/cp437.h"
#include "platform/termination.h"
#include "platform/terminal/terminal.h"
#include "shell/program.h"

int main() {
  if (!platform::terminal::Start()) return 1;
  int code = shell::RunProgram();
  platform::terminal::Stop();
  if (!shell::FarewellMessage.empty())
    std::printf("%s\n", platform::Cp437ToUtf8(shell::FarewellMessage).c_str());
  std::fflush(stdout);
  platform::FinishTermination();  // ended by a signal: the parent sees that signal
  return code;
}
