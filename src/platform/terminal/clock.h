// platform/terminal/clock.h — real time: the monotonic clock, pauses and the bell.
#pragma once

#ifndef VAROMIK_INTERNAL_TERMINAL
#error "platform/terminal/clock.h is internal to the terminal backend; other parts of the program use its public headers"
#endif

#include <cstdint>

#include "platform/devices.h"
#include "platform/terminal/input.h"

namespace platform::terminal {

// Milliseconds of CLOCK_MONOTONIC.
int64_t MonotonicMs();
// The same clock as the kernel last ticked it: a few milliseconds behind, and read in a
// fraction of the time, for the checks long work makes between two steps.
int64_t CoarseMonotonicMs();
// The day of the local time zone, counted from 1 January 1970.
int64_t LocalDay();

// Pauses keep reading the terminal, so keys typed during one can be flushed after it.
class TerminalClock : public ClockDevice {
 public:
  explicit TerminalClock(TerminalInput& input) : input_(input) {}
  void Delay(int ms) override { input_.Pause(ms); }
  int64_t Milliseconds() override { return MonotonicMs(); }
  int64_t Today() override { return LocalDay(); }
  // Asked after every word of a translation: a tick late is still well within a frame.
  bool Elapsed(int64_t since, int ms) override { return CoarseMonotonicMs() - since >= ms; }

 private:
  TerminalInput& input_;
};

// A tone is the terminal bell; the pitch is lost, the duration kept.
class TerminalSpeaker : public SpeakerDevice {
 public:
  explicit TerminalSpeaker(TerminalInput& input) : input_(input) {}
  void Tone(int hz, int ms) override;

 private:
  TerminalInput& input_;
};

}  // namespace platform::terminal
