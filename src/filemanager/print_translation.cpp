#include "filemanager/print_translation.h"

#include <algorithm>
#include <string>

#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/text_encoding.h"
#include "state/continuation_record.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/translation_file.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace filemanager {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr size_t kMostMarginBlanks = 85;

bool EscPressed() {
  return ui::EventChar == platform::typed::Esc || ui::EventCode == platform::key::Esc;
}

// Prints one line; false, with FailureFlag set, when the printing must stop.
bool PrintLine(const std::string& cp437, const std::string& margin) {
  platform::PrinterWrite(margin + platform::EncodeFromCp437(cp437, state::TranslationEncoding) +
                         "\r\n");
  if (platform::PrinterFailed()) {
    ui::ShowError(ui::error::PrinterNotReady);
    state::FailureFlag = true;
    return false;
  }
  if (ui::KeyAvailable()) {
    ui::ReadKeyEvent();
    if (EscPressed()) {
      state::FailureFlag = true;
      return false;
    }
  }
  return true;
}

void PrintTranslationFile(const std::string& margin) {
  state::TranslationFileReader in;
  if (!in.Open(state::TranslationFilePath())) {
    platform::IOResult();  // reported as message 15
    ui::ShowError(ui::error::TemporaryNotFound);
    state::FailureFlag = true;
    return;
  }
  for (std::string line; in.NextLine(line);)
    if (!PrintLine(line, margin)) break;
  bool readFailed = in.ReadFailed();
  in.Close();
  platform::IOResult();  // a read error is reported below; closing a read file cannot fail
  if (readFailed && !state::FailureFlag) {
    ui::ShowError(ui::error::TemporaryNotFound);
    state::FailureFlag = true;
  }
}

}  // namespace

void PrintTranslation() {
  ui::ShowStatus("Taste drücken, wenn Drucker bereit  (ESC: Abbruch)"_cp);
  ui::ReadKeyEvent();
  if (EscPressed()) {
    ui::FlushEvents();
    return;
  }
  ui::FlushEvents();
  state::FailureFlag = false;
  ui::ShowStatus("Druckvorgang läuft ...        (ESC: Abbruch)"_cp);
  uint8_t setting = state::Settings.PrintMargin;
  std::string margin(setting > 1 ? std::min<size_t>(setting, kMostMarginBlanks) : 0, ' ');
  if (SharedLineList.IsEmpty()) {
    PrintTranslationFile(margin);
  } else {
    for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext())
      if (!PrintLine(SharedLineList.CurrentText(), margin)) break;
  }
  if (!state::FailureFlag) platform::PrinterWrite("\f");
  platform::PrinterEndJob();
  platform::PrinterClearError();
  ui::FlushEvents();
}

}  // namespace filemanager
