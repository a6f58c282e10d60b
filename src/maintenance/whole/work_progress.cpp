#include "maintenance/whole/work_progress.h"

#include <algorithm>

#include "platform/devices.h"
#include "platform/keys.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace maintenance {

namespace {

// The figure begins at this column of the status text, after the longest status.
constexpr size_t kFigureColumn = 44;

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
  return !stop;
}

}  // namespace maintenance
