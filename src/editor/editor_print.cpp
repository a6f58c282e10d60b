// F8: printing the text on the first parallel printer.
#include <algorithm>
#include <string>

#include "editor/editor_commands.h"
#include "editor/editor_load.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "platform/text_encoding.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr size_t kMostMarginBlanks = 85;

bool EscPressed() {
  return ui::EventChar == platform::typed::Esc || ui::EventCode == platform::key::Esc;
}

}  // namespace

// Each line goes to the printer in one write, margin and line end included; the job
// ends when printing ends, so that the next print command starts a job of its own.
void PrintText() {
  state::FailureFlag = false;
  ui::ShowStatus("Taste drücken, wenn Drucker bereit  (ESC: Abbruch)"_cp);
  ui::WaitEvent();
  if (!EscPressed()) {
    ui::ShowStatus("Druckvorgang läuft ...      (ESC: Abbruch)"_cp);
    uint8_t margin = state::Settings.PrintMargin;
    std::string blanks(margin > 1 ? std::min<size_t>(margin, kMostMarginBlanks) : 0, ' ');
    bool failed = false;
    SharedLineList.GoFirst();
    for (; !SharedLineList.AtEnd(); SharedLineList.GoNext()) {
      const char* text = SharedLineList.CurrentText();
      std::string line = blanks + platform::EncodeFromCp437(text, LoadedText.encoding) + "\r\n";
      platform::PrinterWrite(line);
      if (platform::PrinterFailed()) {
        ui::ShowError(ui::error::PrinterNotReady);
        state::FailureFlag = failed = true;
        break;
      }
      if (ui::KeyAvailable()) {
        ui::ReadKeyEvent();
        if (EscPressed()) break;
      }
    }
    if (!failed) platform::PrinterWrite("\f");
    platform::PrinterEndJob();
  }
  platform::PrinterClearError();
  GoToCursorLine();
  ShowStatusLine();
  ui::FlushEvents();
}

}  // namespace editor
