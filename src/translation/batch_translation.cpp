#include "translation/batch_translation.h"

#include "platform/cp437_literal.h"
#include "platform/files.h"
#include "platform/private_directory.h"
#include "platform/termination.h"
#include "state/run_state.h"
#include "translation/engine.h"
#include "translation/output_line.h"
#include "translation/source_reader.h"
#include "translation/unknown_words.h"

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

// What kind of failure stopped the translation.
BatchFailure FailureOf(TranslationError error) {
  if (platform::TerminationRequested()) return BatchFailure::Terminated;
  switch (error) {
    case TranslationError::TextMissing:
    case TranslationError::TextEmpty:
    case TranslationError::TextNoRegularFile:
    case TranslationError::TextShorter:
    case TranslationError::TextChanged:
      return BatchFailure::Text;
    case TranslationError::WriteFailed:
    case TranslationError::CannotCreateUnknownList:
    case TranslationError::CannotCreateTranslation:
      return BatchFailure::Write;
    default:
      return BatchFailure::Dictionary;
  }
}

// The front of a translation without a user: it shows nothing and asks nobody, keeps the
// last error it hears of, tells the job's progress after every source line and stops the
// translation when a signal asks the program to end.
// The translation runs in mode "erste" or "alle ", which never offers a choice.
class BatchFront final : public TranslationFront {
 public:
  explicit BatchFront(const std::function<void(int64_t, int64_t)>& progress)
      : progress_(progress) {}
  const TranslationFault& LastFault() const { return fault_; }
  // The translation ran to the end of its text; one that a letter file stopped did not,
  // even though it cannot be continued.
  bool RanToEnd() const { return ranToEnd_; }

  void Begin(const std::string&) override {}
  void ShowContinued(const std::string&) override {}
  void Finished() override { ranToEnd_ = true; }
  void GiveBack() override {}
  void DiscardInput() override {}
  void ShowStatus() override {}
  void ShowLineNumber() override {}
  void ShowSourceLine(const std::string&) override {}
  void FinishSourceLine() override {
    if (progress_) progress_(SourcePosition(), SourceSize());
  }
  void MarkSourceWord(size_t, size_t, const std::string&, bool) override {}
  void ShowOutputChar(std::string_view) override {}
  void ShowOutputText(const std::string&, bool) override {}
  void StartOutputRow() override {}
  bool OutputAtRowStart() override { return true; }
  void MakeRoomForOutput(size_t) override {}
  ChoiceOutcome ChooseTranslation(const std::string&, std::string&) override {
    return ChoiceOutcome::Cancelled;
  }
  std::string AskUnknownTranslation(size_t, const std::string&) override { return {}; }
  // Its private directory holds no earlier translation that a question could be about.
  bool Confirm(Question) override { return false; }
  void ReportError(const TranslationFault& fault) override {
    if (fault.error != TranslationError::None) fault_ = fault;
  }
  Poll PollInterruption() override {
    return platform::TerminationRequested() ? Poll::Interrupt : Poll::Nothing;
  }

 private:
  const std::function<void(int64_t, int64_t)>& progress_;
  TranslationFault fault_;
  bool ranToEnd_ = false;
};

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
    result.fault = {TranslationError::TextMissing, job.source};
    result.error = FaultMessage(result.fault);
    result.failure = BatchFailure::Text;
    return false;
  }
  if (job.dictionaryDirectory.empty()) {  // the configuration names an unknown drive
    result.fault = {TranslationError::IndexMissing, {}};
    result.error = FaultMessage(result.fault);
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

  Configure(job, directory);
  BatchFront front(job.progress);
  // The translation is handed on as the engine writes it, so that a long text needs no
  // more memory than a short one and its first lines come at once.
  bool lineOpen = false;
  ListenToOutput([&](std::string_view piece, bool lineEnd) {
    result.encoding = state::TranslationEncoding;
    if (!piece.empty()) text(piece);
    if (lineEnd) text("\n");
    lineOpen = !lineEnd && (lineOpen || !piece.empty());
  });
  RunTranslation(state::ProgramDirectory + "source.txt", front);
  ListenToOutput(nullptr);
  if (lineOpen) text("\n");  // the last line is written without a line end
  result.encoding = state::TranslationEncoding;
  bool finished = front.RanToEnd() && !platform::TerminationRequested();
  if (finished) {
    result.unknownWords = UnknownWordsWritten();
  } else {
    result.fault = front.LastFault();
    // The source is the caller's file, not the copy the translation read.
    if (result.fault.file == SourcePath()) result.fault.file = job.source;
    result.error = result.fault.error == TranslationError::None
                       ? "Die Übersetzung wurde nicht beendet."_cp
                       : FaultMessage(result.fault);
    result.failure = FailureOf(result.fault.error);
  }
  platform::RemoveDirectoryTree(directory);
  return finished;
}

}  // namespace translation
