/*
 * Turns what the terminal sends into queued keys and the state of a mouse button. Collect does the
 * reading: it waits on the terminal and the wake-up descriptor, feeds bytes to the decoder, lets
 * it advance with the clock and has TakeEvents sort the results into keys_ and button_. Polling
 * calls run it without a wait, waiting calls repeat it until they have what they need or
 * termination is requested.
 */
#include "platform/terminal/input.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/termination.h"
#include "platform/terminal/clock.h"
#include "platform/terminal/wakeup.h"

namespace platform::terminal {

TerminalInput::TerminalInput(int fd, TerminalFamily family, int escapeDelayMs, bool mouse,
                             std::function<void()> onResize)
    : fd_(fd), decoder_(family, escapeDelayMs), mouse_(mouse), onResize_(std::move(onResize)) {}

void TerminalInput::Collect(int timeoutMs) {
  int64_t deadline = decoder_.Deadline();
  if (deadline >= 0) {
    int untilEscape = static_cast<int>(std::max<int64_t>(0, deadline - MonotonicMs()));
    // A negative timeout means no limit, so std::min would wrongly prefer it: -1 with 30 ms left
    // for the escape must give 30.
    timeoutMs = timeoutMs < 0 ? untilEscape : std::min(timeoutMs, untilEscape);
  }
  pollfd fds[2] = {{fd_, POLLIN, 0}, {WakeupFd(), POLLIN, 0}};
  // Without a wake-up descriptor just the terminal is polled, and fds[1].revents keeps its initial
  // 0 for the test below.
  int ready = poll(fds, WakeupFd() >= 0 ? 2 : 1, timeoutMs);
  if (ready < 0 && errno != EINTR) ready = 0;
  if (ready > 0 && (fds[0].revents & POLLIN)) {
    char buffer[4096];
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)), MonotonicMs());
    // A read of 0 bytes is end of input, which poll would go on reporting as ready at once.
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) RequestTermination(SIGHUP);
  } else if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
    RequestTermination(SIGHUP);  // the terminal is gone: end as if it had hung up
  }
  if (ready > 0 && (fds[1].revents & POLLIN) && TakeResize() && onResize_) onResize_();
  // Runs after a timeout too, so that a pending escape is resolved and its event is taken in the
  // same pass.
  decoder_.Advance(MonotonicMs());
  TakeEvents();
}

void TerminalInput::TakeEvents() {
  while (decoder_.HasEvent()) {
    TerminalEvent e = decoder_.NextEvent();
    switch (e.kind) {
      case TerminalEvent::Kind::Key:
        keys_.push_back({e.key, e.pasted, e.follows});
        break;
      case TerminalEvent::Kind::Press:
        button_.Press(e.column, e.row);
        break;
      case TerminalEvent::Kind::Release:
        button_.Release();
        break;
    }
  }
}

bool TerminalInput::KeyAvailable() {
  Collect(0);
  return !keys_.empty();
}

KeyEvent TerminalInput::ReadKey() {
  while (keys_.empty()) {
    if (TerminationRequested()) return kEscKey;  // the loop unwinds
    Collect(-1);
  }
  KeyEvent k = keys_.front().key;
  k.pasted = keys_.front().pasted;
  keys_.pop_front();
  return k;
}

void TerminalInput::FlushKeys() {
  Collect(0);
  // A key that follows goes with the key before it: kept when that one was read already.
  bool dropped = false;
  // `dropped` carries the decision from a key to its followers. It starts as false, so followers
  // at the front, whose first key was already read, stay.
  std::erase_if(keys_, [&dropped](const QueuedKey& k) {
    if (!k.follows) dropped = !k.pasted;
    return dropped;
  });
}

MouseState TerminalInput::Mouse() {
  Collect(0);
  return button_.Poll();
}

void TerminalInput::WaitForInput(int timeoutMs) {
  // A fixed end time keeps wake-ups from extending the wait: of 100 ms, an interruption after 40
  // leaves 60.
  int64_t deadline = timeoutMs >= 0 ? MonotonicMs() + timeoutMs : -1;
  for (;;) {
    if (!keys_.empty() || button_.Changed() || TerminationRequested()) return;
    int remaining = -1;
    if (deadline >= 0) {
      remaining = static_cast<int>(deadline - MonotonicMs());
      if (remaining <= 0) return;
    }
    Collect(remaining);
  }
}

void TerminalInput::Pause(int ms) {
  int64_t deadline = MonotonicMs() + ms;
  // Input ends a Collect early, so the loop waits again for the remaining time.
  for (int64_t now = MonotonicMs(); now < deadline && !TerminationRequested();
       now = MonotonicMs())
    Collect(static_cast<int>(deadline - now));
}

}  // namespace platform::terminal
