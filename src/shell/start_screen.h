// shell/start_screen.h — the title line and the start screen.
#pragma once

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
