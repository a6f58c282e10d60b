// platform/terminal/input.h — the keyboard and the mouse of a terminal.
//
// Bytes are read from the terminal whenever the program looks at its input (and during
// pauses), decoded by the KeyDecoder and kept: keys in the type-ahead buffer, mouse
// reports in the state of the left button. Waiting is a wait in the kernel on the
// terminal and the wake-up pipe, never a busy loop.
#pragma once

#ifndef VAROMIK_INTERNAL_TERMINAL
#error "platform/terminal/input.h is internal to the terminal backend; other parts of the program use its public headers"
#endif

#include <deque>
#include <functional>

#include "platform/devices.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/left_button.h"

namespace platform::terminal {

class TerminalInput : public InputDevice {
 public:
  // `onResize` runs (from a wait or a poll) after the terminal changed its size.
  TerminalInput(int fd, TerminalFamily family, int escapeDelayMs, bool mouse,
                std::function<void()> onResize);

  bool KeyAvailable() override;
  KeyEvent ReadKey() override;
  // Drops the keys typed ahead; pasted text stays, and so does the rest of a wheel notch
  // whose first key has been read.
  void FlushKeys() override;
  bool DetectMouse() override { return mouse_; }
  MouseState Mouse() override;
  // Returns when a key waits, when the next poll of the mouse would tell something new
  // (LeftButton::Changed), or after the timeout. A button held down is no reason to
  // return.
  void WaitForInput(int timeoutMs) override;

  // Sleeps `ms`; what is typed meanwhile lands in the type-ahead buffer.
  void Pause(int ms);

 private:
  // Waits at most `timeoutMs` (-1: without limit) for bytes or a wake-up and takes in
  // everything that has arrived. The wait is cut short when the decoder must resolve an
  // escape.
  void Collect(int timeoutMs);
  void TakeEvents();

  int fd_;
  KeyDecoder decoder_;
  bool mouse_;
  std::function<void()> onResize_;
  struct QueuedKey {
    KeyEvent key;
    bool pasted;   // pasted text survives FlushKeys
    bool follows;  // TerminalEvent::follows
  };
  std::deque<QueuedKey> keys_;
  LeftButton button_;
};

}  // namespace platform::terminal
