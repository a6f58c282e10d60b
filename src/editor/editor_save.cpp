// The editor's save.
#include "editor/editor_save.h"

#include "dictionary/letter_file_editing.h"
#include "dictionary/letter_files.h"
#include "editor/editor_load.h"
#include "editor/editor_recovery.h"
#include "editor/translation_commands.h"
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
#include "translation/dictionary_shown.h"
#include "translation/finished_translation.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr size_t kWriteBuffer = 16384;
constexpr size_t kSavePiece = 1 << 20;  // what a save hands to the file at a time

// Asks for a name on the status line. Empty when the user gives none or refuses to
// overwrite an existing file.
std::string AskForName() {
  ui::ShowStatus("Speichern unter: ");
  crt::Window(20, 25, 80, 25);
  crt::TextColor(crt::Red);
  crt::TextBackground(crt::LightGray);
  crt::GotoXY(1, 1);
  std::string typed = ui::InputField({.width = 61, .rows = 1, .maxLength = 60, .utf8 = true}, "");
  crt::TextColor(crt::Black);
  if (typed.empty()) return {};
  // The file gets the name exactly as typed, whatever characters it holds.
  std::string name = platform::PathOfTypedName(typed);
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
  std::vector<std::string> lines;
  for (std::string line; in.NextLine(line);) {
    std::string utf8 = state::TranslationLineInUtf8(line);
    platform::WriteLine(out, platform::EncodeFromUtf8(utf8, state::TranslationEncoding));
    lines.push_back(std::move(utf8));
  }
  in.Close();
  if (!platform::CloseText(out)) {
    platform::IOResult();  // reported as message 8
    ui::ShowError(ui::error::WriteFailed);
    return false;
  }
  translation::KeepFinishedTranslation(lines);
  return true;
}

// Another program wrote or replaced the file since the editor read or last wrote it.
bool ChangedOnDisk(const std::string& file) {
  if (!LoadedText.stamped || file != LoadedText.fileName) return false;
  platform::FileStamp now;
  if (!platform::StampOfHostFile(platform::HostPath(file), now)) return false;
  return !(now == LoadedText.stamp);
}

// How the loaded text is written back.
LineWriting TextWriting() {
  return {LoadedText.encoding, LineEndText(LoadedText.lineEnd), LoadedText.finalLineEnd,
          LoadedText.encoding == LoadedText.keptEncoding};
}

bool SaveText(const std::string& file) {
  const LineWriting how = TextWriting();
  std::vector<size_t> unkept = UnkeptLines(how);
  if (!unkept.empty() && !ui::ConfirmBox(UnkeptLinesQuestion(unkept))) return false;
  if (ChangedOnDisk(file) &&
      !ui::ConfirmBox("Datei wurde inzwischen geändert. Trotzdem speichern ?"_cp))
    return false;
  ui::ShowStatus("Datei wird gespeichert ...");
  // Written as it is made, so that a long text is not held twice.
  bool saved = platform::ReplaceFileInPieces(file, [&](const platform::PieceWriter& write) {
    return write(LoadedText.byteOrderMark) && WriteLinesInPieces(how, kSavePiece, write) &&
           write(LoadedText.trailer);
  });
  if (!saved) {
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
  bytes += WriteLines(TextWriting(), unkept);
  bytes += LoadedText.trailer;
  return bytes;
}

std::optional<std::string> SaveEditorText(const std::string& name) {
  // A name the program gives is used whole; only a typed one has a limit.
  std::string file = name.empty() ? AskForName() : name;
  if (file.empty()) return std::nullopt;
  if (platform::IsSpecialFile(file)) {
    ui::ShowNotATextFile();
    return std::nullopt;
  }
  bool written;
  if (state::EditingDictionaryFile) {
    // The letter file and its index record are written under the dictionary's lock; a
    // dictionary another program writes leaves the text in the editor, unsaved.
    platform::DirectoryLock lock;
    written = dictionary::LockDictionary(lock, state::Settings.DictionaryDirectory);
    if (!written)
      translation::ShowDictionaryFault(
          {dictionary::DictionaryError::Busy, state::Settings.DictionaryDirectory});
    if (written) {
      ui::ShowStatus("Datei wird gespeichert ...");
      written = dictionary::WriteLetterFile(file, translation::ShowDictionaryFault);
    }
  } else if (state::TranslationExists && SharedLineList.IsEmpty()) {
    written = CopyTranslation(file);
    if (written) state::TranslationSaved = true;
  } else {
    written = SaveText(file);
    if (written && state::EditingTranslation) KeepEditedTranslation();
  }
  state::ListingOutdated = true;
  if (!written) return std::nullopt;
  state::TextModified = false;
  return file;
}

bool SaveTextUnderItsName() {
  std::optional<std::string> saved = SaveEditorText(state::CurrentFileName);
  if (saved) state::CurrentFileName = *saved;
  return saved.has_value();
}

}  // namespace editor
