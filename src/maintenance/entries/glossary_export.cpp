/*
 * Fetches the user's own entries as one finished text with their count, replaces glossar.txt in
 * the program directory with it, and ends in either a timed notice or an error message.
 */
#include "maintenance/entries/glossary_export.h"

#include "dictionary/own_entries.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace maintenance {

using platform::literals::operator""_cp;

namespace {
constexpr int kNoticePause = 2000;
}  // namespace

std::string GlossaryPath() { return state::ProgramDirectory + "glossar.txt"; }

void ExportGlossary() {
  size_t count = 0;
  std::string glossary = dictionary::OwnEntriesGlossary(count);
  if (!platform::ReplaceFileContents(GlossaryPath(), glossary)) {
    // Only a failed write gets the write message; whatever else stops the replacement is reported
    // as a file that cannot be created.
    bool writeError = platform::IOResult() == platform::io::WriteError;
    ui::ShowError(writeError ? ui::error::WriteFailed : ui::error::CannotCreateFile);
    return;
  }
  ui::ShowStatus(std::to_string(count) + " eigene Einträge in glossar.txt geschrieben"_cp);
  platform::Delay(kNoticePause);
  ui::FlushEvents();
}

}  // namespace maintenance
