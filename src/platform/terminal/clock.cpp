#include "platform/terminal/clock.h"

#include <curses.h>
#include <time.h>

namespace platform::terminal {

int64_t MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

int64_t LocalDay() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // The local time's offset from UTC, then whole days.
  return (static_cast<int64_t>(now) + local.tm_gmtoff) / 86400;
}

void TerminalSpeaker::Tone(int /*hz*/, int ms) {
  beep();
  input_.Pause(ms);
}

}  // namespace platform::terminal
