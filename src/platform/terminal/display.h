// platform/terminal/display.h — the PC screen on a curses terminal.
//
// Shows the cell array at the top left of the terminal, sending only the cells that
// changed since the last frame. A terminal smaller than 80×25 shows a notice instead
// until it is made large enough. Create it after curses has been started.
#pragma once

#ifndef VAROMIK_INTERNAL_TERMINAL
#error "platform/terminal/display.h is internal to the terminal backend; other parts of the program use its public headers"
#endif

#include <array>

#include "platform/devices.h"

namespace platform::terminal {

class TerminalDisplay : public DisplayDevice {
 public:
  explicit TerminalDisplay(int outputFd);

  void Show(const ScreenState& screen) override;

  // The terminal changed its size: everything is drawn again.
  void Resized();

  // Curses has ended: frames are no longer shown.
  void Close() { open_ = false; }

  // Curses mode was left for a while (another program ran): the terminal's contents and
  // cursor are unknown, so everything is drawn again.
  void Reopened() {
    cursorShown_ = -1;
    Resized();
  }

 private:
  void SetUpColours();
  void Draw(const ScreenState& screen);
  void DrawCell(int column, int row, Cell cell);
  void ShowNotice();

  int outputFd_;
  bool open_ = true;
  bool unicode_;  // the locale is UTF-8: glyphs as Unicode, else ASCII stand-ins
  bool colour_ = false;
  bool sixteenColours_ = false;
  ScreenState last_{};  // the frame last given, to draw again after a resize
  bool haveFrame_ = false;
  std::array<Cell, kScreenColumns * kScreenRows> shown_{};
  bool shownValid_ = false;  // shown_ is what the terminal shows
  int cursorShown_ = -1;     // the visibility last set with curs_set; -1 unknown
};

}  // namespace platform::terminal
