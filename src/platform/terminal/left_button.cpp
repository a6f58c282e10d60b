/*
 * Latches each press until a poll has reported it, even if the release came first.
 */
#include "platform/terminal/left_button.h"

namespace platform::terminal {

void LeftButton::Press(int column, int row) {
  down_ = true;
  latched_ = true;
  column_ = column;
  row_ = row;
}

void LeftButton::Release() { down_ = false; }

MouseState LeftButton::Poll() {
  MouseState state{down_ || latched_, column_, row_};
  latched_ = false;
  // After a quick click this stays true while down_ is false, so Changed() asks for one more poll.
  polledDown_ = state.buttonDown;
  return state;
}

}  // namespace platform::terminal
