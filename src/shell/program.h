// shell/program.h — the program from start-up to shutdown.
#pragma once

#include <string>

namespace shell {

// Start-up (configuration, translation state, start screen), the menu-bar loop and
// shutdown. Returns the exit code: 1 when the configuration cannot be read, else 0.
int RunProgram();

// A message for the user's terminal after the screen is given back (the missing
// configuration); empty otherwise.
extern std::string FarewellMessage;

}  // namespace shell
