// shell/start_screen.h — the title line and the start screen.
#pragma once

#ifndef VAROMIK_INTERNAL_SHELL
#error "shell/start_screen.h is internal to the shell; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <string>

namespace shell {

// Row 1 (white on green, for the whole run), the blue work area and the framed start
// window with its two lines, then a pause of 3.5 s.
void ShowStartScreen();

// The 80 characters of the title line.
std::string TitleLine();

// Decodes a zero-terminated scrambled text.
std::string DecodeScrambled(const uint8_t* stored);

}  // namespace shell
