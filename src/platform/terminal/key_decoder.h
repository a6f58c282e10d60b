// platform/terminal/key_decoder.h — what a terminal sends, turned into PC key events and
// mouse reports.
//
// This is the only place that interprets escape sequences. The terminal's bytes go in as
// they are read (a sequence may be split over several reads); complete keys and mouse
// reports come out in order. A prefix that could still grow into a longer sequence (a
// lone ESC, ESC O, an unfinished CSI or UTF-8 character) waits until the escape delay has
// passed since its last byte; then it is taken for what it is so far (Esc, Alt+O, a
// meta-bit Alt key) or dropped. Unknown sequences are dropped whole.
//
// Bracketed paste: between ESC [ 200 ~ and ESC [ 201 ~ every character is a typed key
// marked as pasted (a line end is Enter, a tab is Tab; other control characters and ESC
// are dropped), so that pasted text arrives whole and is never flushed as type-ahead. A
// lone Esc typed during a paste that never ends ends it.
#pragma once

#ifndef VAROMIK_INTERNAL_TERMINAL
#error "platform/terminal/key_decoder.h is internal to the terminal backend; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace platform::terminal {

// Terminal families whose function-key sequences differ (the others share one table).
enum class TerminalFamily { Xterm, LinuxConsole, Rxvt };

// The family of the terminal named by a TERM value.
TerminalFamily FamilyOfTerm(std::string_view term);

// One decoded input: a key, or a press or release of the left mouse button at a 0-based
// cell.
struct TerminalEvent {
  enum class Kind { Key, Press, Release };
  Kind kind = Kind::Key;
  KeyEvent key;
  int column = 0;
  int row = 0;
  bool pasted = false;  // a key of pasted text
  // The second and third key of a wheel notch: a flush of the keys typed ahead keeps them
  // once the notch's first key has been read, so that a notch always moves three lines.
  bool follows = false;
  bool operator==(const TerminalEvent&) const = default;
};

// How long a lone Esc waits for the rest of a sequence, in milliseconds: `escdelay` (the
// ESCDELAY environment variable, as curses programs honour it) when it is a number from 0
// to kLongestEscapeDelayMs, otherwise KeyDecoder::kEscapeDelayMs.
constexpr int kLongestEscapeDelayMs = 10000;
int EscapeDelayMs(std::string_view escdelay);

class KeyDecoder {
 public:
  static constexpr int kEscapeDelayMs = 25;

  explicit KeyDecoder(TerminalFamily family = TerminalFamily::Xterm,
                      int escapeDelayMs = kEscapeDelayMs)
      : family_(family), escapeDelayMs_(escapeDelayMs) {}

  // Bytes read from the terminal at `nowMs` (any monotonic millisecond clock).
  void Feed(std::string_view bytes, int64_t nowMs);

  // Resolves a waiting prefix once the escape delay has passed.
  void Advance(int64_t nowMs);

  // When a waiting prefix will be resolved; -1 when nothing waits.
  int64_t Deadline() const;

  bool HasEvent() const { return !events_.empty(); }
  TerminalEvent NextEvent();  // precondition: HasEvent()

 private:
  void Decode(bool final);
  // The bytes at the start of `s` that a paste takes (or starts or ends), 0 for none,
  // kWaitForMore when they may still grow into more.
  size_t PasteUnit(std::string_view s, bool final);
  size_t PasteStart(std::string_view s, bool final);
  void PushPasted(uint8_t ch);
  static constexpr size_t kWaitForMore = static_cast<size_t>(-1);

  TerminalFamily family_;
  int escapeDelayMs_;
  std::string pending_;  // bytes not yet decoded
  int64_t lastByteMs_ = 0;
  std::deque<TerminalEvent> events_;
  bool pasting_ = false;
};

}  // namespace platform::terminal
