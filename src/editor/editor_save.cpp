// The editor's save.
#include "editor/editor_save.h"

#include "dictionary/dictionary_messages.h"
#include "dictionary/letter_file_editing.h"
#include "dictionary/letter_files.h"
#include "editor/editor_load.h"
#include "editor/editor_recovery.h"
#include "editor/line_layout.h"
#include "platform/text_encoding.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "state/continuation_record.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/translation_file.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr size_t kMaxNameLength = 79;
constexpr size_t kWriteBuffer = 16384;

// Asks for a name on the status line. Empty when the user gives none or refuses to
// overwrite an existing file.
std::string AskForName() {
  ui::ShowStatus("Speichern unter: ");
  crt::Window(20, 25, 80, 25);
  crt::TextColor(crt::Red);
  crt::TextBackground(crt::LightGray);
  crt::GotoXY(1, 1);
  std::string name =
      state::Cut(ui::InputField({.width = 61, .rows = 1, .maxLength = 60}, ""), kMaxNameLength);
  crt::TextColor(crt::Black);
  if (name.empty()) return {};
  if (platform::FileExists(name) && !ui::ConfirmBox("Datei schon vorhanden! Überschreiben?"_cp)) {
    ui::FlushEvents();
    return {};
  }
  return name;
}

// The number of the first line of the translation that the encoding of its source cannot
// hold; 0 when every line fits (or the file cannot be read: the copy reports that).
size_t FirstLineLosingCharacters() {
  if (state::TranslationEncoding == platform::TextEncoding::Utf8) return 0;
  state::TranslationFileReader in;
  if (!in.Open(state::TranslationFilePath())) {
    platform::IOResult();  // reported by the copy
    return 0;
  }
  size_t number = 0, losing = 0;
  for (std::string line; losing == 0 && in.NextLine(line);) {
    ++number;
    bool lost = false;
    platform::EncodeFromUtf8(state::TranslationLineInUtf8(line), state::TranslationEncoding, &lost);
    if (lost) losing = number;
  }
  in.Close();
  platform::IOResult();  // a file only read: a read error is reported by the copy
  return losing;
}

// The translation up to its continuation record, each line with CR LF. False (message
// 15, 11 or 8) when the translation file cannot be opened or the copy cannot be written,
// or when the user does not want characters the source's encoding lacks replaced.
bool CopyTranslation(const std::string& file) {
  if (size_t line = FirstLineLosingCharacters();
      line > 0 && !ui::ConfirmBox(UnkeptLinesQuestion({line}))) {
    ui::FlushEvents();
    return false;
  }
  state::TranslationFileReader in;
  if (!in.Open(state::TranslationFilePath())) {
    platform::IOResult();  // reported as message 15
    ui::ShowError(ui::error::TemporaryNotFound);
    return false;
  }
  platform::TextFile out;
  if (!platform::CreateTextReplacing(out, file, kWriteBuffer)) {
    platform::IOResult();  // reported as message 11
    in.Close();
    ui::ShowError(ui::error::CannotCreateFile);
    return false;
  }
  ui::ShowStatus("Datei wird gespeichert ...");
  // In the encoding of the translation's source; the translation file itself is UTF-8.
  for (std::string line; in.NextLine(line);)
    platform::WriteLine(out, platform::EncodeFromUtf8(state::TranslationLineInUtf8(line),
                                                      state::TranslationEncoding));
  in.Close();
  if (!platform::CloseText(out)) {
    platform::IOResult();  // reported as message 8
    ui::ShowError(ui::error::WriteFailed);
    return false;
  }
  return true;
}

// Another program wrote or replaced the file since the editor read or last wrote it.
bool ChangedOnDisk(const std::string& file) {
  if (!LoadedText.stamped || file != LoadedText.fileName) return false;
  platform::FileStamp now;
  if (!platform::StampOfHostFile(platform::HostPath(file), now)) return false;
  return !(now == LoadedText.stamp);
}

bool SaveText(const std::string& file) {
  std::vector<size_t> unkept;
  std::string bytes = TextFileBytes(&unkept);
  if (!unkept.empty() && !ui::ConfirmBox(UnkeptLinesQuestion(unkept))) return false;
  if (ChangedOnDisk(file) &&
      !ui::ConfirmBox("Datei wurde inzwischen geändert. Trotzdem speichern ?"_cp))
    return false;
  ui::ShowStatus("Datei wird gespeichert ...");
  if (!platform::ReplaceFileContents(file, bytes)) {
    int result = platform::IOResult();
    bool created = result == platform::io::WriteError;
    ui::ShowError(created ? ui::error::WriteFailed : ui::error::CannotCreateFile);
    return false;
  }
  if (LoadedText.recovered && file == LoadedText.fileName) DropRecoveryCopy(file);
  LoadedText.recovered = false;
  LoadedText.fileName = file;
  LoadedText.stamped = platform::StampOfHostFile(platform::HostPath(file), LoadedText.stamp);
  return true;
}

}  // namespace

std::string TextFileBytes(std::vector<size_t>* unkept) {
  std::string bytes = LoadedText.byteOrderMark;
  bytes += WriteLines({LoadedText.encoding, LineEndText(LoadedText.lineEnd),
                       LoadedText.finalLineEnd, LoadedText.encoding == LoadedText.keptEncoding},
                      unkept);
  bytes += LoadedText.trailer;
  return bytes;
}

bool SaveEditorText(const std::string& name) {
  // A name the program gives is used whole; only a typed one has a limit.
  bool typed = name.empty();
  std::string file = typed ? AskForName() : name;
  if (file.empty()) return false;
  if (platform::IsSpecialFile(file)) {
    ui::ShowNotATextFile();
    return false;
  }
  bool written;
  if (state::EditingDictionaryFile) {
    // The letter file and its index record are written under the dictionary's lock; a
    // dictionary another program writes leaves the text in the editor, unsaved.
    platform::DirectoryLock lock;
    written = dictionary::LockDictionary(lock, state::Settings.DictionaryDirectory);
    if (!written) ui::ShowErrorText(dictionary::DictionaryBusyMessage());
    if (written) {
      ui::ShowStatus("Datei wird gespeichert ...");
      written = dictionary::WriteLetterFile(file);
    }
  } else if (state::TranslationExists && SharedLineList.IsEmpty()) {
    written = CopyTranslation(file);
    if (written) state::TranslationSaved = true;
  } else {
    written = SaveText(file);
  }
  state::ListingOutdated = true;
  if (!written) return false;
  state::TextModified = false;
  // Only a name that was written to becomes the text's: a refused or failed one would
  // make the next F2 write there without a question, or fail again at once.
  if (typed) state::CurrentFileName = file;
  return true;
}

}  // namespace editor
