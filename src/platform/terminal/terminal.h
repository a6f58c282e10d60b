// platform/terminal/terminal.h — the terminal backend: the PC screen, keyboard and mouse
// on a real terminal through ncursesw, the speaker as the terminal bell, the printer as a
// file or a pipe.
#pragma once

namespace platform::terminal {

// Takes over the terminal and installs the devices. Returns false (with a message on
// standard error) when standard input or output is not a terminal.
bool Start();

// Gives the terminal back as it was; safe to call more than once.
void Stop();

}  // namespace platform::terminal
