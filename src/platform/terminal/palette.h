// platform/terminal/palette.h — cell attributes as terminal colours.
//
// An attribute is background × 16 + foreground in PC colour order (0 black, 1 blue,
// 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8-15 their bright forms);
// bit 7, blink on the PC, is ignored. Terminal colours are in ANSI order (curses colour
// numbers). A terminal with 16 colours gets the bright foregrounds as colours 8-15; one
// with 8 gets them as bold.
#pragma once

#ifndef VAROMIK_INTERNAL_TERMINAL
#error "platform/terminal/palette.h is internal to the terminal backend; other parts of the program use its public headers"
#endif

#include <cstdint>

namespace platform::terminal {

struct TerminalColours {
  int foreground;  // 0-15, or 0-7 without sixteen colours
  int background;  // 0-7
  bool bold;
  bool operator==(const TerminalColours&) const = default;
};

TerminalColours ColoursOf(uint8_t attr, bool sixteenColours);

// The colour pair that shows `colours` among `pairCount` pairs (curses' COLOR_PAIRS):
// every combination gets one of its own, numbered from 1. Pair 0 cannot be changed and
// shows the terminal's default colours; only when there are no more than
// foregroundCount × 8 pairs is it used, for light grey on black.
int ColourPair(const TerminalColours& colours, int foregroundCount, int pairCount);

}  // namespace platform::terminal
