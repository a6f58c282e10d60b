#include "platform/terminal/palette.h"

namespace platform::terminal {
namespace {

// ANSI colour of each PC colour 0-7.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kAnsiLightGrey = 7;

}  // namespace

TerminalColours ColoursOf(uint8_t attr, bool sixteenColours) {
  int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  bool bright = fg >= 8;
  TerminalColours c{kAnsiOfPc[fg & 7], kAnsiOfPc[bg], false};
  if (bright && sixteenColours) c.foreground += 8;
  if (bright && !sixteenColours) c.bold = true;
  return c;
}

int ColourPair(const TerminalColours& colours, int foregroundCount, int pairCount) {
  int pair = colours.background * foregroundCount + colours.foreground;
  if (pairCount > foregroundCount * 8) return pair + 1;
  // Swap light grey on black (number 7) with black on black (number 0).
  if (pair == kAnsiLightGrey) return 0;
  if (pair == 0) return kAnsiLightGrey;
  return pair;
}

}  // namespace platform::terminal
