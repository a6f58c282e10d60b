#include "filemanager/print_translation.h"

#include <string>

#include "platform/cp437_literal.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "state/continuation_record.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/translation_file.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/print_job.h"
#include "ui/screen.h"

namespace filemanager {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

// A line of the translation (UTF-8, or CP437 of an older translation file), in the
// encoding of its source.
bool PrintLine(ui::PrintJob& job, const std::string& line) {
  std::string utf8 = state::TranslationLineInUtf8(line);
  if (job.Print(platform::EncodeFromUtf8(utf8, state::TranslationEncoding))) return true;
  state::FailureFlag = true;
  return false;
}

void PrintTranslationFile(ui::PrintJob& job) {
  state::TranslationFileReader in;
  if (!in.Open(state::TranslationFilePath())) {
    platform::IOResult();  // reported as message 15
    ui::ShowError(ui::error::TemporaryNotFound);
    state::FailureFlag = true;
    job.Abandon();
    return;
  }
  for (std::string line; in.NextLine(line);)
    if (!PrintLine(job, line)) break;
  bool readFailed = in.ReadFailed();
  in.Close();
  platform::IOResult();  // a read error is reported below; closing a read file cannot fail
  if (readFailed && !state::FailureFlag) {
    ui::ShowError(ui::error::TemporaryNotFound);
    state::FailureFlag = true;
    job.Abandon();
  }
}

}  // namespace

// Unlike the other prints, this one waits for a key only, and Esc ends it without a
// form feed.
void PrintTranslation() {
  ui::PrintJob job;
  bool started = job.Start(true, "Druckvorgang läuft ...        (ESC: Abbruch)"_cp);
  ui::FlushEvents();
  if (!started) return;
  state::FailureFlag = false;
  if (SharedLineList.IsEmpty()) {
    PrintTranslationFile(job);
  } else {
    for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext())
      if (!PrintLine(job, SharedLineList.CurrentText())) break;
  }
  job.Finish(false);
  ui::FlushEvents();
}

}  // namespace filemanager
