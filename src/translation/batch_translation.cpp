#include "translation/batch_translation.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/files.h"
#include "platform/private_directory.h"
#include "platform/side_by_side.h"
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
  s.SubjectArea = job.subjectArea;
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
  void ShowMemoryText(const std::string&) override {}
  void ShowSimilarSegment(int, const std::string&) override {}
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
  // The translation goes on without the file: the word stays unknown.
  void ReportPassedOver(const TranslationFault&) override {}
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

// What TranslateQuietly says when a translation ended before its end without an error.
std::string NotFinishedMessage() { return "Die Übersetzung wurde nicht beendet."_cp; }

constexpr size_t kBlock = size_t{1} << 20;

// One piece of a text cut for TranslateSideBySide: its bytes of the whole text, and in the
// translation's directory its text, its translation (CP437, as handed to `text`) and how
// it ended.
struct Piece {
  int64_t begin = 0, end = 0;
  std::string text, translation, outcome;  // host paths
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Where the text at the host path `source` is cut into pieces of at least `pieceBytes`:
// each piece after the first begins with the first line of a paragraph, after a line of
// blanks that follows a line ending a sentence. False when the text is not UTF-8 or has a
// line longer than can be looked at at once: it is then translated whole.
bool CutIntoPieces(const std::string& source, int64_t pieceBytes, std::vector<Piece>& pieces) {
  pieces.assign(1, Piece{});
  int64_t offset = 0;
  bool afterSentence = false;  // the last line that was not blank ended a sentence
  bool mayCut = false;         // and a line of blanks came after it
  for (std::string block;;) {
    if (platform::ReadHostFilePart(source, offset, kBlock, block) != 0) return false;
    if (block.empty()) break;
    // Whole lines only; the last line of the file may have no line end.
    size_t whole = block.size() < kBlock ? block.size() : block.rfind('\n') + 1;
    if (whole == 0 || !platform::IsValidUtf8(std::string_view(block).substr(0, whole)))
      return false;
    for (size_t at = 0; at < whole;) {
      size_t lineEnd = std::min(block.find('\n', at), whole - 1);
      size_t last = block[lineEnd] == '\n' ? lineEnd : lineEnd + 1;
      while (last > at && IsBlank(block[last - 1])) --last;
      bool blank = last == at;
      int64_t lineStart = offset + static_cast<int64_t>(at);
      if (blank) {
        mayCut = afterSentence;
        afterSentence = false;
      } else {
        if (mayCut && lineStart - pieces.back().begin >= pieceBytes) {
          pieces.back().end = lineStart;
          pieces.push_back({lineStart, 0, {}, {}, {}});
        }
        char c = block[last - 1];
        afterSentence = c == '.' || c == '!' || c == '?';
        mayCut = false;
      }
      at = lineEnd + 1;
    }
    offset += static_cast<int64_t>(whole);
  }
  pieces.back().end = offset;
  return true;
}

// The piece's bytes of the whole text into its file.
bool CopyPiece(const std::string& source, const Piece& piece) {
  platform::TextFile out;
  if (!platform::CreateText(out, platform::DosPathOf(piece.text), 65536)) return false;
  std::string block;
  for (int64_t at = piece.begin; at < piece.end; at += static_cast<int64_t>(block.size())) {
    size_t length = static_cast<size_t>(std::min<int64_t>(piece.end - at, kBlock));
    if (platform::ReadHostFilePart(source, at, length, block) != 0 || block.empty()) break;
    platform::WriteText(out, block);
  }
  return platform::CloseText(out) && block.size() > 0;
}

// In a child process: translates the piece and leaves its translation and how it ended
// (the failure, the fault, the unknown words) in the piece's files.
bool TranslatePiece(const BatchTranslation& job, const std::string& source, const Piece& piece) {
  if (!CopyPiece(source, piece)) return false;
  BatchTranslation part = job;
  part.source = piece.text;
  part.progress = nullptr;
  platform::TextFile out;
  if (!platform::CreateText(out, platform::DosPathOf(piece.translation), 65536)) return false;
  BatchResult result;
  bool finished = TranslateQuietly(
      part, [&out](std::string_view text) { platform::WriteText(out, text); }, result);
  bool written = platform::CloseText(out);
  platform::TextFile outcome;
  if (!platform::CreateText(outcome, platform::DosPathOf(piece.outcome), 4096)) return false;
  platform::WriteText(outcome, std::to_string(static_cast<int>(result.failure)) + "\n" +
                                   std::to_string(static_cast<int>(result.fault.error)) + "\n" +
                                   result.fault.file + "\n" +
                                   std::to_string(result.memoryMatches.exact) + " " +
                                   std::to_string(result.memoryMatches.similar) + "\n");
  for (const std::string& word : result.unknownWords) platform::WriteText(outcome, word + "\n");
  return platform::CloseText(outcome) && written && finished;
}

// In the parent: how the piece ended, into `result`; false when it did not run to its end
// or left no account of it.
bool PieceOutcome(const BatchTranslation& job, const Piece& piece, BatchResult& result) {
  std::string bytes;
  if (platform::ReadHostFile(piece.outcome, bytes) != 0) return false;
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(bytes.substr(at, end - at));
  if (lines.size() < 4) return false;
  result.failure = static_cast<BatchFailure>(std::stoi(lines[0]));
  result.fault = {static_cast<TranslationError>(std::stoi(lines[1])), lines[2]};
  // The piece is the caller's text.
  if (result.fault.file == piece.text) result.fault.file = job.source;
  size_t blank = lines[3].find(' ');
  if (blank == std::string::npos) return false;
  result.memoryMatches.exact = std::stoul(lines[3].substr(0, blank));
  result.memoryMatches.similar = std::stoul(lines[3].substr(blank + 1));
  result.unknownWords.assign(std::make_move_iterator(lines.begin() + 4),
                             std::make_move_iterator(lines.end()));
  return result.failure == BatchFailure::None && result.fault.error == TranslationError::None;
}

// Hands the piece's translation to `text`. With `progress`, in parts cut at line ends, each
// followed by the progress as far as it goes: in steps of a quarter per cent of the whole
// text at most, as the whole translation tells it line by line.
void HandOver(std::string_view translation, const Piece& piece, int64_t size,
              const std::function<void(std::string_view)>& text,
              const std::function<void(int64_t, int64_t)>& progress) {
  int64_t length = piece.end - piece.begin;
  int64_t steps = progress ? std::max<int64_t>(1, length / std::max<int64_t>(1, size / 400)) : 1;
  size_t from = 0;
  for (int64_t step = 1; step <= steps; ++step) {
    size_t to = translation.size();
    if (step < steps) {
      size_t at = static_cast<size_t>(static_cast<int64_t>(translation.size()) * step / steps);
      to = std::min(translation.find('\n', at), translation.size() - 1) + 1;
    }
    if (to > from) text(translation.substr(from, to - from));
    from = std::max(from, to);
    if (progress) progress(piece.begin + length * step / steps, size);
  }
}

}  // namespace

bool TranslateSideBySide(const BatchTranslation& job,
                         const std::function<void(std::string_view)>& text, BatchResult& result,
                         size_t parallel, int64_t pieceBytes) {
  std::string source = platform::AbsoluteHostPath(job.source);
  int64_t size = source.empty() || platform::IsSpecialFile(platform::DosPathOf(source))
                     ? -1
                     : platform::FileSize(platform::DosPathOf(source));
  platform::IOResult();
  if (parallel < 2 || pieceBytes <= 0 || size < 2 * pieceBytes)
    return TranslateQuietly(job, text, result);
  std::vector<Piece> pieces;
  if (!CutIntoPieces(source, pieceBytes, pieces) || pieces.size() < 2)
    return TranslateQuietly(job, text, result);
  std::string directory = platform::MakePrivateDirectory("varomik-pieces-");
  if (directory.empty()) return TranslateQuietly(job, text, result);
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::string stem = directory + "/piece-" + std::to_string(i);
    pieces[i].text = stem + ".txt";
    pieces[i].translation = stem + ".out";
    pieces[i].outcome = stem + ".res";
  }

  // The letter files read here once are in every child's memory from its start.
  state::Settings.TranslationDirection = job.direction;
  state::Settings.DictionaryDirectory =
      DosDirectory(platform::AbsoluteHostPath(job.dictionaryDirectory));
  if (dictionary::LoadIndex()) dictionary::PrepareLetterFiles();
  platform::IOResult();  // a child that meets the failure reports it

  result = BatchResult{};
  result.encoding = platform::TextEncoding::Utf8;  // every piece is, and so the whole
  bool failed = false;
  bool finished = platform::RunSideBySide(
      pieces.size(), parallel, [&](size_t i) { return TranslatePiece(job, source, pieces[i]); },
      [&](size_t i, bool succeeded) {
        BatchResult piece;
        bool complete = PieceOutcome(job, pieces[i], piece) && succeeded;
        // What a piece translated is handed over also when it stopped early: the text up
        // to there, as the whole translation would have given it.
        std::string translation;
        if (platform::ReadHostFile(pieces[i].translation, translation) == 0 &&
            !translation.empty() && !platform::TerminationRequested())
          HandOver(translation, pieces[i], pieces.back().end, text,
                   complete ? job.progress : nullptr);
        if (!complete) {
          failed = true;
          result.fault = piece.fault;
          result.failure =
              piece.failure == BatchFailure::None ? BatchFailure::Write : piece.failure;
          return false;
        }
        std::vector<std::string> joined;
        std::set_union(result.unknownWords.begin(), result.unknownWords.end(),
                       piece.unknownWords.begin(), piece.unknownWords.end(),
                       std::back_inserter(joined));
        result.unknownWords = std::move(joined);
        result.memoryMatches.exact += piece.memoryMatches.exact;
        result.memoryMatches.similar += piece.memoryMatches.similar;
        return !platform::TerminationRequested();
      });
  platform::RemoveDirectoryTree(directory);
  if (finished) return true;
  result.unknownWords.clear();
  if (platform::TerminationRequested()) {
    result.failure = BatchFailure::Terminated;
  } else if (!failed) {
    result.failure = BatchFailure::Write;  // no process could be started for a piece
  }
  result.error = result.fault.error == TranslationError::None ? NotFinishedMessage()
                                                              : FaultMessage(result.fault);
  return false;
}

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
  {
    MemoryScope memoryUse(job.memory, job.findSimilar);
    // The batch front never offers a choice, so no word is left for the entry dialog.
    RunTranslation(state::ProgramDirectory + "source.txt", front, std::nullopt);
    result.memoryMatches = MemoryMatchCounts();
  }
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
    result.error = result.fault.error == TranslationError::None ? NotFinishedMessage()
                                                                : FaultMessage(result.fault);
    result.failure = FailureOf(result.fault.error);
  }
  platform::RemoveDirectoryTree(directory);
  return finished;
}

}  // namespace translation
