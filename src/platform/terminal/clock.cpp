/*
 * Reads the system clocks as whole milliseconds and local day numbers, and plays a tone as a bell
 * followed by an input pause.
 */
#include "platform/terminal/clock.h"

#include <curses.h>
#include <time.h>

namespace platform::terminal {

namespace {

int64_t MillisecondsOf(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

int64_t MonotonicMs() { return MillisecondsOf(CLOCK_MONOTONIC); }
int64_t CoarseMonotonicMs() { return MillisecondsOf(CLOCK_MONOTONIC_COARSE); }

// At 23:30 UTC with an offset of 3600 seconds the sum is past midnight, so the next day is
// returned.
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
