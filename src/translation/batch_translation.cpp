#include "translation/batch_translation.h"

#include "platform/cp437_literal.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/private_directory.h"
#include "platform/termination.h"
#include "state/run_state.h"
#include "translation/engine_state.h"
#include "translation/output_line.h"
#include "translation/text_translation.h"
#include "translation/unknown_words.h"
#include "ui/errors.h"

namespace translation {

namespace {

using platform::literals::operator""_cp;

constexpr size_t kLongestLine = size_t{1} << 20;

// A host directory as the program names it, with its trailing backslash.
std::string DosDirectory(const std::string& host) { return platform::DosPathOf(host) + "\\"; }

void Configure(const BatchTranslation& job, const std::string& directory) {
  state::ProgramDirectory = DosDirectory(directory);
  state::WorkDirectory = state::ProgramDirectory;
  state::FileManagerActive = false;
  // The private directory holds no translation: only this one can count as finished.
  state::TranslationExists = state::TranslationResumable = false;
  state::SettingsRecord& s = state::Settings;
  s.SelectionMode = job.allTranslations ? state::selection::All : state::selection::First;
  s.WrapOutput = job.wrapOutput;
  s.OutputWidth = job.outputWidth;
  s.ParagraphLength = job.wrapOutput ? job.paragraphLength : 255;
  s.FreshUnknownList = true;
  s.InflectedForms = job.inflectedForms;
  s.TranslationDirection = job.direction;
  s.DictionaryDirectory = DosDirectory(platform::AbsoluteHostPath(job.dictionaryDirectory));
}

// What kind of failure the message on the status line reports.
BatchFailure FailureOf(const std::string& message) {
  if (platform::TerminationRequested()) return BatchFailure::Terminated;
  // The source's messages all speak of the "Textdatei" (missing, empty, no file).
  if (message.find("Textdatei") != std::string::npos) return BatchFailure::Text;
  if (message == ui::ErrorText(ui::error::WriteFailed) ||
      message == ui::ErrorText(ui::error::CannotCreateFile) ||
      message == ui::ErrorText(ui::error::CannotCreateTemporary))
    return BatchFailure::Write;
  return BatchFailure::Dictionary;
}

std::vector<std::string> UnknownWordsWritten() {
  std::vector<std::string> words;
  platform::TextFile file;
  if (!platform::OpenTextRead(file, UnknownWordFilePath(), 4096)) {
    platform::IOResult();  // no list: no unknown words
    return words;
  }
  while (!platform::AtEndOfFile(file)) {
    std::string line = platform::ReadLine(file, kLongestLine);
    if (!IsLanguageHeading(line)) words.push_back(std::move(line));
  }
  platform::CloseText(file);
  // The list was written by this translation a moment ago; a read error leaves the words
  // read so far, which are only reported, never written back.
  platform::IOResult();
  return words;
}

}  // namespace

bool TranslateQuietly(const BatchTranslation& job,
                      const std::function<void(std::string_view)>& text, BatchResult& result) {
  result = BatchResult{};
  std::string absolute = platform::AbsoluteHostPath(job.source);
  if (absolute.empty()) {
    result.error = ui::ErrorText(ui::error::TextFileNotFound);
    result.failure = BatchFailure::Text;
    return false;
  }
  if (job.dictionaryDirectory.empty()) {  // the configuration names an unknown drive
    result.error = ui::ErrorText(ui::error::IndexFileNotFound);
    result.failure = BatchFailure::Dictionary;
    return false;
  }
  // Readable by this user only: the translation of a private text is private too.
  std::string directory = platform::MakePrivateDirectory("varomik-translate-");
  if (directory.empty()) {
    result.error = "Kein temporäres Verzeichnis anlegbar."_cp;
    result.failure = BatchFailure::Write;
    return false;
  }
  // The source under a name of the program's own: its host name may have no CP437 form.
  // A stream (standard input, a pipe) can be read only once, and the translation reads
  // its source twice (for its encoding, then its lines): it is copied.
  if (!platform::PlaceInDirectory(absolute, directory, "source.txt")) {
    result.error = "Kein temporäres Verzeichnis anlegbar."_cp;
    result.failure = BatchFailure::Write;
    platform::RemoveDirectoryTree(directory);
    return false;
  }

  platform::headless::Devices().SetWhenEmpty(
      platform::headless::HeadlessDevices::WhenEmpty::PressEnter);
  Configure(job, directory);
  // The message that stops the translation, as it is shown.
  std::string stopMessage;
  // The translation is handed on as the engine writes it, so that a long text needs no
  // more memory than a short one and its first lines come at once.
  bool lineOpen = false;
  ListenToOutput([&](std::string_view piece, bool lineEnd) {
    result.encoding = state::TranslationEncoding;
    if (!piece.empty()) text(piece);
    if (lineEnd) text("\n");
    lineOpen = !lineEnd && (lineOpen || !piece.empty());
  });
  {
    ui::ErrorListening listening([&](const std::string& message) { stopMessage = message; });
    SetProgressReport(job.progress);
    TranslateText(state::ProgramDirectory + "source.txt");
    SetProgressReport(nullptr);
  }
  ListenToOutput(nullptr);
  if (lineOpen) text("\n");  // the last line is written without a line end
  result.encoding = state::TranslationEncoding;
  bool finished =
      state::TranslationExists && !state::TranslationResumable && !platform::TerminationRequested();
  if (finished) {
    result.unknownWords = UnknownWordsWritten();
  } else {
    result.error = stopMessage.empty() ? "Die Übersetzung wurde nicht beendet."_cp : stopMessage;
    result.failure = FailureOf(result.error);
  }
  platform::RemoveDirectoryTree(directory);
  return finished;
}

}  // namespace translation
