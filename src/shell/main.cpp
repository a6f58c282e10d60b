// The workbench: started in its program directory, takes no arguments.
#include <cstdio>

#include "platform/cp437.h"
#include "platform/terminal/terminal.h"
#include "shell/program.h"

int main() {
  if (!platform::terminal::Start()) return 1;
  int code = shell::RunProgram();
  platform::terminal::Stop();
  if (!shell::FarewellMessage.empty())
    std::printf("%s\n", platform::Cp437ToUtf8(shell::FarewellMessage).c_str());
  return code;
}
