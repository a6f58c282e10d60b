#include "translation/engine.h"

#include <utility>

#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/continuation_record.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/translation_file.h"
#include "translation/continuation.h"
#include "translation/draft_lines.h"
#include "translation/engine_state.h"
#include "translation/look_ahead.h"
#include "translation/memory_segments.h"
#include "translation/output_line.h"
#include "translation/screen_front.h"
#include "translation/source_reader.h"
#include "translation/subject_area.h"
#include "translation/text_translation.h"
#include "translation/unknown_words.h"
#include "translation/utf8_text.h"
#include "translation/verbatim_text.h"
#include "translation/word_step.h"

namespace translation {

namespace {

constexpr char kStartMarker[] = "{Start}";

// What "varomik.tmp" held before this translation began, for when the translation ends
// without replacing it.
bool previousExists = false;
bool previousResumable = false;
bool previousSaved = false;

// The front of the running translation.
TranslationFront* front = nullptr;

void ResetEngine() {
  Engine = EngineState{};
  previousExists = previousResumable = previousSaved = false;
  if (TranslationFile.mode != platform::FileMode::Closed) platform::AbandonText(TranslationFile);
  CloseSource();
  platform::IOResult();  // what was open is given up: nothing of it is kept
}
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetEngine);

// The translation file is kept only when it was written completely; closing a
// translation file that is given up leaves "varomik.tmp" as it was.
void CloseFiles() {
  if (TranslationFile.mode != platform::FileMode::Closed) platform::AbandonText(TranslationFile);
  CloseSource();
  platform::IOResult();  // the failure that led here has been reported
}

void KeepPreviousTranslation() {
  state::TranslationExists = previousExists;
  state::TranslationResumable = previousResumable;
  state::TranslationSaved = previousSaved;
}

// The translation direction while a translation runs; the one before comes back on every
// way out.
class DirectionScope {
 public:
  explicit DirectionScope(state::Direction direction)
      : before_(state::Settings.TranslationDirection) {
    state::Settings.TranslationDirection = direction;
  }
  ~DirectionScope() { state::Settings.TranslationDirection = before_; }
  DirectionScope(const DirectionScope&) = delete;
  DirectionScope& operator=(const DirectionScope&) = delete;

 private:
  state::Direction before_;
};

// A text of this many bytes has words of every letter.
constexpr int64_t kLongText = 1 << 16;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The words after which a hyphen at a line end stands for a part left out ("Kurz- und
// Langform"), not for a word split across the line end.
bool BeginsWithConjunction(const std::string& line) {
  std::string_view word(line.data(), LetterRunSize(line));
  return word == "und" || word == "oder" || word == "bzw" || word == "and" || word == "or";
}

// The last text of `line` is copied as it stands, to the line's end.
bool EndsInCopiedText(const std::string& line) {
  size_t blank = line.rfind(' ');
  size_t last = blank == std::string::npos ? 0 : blank + 1;
  bool englishSource = state::Settings.TranslationDirection == state::Direction::EnglishToGerman;
  return VerbatimLength(line, last, englishSource) == line.size() - last;
}

// The look-ahead goes on from where the output is, after text it must not look up.
void LookAheadFromLineRest() {
  EngineState& e = Engine;
  e.LookAheadText = e.LineRest.str() + FollowingText();
  e.LookAheadText.DropBack(HyphenAtEnd(e.LookAheadText.view()));
  e.WordPending = false;
  e.NextWord = {};
  e.ThirdWord = {};
}

// A translation from the memory goes into OutputLine word by word, so that a wrapped
// output breaks it where it would break the draft.
void AppendWords(const std::string& text) {
  std::string& line = Engine.OutputLine;
  for (size_t at = 0; at <= text.size();) {
    size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) {
      WrapBeforeWord(CharacterCount(std::string_view(text).substr(at, end - at)));
      line.append(text, at, end - at);
    }
    if (end == text.size()) break;
    WrapBeforeCharacter(" ");
    if (!line.empty()) line += ' ';
    at = end + 1;
  }
}

// The `length` characters at the start of LineRest go into the translation as `text`:
// the source as it stands, or the translation the memory holds for it.
void OutputInstead(size_t length, std::string text, bool fromMemory) {
  EngineState& e = Engine;
  // A translation such as "Kinder-" took the blank after it to join the next word; a
  // text put in whole joins nothing, so the blank comes back.
  if (e.JoinNext) text.insert(0, 1, ' ');
  EndJoin(true);
  size_t width = CharacterCount(text);
  Front().MakeRoomForOutput(width);
  if (fromMemory) {
    Front().ShowMemoryText(text);
    NoteMemoryText();
    AppendWords(text);
  } else {
    Front().ShowOutputText(text, false);
    WrapBeforeWord(width);
    e.OutputLine += text;
  }
  e.SentenceStart = fromMemory && !text.empty() && EndsSentence(text.back());
  e.LineRest.Take(length);
  e.LinePosition += length;
  LookAheadFromLineRest();
}

// A web address, e-mail address or path of `length` characters at the start of LineRest
// goes into the translation as it stands.
void CopyVerbatim(size_t length) {
  OutputInstead(length, std::string(Engine.LineRest.view().substr(0, length)), false);
}

// A segment of the memory begins at `index` of CurrentLine: at the line's first
// character, or at a sentence after a blank. It is given its stored translation.
bool TookSegmentFromMemory(size_t index, size_t indentation) {
  EngineState& e = Engine;
  if (!MemoryInUse() || e.LineRest[0] == ' ') return false;
  bool atStart = index == indentation;
  if (!atStart && !(e.SentenceStart && index > 0 && e.CurrentLine[index - 1] == ' ')) return false;
  bool lineEnds = e.LineJoin == " " && !GoesOnInNextLine(e.CurrentLine);
  // While the user is asked, the translation of a similar segment is shown beside the
  // choices.
  bool asking = state::Settings.SelectionMode == state::selection::Ask;
  std::optional<MemorySegment> segment = SegmentFromMemory(e.CurrentLine, index, lineEnds, asking);
  if (!segment || segment->length > e.LineRest.size()) return false;
  if (segment->similar) {
    if (asking) {
      Front().ShowSimilarSegment(segment->percent, segment->translation);
      OfferSegment(index, std::move(*segment));
    }
    return false;
  }
  OutputInstead(segment->length, std::move(segment->translation), true);
  return true;
}

// "varomik.tmp" ends in a continuation record.
bool HoldsInterruptedTranslation() {
  state::TranslationFileReader reader;
  if (!reader.Open(state::TranslationFilePath())) {
    platform::IOResult();  // no file: nothing to continue
    return false;
  }
  for (std::string line; reader.NextLine(line);) {
  }
  reader.Close();
  // A file that cannot be read to its end may hold a record there: it is asked about.
  if (platform::IOResult() != platform::io::Ok) return true;
  return reader.HasRecord();
}

// A new translation replaces "varomik.tmp": asks first when that holds a finished
// translation not yet saved or one that could still be continued.
bool MayReplaceTranslation() {
  if (!previousExists) return true;
  if (previousResumable && HoldsInterruptedTranslation())
    return Front().Confirm(Question::DiscardInterrupted);
  if (!previousResumable && !previousSaved) return Front().Confirm(Question::ReplaceUnsaved);
  return true;
}

// The source of a new translation and its first line, then the translation file.
// The old "varomik.tmp" stays until the new one is complete.
bool OpenNewTranslation(const std::string& source) {
  if (!OpenSource(source)) {
    Front().ReportError(UnopenedSourceFault());
    return false;
  }
  ReadSourceLine();
  if (SourceAtEnd() && Engine.NextLine.empty()) {
    Front().ReportError(
        {SourceReadFailed() ? TranslationError::TextMissing : TranslationError::TextEmpty,
         SourcePath()});
    CloseFiles();
    return false;
  }
  if (!MayReplaceTranslation()) {
    CloseFiles();
    Front().DiscardInput();
    return false;
  }
  if (!platform::CreateTextReplacing(TranslationFile, state::TranslationFilePath(), 65536)) {
    platform::IOResult();  // reported below
    Front().ReportError({TranslationError::CannotCreateTranslation, state::TranslationFilePath()});
    CloseFiles();
    return false;
  }
  state::TranslationEncoding = SourceEncoding();
  return true;
}

// The engine at the start of the source.
void StartNewTranslation() {
  EngineState& e = Engine;
  Front().ShowSourceLine(e.NextLine);
  e.SentenceStart = true;
  e.WordPending = false;
  e.JoinNext = false;
  e.CarriedText.clear();
  e.OutputLine.clear();
  e.CurrentLine.clear();
  e.CurrentWord = {};
  e.LookAheadText = kStartMarker;
  e.LookAheadPrevious.clear();
  e.LookAheadSentenceStart = true;
  e.JoinedParticle.clear();
  e.CapitalHandedOn = false;
  e.PairedWord.clear();
  CheckSubjectFile();
  e.LineNumber = 0;
  BeginDraft();
}

// The next source line becomes the current one.
void StartLine() {
  EngineState& e = Engine;
  e.CopiedLineStart = FindDividedAddress(e.CurrentLine, e.NextLine).continuation;
  size_t carried = std::min(e.CarriedText.size(), e.NextLine.size());
  e.LineRest = e.NextLine.substr(carried);
  e.CurrentLine = e.NextLine;
  e.LinePosition = carried + 1;
  e.CarriedText.clear();
  // The carried word took the indentation with it: the rest of the line, when it begins
  // an output line, begins after the same indentation.
  if (carried > 0 && e.OutputLine.empty() &&
      e.LineRest.view().find_first_not_of(' ') != std::string_view::npos)
    BeginIndentedOutputLine(e.CurrentLine);
  ReadSourceLine();
  // A word split by a hyphen at the line end: a letter, "-" (or the typesetter's hyphen),
  // and a letter on NextLine after its indentation. A dash after a blank stays a dash.
  // Not before "und", "oder" …: "Kurz-" / "und Langform" keeps its hyphen.
  // An address, path or name copied as it stands keeps its "-" ("/var/house-").
  std::string_view rest = e.LineRest.view();
  size_t hyphen = HyphenAtEnd(rest);
  // A name copied as it stands on NextLine keeps the hyphen before it ("man‐" / "conv(1)");
  // a letter standing alone there is the end of a word ("x-" / "y").
  size_t indentation = IndentationSize(e.NextLine);
  std::string next = e.NextLine.substr(indentation);
  bool englishSource = state::Settings.TranslationDirection == state::Direction::EnglishToGerman;
  bool split = hyphen > 0 && rest.size() > hyphen &&
               IsWordLetterAt(rest, LastCharacterStart(rest.substr(0, rest.size() - hyphen))) &&
               IsWordLetterAt(next, 0) && !BeginsWithConjunction(next) &&
               !EndsInCopiedText(e.CurrentLine) &&
               FindDividedAddress(e.CurrentLine, e.NextLine).continuation == 0 &&
               VerbatimLength(e.NextLine, indentation, englishSource) <= LetterRunSize(next);
  if (split) {
    e.LineRest.DropBack(hyphen);
    e.LineJoin.clear();
  } else if (GoesOnInNextLine(e.CurrentLine)) {
    e.LineJoin.clear();  // the blanks at the end of the piece join it to the next one
  } else {
    e.LineJoin = " ";
  }
  ++e.LineNumber;
  Front().ShowSourceLine(e.NextLine);
  Front().ShowLineNumber();
  if (e.LookAheadText == kStartMarker) e.LookAheadText = e.LineRest.str();
  e.LookAheadText.Append(FollowingText());
  e.LookAheadText.DropBack(HyphenAtEnd(e.LookAheadText.view()));
}

// The translation file could not be written (a full disk): the translation stops, its
// file is given up and "varomik.tmp" stays as it was; the unknown words are kept.
bool StopForWriteError() {
  CloseFiles();
  Front().ReportError({TranslationError::WriteFailed, state::TranslationFilePath()});
  Front().ReportError(WriteUnknownWords());
  KeepPreviousTranslation();
  Front().GiveBack();
  Front().DiscardInput();
  Engine.RequestedEntry.reset();
  return false;
}

// Between words, Esc interrupts and F4 switches between asking and the first translation.
// False when interrupted (or when the translation file cannot be written).
bool KeyTest() {
  if (TranslationFile.writeFailed) return StopForWriteError();
  switch (Front().PollInterruption()) {
    case Poll::Interrupt:
      Engine.CurrentWord.translations.clear();
      EndInterrupted(true);
      return false;
    case Poll::ToggleAsking: {
      std::string& mode = state::Settings.SelectionMode;
      mode = mode == state::selection::Ask ? state::selection::First : state::selection::Ask;
      Front().ShowStatus();
      return true;
    }
    case Poll::Nothing:
      return true;
  }
  return true;
}

// The characters of LineRest, a word step at every letter. False when interrupted.
bool CharacterLoop() {
  EngineState& e = Engine;
  size_t indentation = e.CurrentLine.find_first_not_of(' ');
  bool englishSource = state::Settings.TranslationDirection == state::Direction::EnglishToGerman;
  DividedAddress divided = FindDividedAddress(e.CurrentLine, e.NextLine);
  while (!e.LineRest.empty()) {
    char c = e.LineRest[0];
    size_t index = e.LinePosition - 1;  // of c in CurrentLine
    if (TookSegmentFromMemory(index, indentation)) continue;
    // The parts of an address divided at a line end are copied with the hyphen.
    size_t verbatim = VerbatimLength(e.CurrentLine, index, englishSource);
    if (divided.continuation > 0 && index == divided.start) verbatim = e.LineRest.size();
    if (e.CopiedLineStart > 0 && index == indentation) verbatim = e.CopiedLineStart;
    if (verbatim > 0) {
      CopyVerbatim(std::min(verbatim, e.LineRest.size()));
      continue;
    }
    if (IsWordLetterAt(e.LineRest.view(), 0)) {
      if (!WordStep() || !KeyTest()) return false;
      continue;
    }
    // The blank goes with the word left out that it precedes; after a line's first word,
    // when that was left out ("   Um  dem …"), the blanks behind it go, so that the
    // line keeps its indentation.
    size_t firstBlank = indentation == std::string::npos ? indentation
                                                          : e.CurrentLine.find(' ', indentation);
    bool afterSilentFirstWord =
        c == ' ' && firstBlank != std::string::npos && index >= firstBlank &&
        e.CurrentLine.find_first_not_of(' ', firstBlank) > index &&
        e.OutputLine.find_first_not_of(' ') == std::string::npos;
    // The indentation of a line that goes on in an output line with text is not text: it
    // neither ends a join ("Kinder-" / "  Garten") nor takes room.
    bool lineBegun = e.OutputLine.find_first_not_of(' ') != std::string::npos;
    if (c == ' ' && (SilentWordFollows() || afterSilentFirstWord ||
                     (index < indentation && lineBegun))) {
      e.LineRest.Take(1);
      ++e.LinePosition;
      continue;
    }
    // Every other character is copied whole, whatever its bytes.
    size_t size = CharacterSize(e.LineRest.view(), 0);
    std::string character(e.LineRest.view().substr(0, size));
    // The full stop of a number or an ordinal ("1.1", "2. Lektion") ends no sentence.
    bool number = c == '.' && index > 0 && IsDigit(e.CurrentLine[index - 1]);
    if ((EndsSentence(c) && !number) || (c == ':' && e.LinePosition == e.CurrentLine.size()))
      e.SentenceStart = true;
    EndJoin(c == ' ');
    WrapBeforeCharacter(character);
    // The indentation of a line is kept where it begins an output line.
    bool keep = index < indentation || c != ' ' ||
                e.OutputLine.find_first_not_of(' ') != std::string::npos;
    if (keep) e.OutputLine += character;
    if (keep && index < indentation)
      Front().ShowOutputText(character, false);  // the indentation shows too
    else
      Front().ShowOutputChar(character);
    e.LineRest.Take(size);
    e.LinePosition += size;
  }
  return true;
}

bool AtEndOfText() { return SourceAtEnd() && !NextLineRead(); }

// The end of a source line, which may go on in the same paragraph.
void EndLine() {
  EngineState& e = Engine;
  const state::SettingsRecord& s = state::Settings;
  NoteSourceLineEnd(e.CurrentLine, GoesOnInNextLine(e.CurrentLine), !e.CarriedText.empty());
  // A piece of a longer line of the file: its output line goes on with the next piece.
  if (GoesOnInNextLine(e.CurrentLine)) {
    WriteSettledOutput();
    return Front().FinishSourceLine();
  }
  size_t length = CharacterCount(e.CurrentLine);
  if (e.LineJoin == " " && length > s.ParagraphLength && e.CarriedText.empty() && s.WrapOutput) {
    // A translation that combines with the next one goes on without a blank.
    if (CharacterCount(e.OutputLine) < s.OutputWidth) {
      if (!e.OutputLine.empty() && !e.JoinNext) e.OutputLine += ' ';
    } else if (!e.NextLine.empty()) {
      WriteOutputLine();  // a full line: the paragraph goes on in the next one
    }
    if (!e.JoinNext) Front().ShowOutputChar(" ");
  }
  if (length <= s.ParagraphLength || !s.WrapOutput || e.NextLine.empty()) {
    if (!Front().OutputAtRowStart() || length == 0) Front().StartOutputRow();
    if (!e.OutputLine.empty() && e.OutputLine.back() == ' ') e.OutputLine.pop_back();
    // The last line of the text is written without a line end when the translation ends,
    // unless it is empty: its line end is then all there is of it. A line whose text all
    // went with a word of the line before gives none, as an empty one would read as the
    // end of a paragraph.
    bool allCarried = e.OutputLine.empty() && length > 0;
    if ((!AtEndOfText() || length == 0) && !allCarried) WriteOutputLine();
    e.JoinNext = false;  // "Kinder-" ends the line; the next one begins with its own word
    // A paragraph ends at an empty line, and with WrapOutput at a short one; a line break
    // inside a sentence starts none.
    if (length == 0 || (s.WrapOutput && length <= s.ParagraphLength)) e.SentenceStart = true;
  }
  Front().FinishSourceLine();
}

// The whole source is translated.
void FinishTranslation() {
  if (!Engine.OutputLine.empty()) WriteOutputText(Engine.OutputLine, false);
  // A source that could not be read to its end has been translated as far as it could.
  if (SourceReadFailed()) Front().ReportError({TranslationError::TextMissing, SourcePath()});
  CloseSource();
  bool written = platform::CloseText(TranslationFile);
  platform::IOResult();  // a failure is `written`
  if (!written) {
    StopForWriteError();
    return;
  }
  KeepDraftRecord();
  Front().ReportError(WriteUnknownWords());
  Front().Finished();
  Front().GiveBack();
}

// Lines until the end of the source or an interruption.
void TranslateLines() {
  for (;;) {
    if (!CharacterLoop()) return;
    EndLine();
    if (TranslationFile.writeFailed) {
      StopForWriteError();
      return;
    }
    if (AtEndOfText()) break;
    StartLine();
  }
  FinishTranslation();
}

}  // namespace

TranslationFront& Front() { return front ? *front : ScreenFront(); }

void EndInterrupted(bool resumable) {
  if (InterruptTranslation())
    state::TranslationResumable = resumable;
  else
    KeepPreviousTranslation();
}

bool TookOfferedSegment() {
  std::optional<MemorySegment> segment = TakeAcceptedSegment();
  if (!segment) return false;
  OutputInstead(std::min(segment->length, Engine.LineRest.size()), std::move(segment->translation),
                true);
  return true;
}

// The front is the running translation's until it returns, also when it is refused.
class FrontScope {
 public:
  explicit FrontScope(TranslationFront& running) : before_(front) { front = &running; }
  ~FrontScope() { front = before_; }
  FrontScope(const FrontScope&) = delete;
  FrontScope& operator=(const FrontScope&) = delete;

 private:
  TranslationFront* before_;
};

namespace {

void Run(const std::string& dosPath, const std::optional<std::string>& changedTranslations) {
  state::FailureFlag = false;
  bool continuation = dosPath == kContinuationName;
  // A translation killed while it ran left the temporaries of its files behind.
  platform::RemoveLeftTemporaries(state::TranslationFilePath());
  platform::RemoveLeftTemporaries(UnknownWordFilePath());
  // A continuation goes on in the direction it was made in, before anything of that
  // direction (its unknown words, its index) is read.
  state::Direction direction = state::Settings.TranslationDirection;
  if (continuation && !ContinuationDirection(direction)) {
    Front().DiscardInput();
    return;
  }
  DirectionScope scope(direction);
  previousExists = state::TranslationExists;
  previousResumable = state::TranslationResumable;
  previousSaved = state::TranslationSaved;
  state::TranslationExists = state::TranslationResumable = state::TranslationSaved = false;
  // Whatever refuses the translation from here on leaves "varomik.tmp" as it was.
  if (!continuation && !OpenNewTranslation(dosPath)) return KeepPreviousTranslation();
  // The unknown words so far and the index.
  ListLoad list = LoadUnknownWords(!continuation && state::Settings.FreshUnknownList);
  Front().ReportError(list.fault);
  bool indexLoaded = list && dictionary::LoadIndex();
  if (list && !indexLoaded)
    Front().ReportError({TranslationError::IndexMissing, dictionary::IndexFilePath()});
  if (!indexLoaded) {
    CloseFiles();
    ClearUnknownWords();
    return KeepPreviousTranslation();
  }
  state::TranslationExists = true;
  Front().Begin(dosPath);

  if (!continuation) {
    // A new translation from its first line. A long text comes to every letter: their
    // files are read at once, side by side.
    if (SourceSize() >= kLongText) dictionary::PrepareLetterFiles();
    StartNewTranslation();
    StartLine();
    TranslateLines();
    return;
  }
  // Going on where the record says, in the choice it stopped in if there was one. A
  // continuation that cannot start keeps its record and stays possible.
  std::string source;
  ResumeTranslation(source, changedTranslations);
  if (state::FailureFlag) {
    ClearUnknownWords();
    KeepPreviousTranslation();
    Front().GiveBack();
    Front().DiscardInput();
    return;
  }
  Front().ShowContinued(source);
  if (!Engine.CurrentWord.translations.empty() && (!OutputKnownWord() || !KeyTest())) return;
  TranslateLines();
}

}  // namespace

std::optional<EntryRequest> RunTranslation(const std::string& dosPath, TranslationFront& running,
                                           const std::optional<std::string>& changedTranslations) {
  FrontScope watched(running);
  Engine.RequestedEntry.reset();
  Run(dosPath, changedTranslations);
  return std::exchange(Engine.RequestedEntry, std::nullopt);
}

}  // namespace translation
