// The viewer's printing (F8): the selected entries of the letter shown, or of every letter
// of the direction, as plain text.
#include <string>

#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "maintenance/viewer/view_lines.h"
#include "maintenance/viewer/viewer_state.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace maintenance {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

// Lines go to the printer in blocks of this size; the printer's error state is looked at
// after each block.
constexpr size_t kPrintBlock = 64 * 1024;
constexpr int kEmptyLinesBetweenLetters = 3;

enum class Run { Going, Stopped };

class Printout {
 public:
  Printout() : margin_(state::Settings.PrintMargin > 1 ? state::Settings.PrintMargin : 0, ' ') {
    platform::PrinterClearError();
  }

  // One line with the margin before it and CR LF after it; Stopped after Esc or a
  // printer error (message 12).
  Run Line(const std::string& text) {
    if (ui::KeyAvailable()) {
      ui::ReadKeyEvent();
      if (ui::EventCode == platform::key::Esc) {
        Flush();
        return Run::Stopped;
      }
    }
    pending_ += margin_;
    pending_ += text;
    pending_ += "\r\n";
    return pending_.size() >= kPrintBlock ? Flush() : Run::Going;
  }

  // The form feed that ends a complete run.
  void End() {
    pending_ += '\f';
    Flush();
  }

  // Sends what is pending; Stopped (message 12) when the printer failed.
  Run Flush() {
    if (!pending_.empty()) platform::PrinterWrite(pending_);
    pending_.clear();
    if (!platform::PrinterFailed()) return Run::Going;
    ui::ShowError(ui::error::PrinterNotReady);
    return Run::Stopped;
  }

 private:
  std::string margin_;
  std::string pending_;
};

Run PrintList(Printout& out) {
  for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext())
    if (out.Line(PlainText(SharedLineList.CurrentText())) == Run::Stopped) return Run::Stopped;
  return Run::Going;
}

// Every initial of the direction in turn, loaded with the current masks. A missing letter
// file is passed over (message 2); lack of memory ends the printing.
Run PrintEveryLetter(ViewerState& v, Printout& out) {
  const char* letters = dictionary::LetterTable;
  int count = dictionary::InitialCount();
  for (int i = 0; i < count; ++i) {
    v.letter = letters[i];
    ViewLoad load = LoadLetter(v);
    if (load == ViewLoad::Missing) continue;
    if (i > 0 && !SharedLineList.IsEmpty())
      for (int n = 0; n < kEmptyLinesBetweenLetters; ++n)
        if (out.Line("") == Run::Stopped) return Run::Stopped;
    if (PrintList(out) == Run::Stopped || load == ViewLoad::MemoryShort) return Run::Stopped;
  }
  return Run::Going;
}

}  // namespace

void PrintEntries(ViewerState& v) {
  ui::ShowStatus("Taste drücken, wenn Drucker bereit  (ESC: Abbruch)"_cp);
  ui::WaitEvent();
  if (ui::EventCode == platform::key::Esc) return;
  ui::ShowStatus("Druckvorgang läuft ...       (ESC: Abbruch)"_cp);
  char shown = v.letter;
  Printout out;
  bool oneLetter = !dictionary::SearchMask.empty() && dictionary::SearchMask[0] != '*' &&
                   dictionary::SearchMask[0] != '?';
  Run run = oneLetter ? PrintList(out) : PrintEveryLetter(v, out);
  if (run == Run::Going) out.End();
  // Also a run stopped early is a job of its own: a printer command gets it now.
  platform::PrinterEndJob();
  if (v.letter != shown) {
    v.letter = shown;
    LoadLetter(v);
  }
}

}  // namespace maintenance
