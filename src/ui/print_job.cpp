/*
 * Sends text to the printer line by line and lets Esc or a printer error end the print early.
 * Start opens the job, Print takes each line until it returns false, and Finish closes the job.
 * The reason for an early end travels in failed_ and stopped_, which decide there about the form
 * feed.
 */
#include "ui/print_job.h"

#include <algorithm>

#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "state/settings.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace ui {

using platform::literals::operator""_cp;

namespace {

constexpr size_t kMostMarginBlanks = 85;

bool EscPressed() {
  return EventChar == platform::typed::Esc || EventCode == platform::key::Esc;
}

}  // namespace

const std::string PrintJob::kRunningText = "Druckvorgang läuft ...      (ESC: Abbruch)"_cp;

bool PrintJob::Start(bool keysOnly, const std::string& runningText) {
  ShowStatus("Taste drücken, wenn Drucker bereit  (ESC: Abbruch)"_cp);
  if (keysOnly)
    ReadKeyEvent();
  else
    WaitEvent();
  if (EscPressed()) return false;
  platform::PrinterClearError();  // an error of an earlier print does not stop this one
  ShowStatus(runningText);
  uint8_t setting = state::Settings.PrintMargin;
  // Settings 0 and 1 both give no margin; 4 gives four blanks and 200 is cut to 85.
  margin_.assign(setting > 1 ? std::min<size_t>(setting, kMostMarginBlanks) : 0, ' ');
  failed_ = stopped_ = false;
  open_ = true;
  return true;
}

bool PrintJob::Print(const std::string& line) {
  platform::PrinterWrite(margin_ + line + "\r\n");
  if (platform::PrinterFailed()) {
    ShowError(error::PrinterNotReady);
    failed_ = true;
    return false;
  }
  // The line is already sent when Esc is seen here; another waiting key is read and lost.
  if (KeyAvailable()) {
    ReadKeyEvent();
    if (EscPressed()) {
      stopped_ = true;
      return false;
    }
  }
  return true;
}

void PrintJob::Finish(bool formFeedAfterEsc) {
  // A second call finds the job closed and sends nothing.
  if (!open_) return;
  if (!failed_ && (formFeedAfterEsc || !stopped_)) platform::PrinterWrite("\f");
  platform::PrinterEndJob();
  platform::PrinterClearError();
  open_ = false;
}

}  // namespace ui
