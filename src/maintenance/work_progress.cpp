/*
 * Counts finished letter files, redraws the status line for each and turns an Esc into a stop.
 * Step reads an event only once a key is reported, so the work is not held up waiting for one.
 */
#include "maintenance/work_progress.h"

#include <algorithm>

#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace maintenance {

using platform::literals::operator""_cp;

namespace {

// The figure begins at this column of the status text, after the longest status.
constexpr size_t kFigureColumn = 44;
constexpr int kStoppedPause = 1500;

}  // namespace

void WorkProgress::Show(const std::string& status) {
  status_ = status;
  std::string text = status;
  text.resize(std::max(text.size() + 1, kFigureColumn), ' ');
  text += "Datei " + std::to_string(done_) + " von " + std::to_string(total_) + "   ESC: Abbruch";
  ui::ShowStatus(text);
  platform::Present();
}

bool WorkProgress::Step() {
  ++done_;
  Show(status_);
  if (!ui::KeyAvailable()) return true;
  ui::WaitEvent();
  bool stop = ui::EventCode == platform::key::Esc;
  ui::FlushEvents();
  if (!stop) return true;
  ui::ShowStatus("Abgebrochen, das Zielwörterbuch bleibt, wie es war."_cp);
  // The message gets time to be read; keys pressed meanwhile are flushed so that they do not reach
  // whatever follows.
  platform::Delay(kStoppedPause);
  ui::FlushEvents();
  return false;
}

}  // namespace maintenance
