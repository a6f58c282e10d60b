// platform/terminal/left_button.h — the state of the left mouse button, from the
// terminal's press and release reports.
//
// The program polls the button; a terminal reports changes. A press that was released
// again before the next poll is latched, so that one poll still sees the button down and
// a quick click is never lost.
#pragma once

#ifndef VAROMIK_INTERNAL_TERMINAL
#error "platform/terminal/left_button.h is internal to the terminal backend; other parts of the program use its public headers"
#endif

#include "platform/devices.h"

namespace platform::terminal {

class LeftButton {
 public:
  void Press(int column, int row);
  void Release();

  // One poll of the button: down while held, or once after a press not yet seen.
  MouseState Poll();

  // The next poll would tell something new: a press not yet seen, or a button that is no
  // longer as the last poll showed it.
  bool Changed() const { return latched_ || down_ != polledDown_; }

 private:
  bool down_ = false;
  bool latched_ = false;     // a press no poll has seen yet
  bool polledDown_ = false;  // what the last poll said
  int column_ = 0;
  int row_ = 0;
};

}  // namespace platform::terminal
