// Leaving an edited translation: the text goes back into the translation file, ahead of
// the continuation record of an interrupted translation, which is kept byte for byte.
#include <string>
#include <string_view>

#include "editor/editor_load.h"
#include "editor/line_layout.h"
#include "editor/translation_commands.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "state/continuation_record.h"
#include "state/run_state.h"
#include "state/translation_file.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/screen.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr int kNoticePause = 1700;

// The edited text as the translation file holds it: in the encoding it was read in (UTF-8;
// CP437 ahead of an older file's record, whose texts and positions are CP437 too), CR LF
// between the lines, none after the last; its unchanged lines as they were read, a long
// line whole.
std::string EditedText() {
  return WriteLines({LoadedText.keptEncoding, "\r\n", false, true}, nullptr);
}

}  // namespace

bool WriteBackTranslation() {
  const std::string path = state::TranslationFilePath();
  std::string old;
  bool present = platform::ReadFileContents(path, old);
  if (!present) {
    platform::IOResult();  // reported as message 15
    ui::ShowError(ui::error::TemporaryNotFound);
  }
  std::string bytes = EditedText();
  size_t record = present ? state::ContinuationRecordStart(old) : std::string_view::npos;
  bool resumable = record != std::string_view::npos;
  if (resumable) {
    // A record alone stays alone when nothing was written in front of it.
    if (record > 0 || !bytes.empty()) bytes += "\r\n";
    bytes.append(old, record);
  }
  old = std::string();  // the memory goes back before the new file is written
  ui::ShowStatus("Übersetzung wird zurückgeschrieben ..."_cp);
  platform::Present();  // a long text takes a while to write
  if (!platform::ReplaceFileContents(path, bytes)) {
    // The old file is as it was, and the flags still say what it holds.
    bool created = platform::IOResult() == platform::io::WriteError;
    ui::ShowError(created ? ui::error::WriteFailed : ui::error::CannotCreateTemporary);
    return false;
  }
  state::TranslationExists = true;
  state::TranslationResumable = resumable;
  state::TranslationSaved = false;  // the edited text is not what was saved
  state::TextModified = false;
  if (!present) {
    ui::ShowStatus("Der bearbeitete Text ist als neue Übersetzung gespeichert."_cp);
    platform::Delay(kNoticePause);
  }
  return true;
}

}  // namespace editor
