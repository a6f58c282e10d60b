// ui/print_job.h — one print on the first parallel printer, done the way every printing
// command of the program does it: the question whether the printer is ready, each line
// with the margin of the settings, Esc tested between lines, message 12 at the first
// printer error, a form feed that ends the page unless an error stopped the printing, and
// the end of the job, so that a printer command gets one job per print.
#pragma once

#include <string>

namespace ui {

class PrintJob {
 public:
  // "Taste drücken, wenn Drucker bereit  (ESC: Abbruch)" and a wait for a key or a click
  // (a key only with `keysOnly`); false when the user answers Esc. Otherwise the
  // printer's error state is cleared, the status line shows `runningText` and the job is
  // open.
  bool Start(bool keysOnly = false, const std::string& runningText = kRunningText);
  // One line (bytes as the printer gets them) after the margin, and CR LF. False when
  // the printing stops here: a printer error (message 12 shown) or Esc waiting.
  bool Print(const std::string& line);
  // Nothing more is printed and the page is not ended (the text to print is missing).
  void Abandon() { failed_ = true; }
  // The form feed, unless an error stopped the printing or, with `formFeedAfterEsc`
  // false, Esc did; then the end of the job.
  void Finish(bool formFeedAfterEsc = true);

  bool Failed() const { return failed_; }
  bool Stopped() const { return stopped_; }

  static const std::string kRunningText;  // "Druckvorgang läuft ...      (ESC: Abbruch)"

 private:
  std::string margin_;
  bool failed_ = false;
  bool stopped_ = false;
  bool open_ = false;
};

}  // namespace ui
