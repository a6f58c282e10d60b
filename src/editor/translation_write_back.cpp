// Leaving an edited translation: the text goes back into the translation file, ahead of
// the continuation record of an interrupted translation, which is kept byte for byte (an
// older one is written in this version's form).
#include <string>
#include <string_view>
#include <vector>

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
#include "translation/finished_translation.h"
#include "ui/errors.h"
#include "ui/screen.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr int kNoticePause = 1700;

// The edited text as the translation file holds it, in `encoding`: CR LF between the
// lines, none after the last; its unchanged lines as they were read, a long line whole.
std::string EditedText(platform::TextEncoding encoding) {
  return WriteLines({encoding, "\r\n", false, encoding == LoadedText.keptEncoding}, nullptr);
}

}  // namespace

void KeepEditedTranslation() {
  std::vector<std::string> lines;
  std::string text = EditedText(platform::TextEncoding::Utf8);
  for (size_t at = 0;;) {
    size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  translation::KeepFinishedTranslation(lines);
}

bool WriteBackTranslation() {
  const std::string path = state::TranslationFilePath();
  std::string old;
  bool present = platform::ReadFileContents(path, old);
  if (!present) {
    platform::IOResult();  // reported as message 15
    ui::ShowError(ui::error::TemporaryNotFound);
  }
  size_t record = present ? state::ContinuationRecordStart(old) : std::string_view::npos;
  bool resumable = record != std::string_view::npos;
  // The text goes back in UTF-8, and an older record with it in this version's form; only
  // ahead of a record of the oldest form, which has no place for the mark, it stays CP437.
  std::vector<std::string> lines;
  if (resumable) lines = state::RecordInUtf8Form(state::RecordLinesFrom(old, record));
  bool cp437 = resumable && !state::RecordInUtf8(lines);
  std::string bytes =
      EditedText(cp437 ? platform::TextEncoding::Cp437 : platform::TextEncoding::Utf8);
  if (resumable) {
    // A record alone stays alone when nothing was written in front of it.
    if (record > 0 || !bytes.empty()) bytes += "\r\n";
    if (cp437 || LoadedText.keptEncoding == platform::TextEncoding::Utf8) {
      bytes.append(old, record);  // as it was, byte for byte
    } else {
      for (const std::string& line : lines) bytes += line + "\r\n";
    }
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
  KeepEditedTranslation();
  if (!present) {
    ui::ShowStatus("Der bearbeitete Text ist als neue Übersetzung gespeichert."_cp);
    platform::Delay(kNoticePause);
  }
  return true;
}

}  // namespace editor
