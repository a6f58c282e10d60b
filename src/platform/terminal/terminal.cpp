#include "platform/terminal/terminal.h"

namespace platform::terminal {

bool Start() { return false; }
void Stop() {}

}  // namespace platform::terminal
