#include "translation/continuation.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "dictionary/entry.h"
#include "platform/files.h"
#include "state/continuation_record.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/translation_file.h"
#include "translation/engine.h"
#include "translation/draft_lines.h"
#include "translation/engine_state.h"
#include "translation/look_ahead.h"
#include "translation/pick_translation.h"
#include "translation/source_reader.h"
#include "translation/text_translation.h"
#include "translation/unknown_words.h"
#include "translation/utf8_text.h"

namespace translation {

namespace {

constexpr size_t kWriteBuffer = 65536;

const char* Flag(bool value) { return value ? "TRUE" : "FALSE"; }

// The record's numbers have been checked to be digits only (at most 18 of them).
int64_t Number(const std::string& digits) {
  int64_t n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

// The continuation cannot go on, for `error` (None: nothing to say) at `file`.
void Fail(TranslationError error, const std::string& file = state::TranslationFilePath()) {
  state::FailureFlag = true;
  Front().ReportError({error, file});
}

void ReportDamagedRecord() { Fail(TranslationError::RecordDamaged); }

// The translations of CurrentWord: those the entry dialog has changed, when it has
// (remarks removed as the look-ahead removes them; none left means the entry was deleted,
// and the stored ones stay), else the stored ones.
std::string CurrentTranslations(const std::string& stored,
                                const std::optional<std::string>& changedTranslations) {
  if (!changedTranslations) return stored;
  std::string changed = WithoutRemarks(*changedTranslations);
  return HasTranslation(changed) ? changed : stored;
}

// What a record says, before it is taken into the engine.
struct StoredState {
  EngineState engine;
  std::string sourcePath;
  int64_t sourcePosition = 0;
  // An older record's current and next line as it holds them, in CP437 as the source
  // was read then; empty lines for a record in UTF-8.
  bool cp437 = false;
  std::string olderCurrentLine, olderNextLine;
};

// The record's lines (their shape already recognised) as an engine state; false when
// they do not fit together: the rest of the line must be the current line's text at the
// stored position, and the carried text the beginning of the next line. An older record
// is taken into this version's form first (state::RecordInUtf8Form).
bool ParseRecord(const std::vector<std::string>& record, StoredState& s) {
  EngineState& e = s.engine;
  s.cp437 = !state::RecordInUtf8(record);
  if (s.cp437) {
    s.olderCurrentLine = record[5];
    s.olderNextLine = record[6];
  }
  const std::vector<std::string> r = state::RecordInUtf8Form(record);
  int64_t lineNumber = Number(r[0].substr(1));
  int64_t linePosition = Number(r[9]);
  if (lineNumber > std::numeric_limits<int32_t>::max()) return false;
  e.LineNumber = static_cast<int32_t>(lineNumber);
  s.sourcePath = r[1];
  e.SentenceStart = r[2] == "TRUE";
  e.WordPending = r[3] == "TRUE";
  e.LineRest = r[4];
  e.CurrentLine = r[5];
  e.NextLine = r[6];
  e.CarriedText = r[7];
  e.LineJoin = r[8];
  s.sourcePosition = Number(r[10]);
  e.LookAheadText = r[11];
  // The record holds the translations in UTF-8, the engine as the dictionary gives them.
  e.CurrentWord = {r[12], ToDictionary(r[13])};
  e.NextWord = {r[14], ToDictionary(r[15])};
  e.ThirdWord = {r[16], ToDictionary(r[17])};
  if (s.sourcePath.empty() || linePosition < 1 ||
      linePosition > static_cast<int64_t>(e.CurrentLine.size()) + 1)
    return false;
  e.LinePosition = static_cast<size_t>(linePosition);
  return e.CurrentLine.compare(e.LinePosition - 1, e.LineRest.size(), e.LineRest.view()) == 0 &&
         e.NextLine.compare(0, e.CarriedText.size(), e.CarriedText) == 0;
}

// The record at the end of the translation file at `dosPath`; false when there is none
// (`damaged` when the start of one is there) or the file cannot be read.
bool ReadStoredRecord(const std::string& dosPath, std::vector<std::string>& record,
                      bool* damaged = nullptr) {
  state::TranslationFileReader reader;
  if (!reader.Open(dosPath)) {
    platform::IOResult();  // the false return
    return false;
  }
  for (std::string line; reader.NextLine(line);) {
  }
  bool complete = !reader.ReadFailed();
  reader.Close();
  platform::IOResult();  // a read error is `complete`
  record = reader.Record();
  if (damaged) *damaged = reader.RecordDamaged();
  return complete && reader.HasRecord();
}

// A continuation that was cut short (a kill while an earlier version of the program
// copied the translation) leaves the interrupted translation in "varomik.xxx" and a part
// of its text in "varomik.tmp". It is taken back when "varomik.tmp" holds no record and
// its text is the beginning of "varomik.xxx"; any other "varomik.xxx" beside a
// translation without a record is kept with it, and the continuation is refused.
// False (FailureFlag) when the continuation cannot go on.
bool RecoverIntermediateFile() {
  std::string xxx = state::IntermediateFilePath();
  if (!platform::FileExists(xxx)) return true;
  std::vector<std::string> record;
  if (ReadStoredRecord(state::TranslationFilePath(), record)) {
    // The translation file is whole: the intermediate file is an older copy, which a
    // later continuation tries again to remove when it cannot be removed now.
    if (!platform::EraseFile(xxx)) platform::IOResult();
    return true;
  }
  std::string partial, whole;
  bool tmpThere = platform::FileExists(state::TranslationFilePath());
  if (tmpThere && !platform::ReadFileContents(state::TranslationFilePath(), partial))
    tmpThere = false;
  bool readable = platform::ReadFileContents(xxx, whole);
  platform::IOResult();  // a failure is `readable`, refused below
  if (!readable || !ReadStoredRecord(xxx, record) ||
      whole.compare(0, partial.size(), partial) != 0) {
    Fail(TranslationError::IntermediateKept, xxx);
    return false;
  }
  if (tmpThere && !platform::EraseFile(state::TranslationFilePath())) {
    platform::IOResult();  // reported below
    Fail(TranslationError::CannotRename);
    return false;
  }
  if (!platform::RenameFile(xxx, state::TranslationFilePath())) {
    platform::IOResult();  // reported below
    Fail(TranslationError::CannotRename, xxx);
    return false;
  }
  return true;
}

// The source read again from its start up to the stored position: it must end there with
// the stored line count, the current line and the next line, or it is no longer the text
// that was translated. Leaves the source open there.
bool SourceFitsRecord(const StoredState& s) {
  if (!OpenSource(s.sourcePath)) {
    Front().ReportError(UnopenedSourceFault());
    state::FailureFlag = true;
    return false;
  }
  if (SourceSize() < s.sourcePosition) {
    CloseSource();
    Fail(TranslationError::TextShorter, s.sourcePath);
    return false;
  }
  std::string current, next;
  int64_t reads = int64_t{s.engine.LineNumber} + 1;
  bool fits = true;
  for (int64_t n = 0; n < reads; ++n) {
    if (SourceAtEnd()) {
      // Reads at the end give empty lines and stay where they are; one of them tells the
      // reader that no line follows.
      current = reads - n >= 2 ? "" : next;
      next.clear();
      ReadSourceLine();
      break;
    }
    if (SourcePosition() >= s.sourcePosition) {
      fits = false;
      break;
    }
    ReadSourceLine();
    current = std::move(next);
    next = Engine.NextLine;
  }
  // An older record holds the lines as the source was read into CP437 then.
  auto same = [&s](const std::string& read, const std::string& stored, const std::string& older) {
    return s.cp437 ? OlderReading(read) == older : read == stored;
  };
  fits = fits && SourcePosition() == s.sourcePosition &&
         same(next, s.engine.NextLine, s.olderNextLine) &&
         (s.engine.LineNumber == 0 || same(current, s.engine.CurrentLine, s.olderCurrentLine));
  if (fits) return true;
  CloseSource();
  Fail(TranslationError::TextChanged, s.sourcePath);
  return false;
}

// The text of the translation file, without its record, into a new translation file that
// replaces the old one when it is closed, in UTF-8; the line before the record is the
// output line in progress. The text of a record in UTF-8 is copied as it is, a byte that
// is no UTF-8 included (it came so from the source); that of an older record (`cp437`)
// is CP437.
bool CopyTranslatedText(bool cp437) {
  state::TranslationFileReader reader;
  if (!reader.Open(state::TranslationFilePath())) {
    platform::IOResult();  // reported below
    Fail(TranslationError::TranslationMissing);
    return false;
  }
  if (!platform::CreateTextReplacing(TranslationFile, state::TranslationFilePath(), kWriteBuffer)) {
    platform::IOResult();  // reported below
    reader.Close();
    Fail(TranslationError::CannotCreateTranslation);
    return false;
  }
  std::string held, line;
  bool holding = false;
  size_t lines = 0;
  while (reader.NextLine(line)) {
    if (holding) {
      platform::WriteLine(TranslationFile, held);
      ++lines;
    }
    held = cp437 ? state::TranslationLineInUtf8(line) : std::move(line);
    holding = true;
  }
  bool readFailed = reader.ReadFailed() || !reader.HasRecord();
  reader.Close();
  platform::IOResult();  // a read error is `readFailed`
  if (readFailed || TranslationFile.writeFailed) {
    platform::AbandonText(TranslationFile);
    platform::IOResult();  // reported below
    Fail(readFailed ? TranslationError::TranslationMissing : TranslationError::WriteFailed);
    return false;
  }
  Engine.OutputLine = holding ? held : "";
  ResumeDraft(lines);
  return true;
}

}  // namespace

bool InterruptTranslation() {
  const EngineState& e = Engine;
  std::vector<std::string> record = {
      std::string(1, state::kContinuationMark) + std::to_string(e.LineNumber),
      SourcePath(),
      Flag(e.SentenceStart),
      Flag(e.WordPending),
      e.LineRest.str(),
      e.CurrentLine,
      e.NextLine,
      e.CarriedText,
      e.LineJoin,
      std::to_string(e.LinePosition),
      std::to_string(SourcePosition()),
      e.LookAheadText.str()};
  for (const WordSlot* slot : {&e.CurrentWord, &e.NextWord, &e.ThirdWord}) {
    record.push_back(slot->key);
    record.push_back(FromDictionary(slot->translations));
  }
  record.emplace_back(state::DirectionMark(state::Settings.TranslationDirection));
  record.emplace_back(state::kUtf8RecordMark);
  platform::WriteLine(TranslationFile, e.OutputLine);
  for (const std::string& line : record) platform::WriteLine(TranslationFile, line);
  CloseSource();
  // The new translation file replaces the old one only when it is complete on disk.
  bool written = platform::CloseText(TranslationFile);
  platform::IOResult();  // a failure is `written`, reported next
  if (written) KeepDraftRecord();
  if (!written) Front().ReportError({TranslationError::WriteFailed, state::TranslationFilePath()});
  Front().ReportError(WriteUnknownWords());
  Front().GiveBack();
  if (!Engine.RequestedEntry) Front().DiscardInput();
  return written;
}

bool ContinuationDirection(state::Direction& direction) {
  state::FailureFlag = false;
  direction = state::Settings.TranslationDirection;
  if (!RecoverIntermediateFile()) return false;
  std::vector<std::string> record;
  if (!ReadStoredRecord(state::TranslationFilePath(), record) ||
      state::RecordDirection(record, direction))
    return true;
  if (Front().Confirm(Question::ContinueInCurrentDirection)) return true;
  Fail(TranslationError::None);
  return false;
}

void ResumeTranslation(std::string& source, const std::optional<std::string>& changedTranslations) {
  state::FailureFlag = false;
  if (!RecoverIntermediateFile()) return;
  std::vector<std::string> record;
  bool damaged = false;
  if (!ReadStoredRecord(state::TranslationFilePath(), record, &damaged)) {
    // No record: the text stays as it is and nothing can be continued.
    if (!platform::FileExists(state::TranslationFilePath()))
      return Fail(TranslationError::TranslationMissing);
    if (damaged) return ReportDamagedRecord();
    return Fail(TranslationError::None);
  }
  StoredState stored;
  if (!ParseRecord(record, stored)) return ReportDamagedRecord();
  if (!SourceFitsRecord(stored)) return;
  state::TranslationEncoding = SourceEncoding();
  if (!CopyTranslatedText(stored.cp437)) {
    CloseSource();
    return;
  }
  // The engine as the record left it; the source is read up to the stored position.
  std::string outputLine = std::move(Engine.OutputLine);
  std::string& key = stored.engine.CurrentWord.key;
  std::string translations =
      CurrentTranslations(stored.engine.CurrentWord.translations, changedTranslations);
  key = CutCharacters(key, dictionary::kMaxKeyLength);
  stored.engine.CurrentWord.translations = translations;
  Engine = std::move(stored.engine);
  Engine.OutputLine = std::move(outputLine);
  Engine.JoinNext = OutputAwaitsJoin();
  source = stored.sourcePath;
  state::CurrentFileName = source;
}

}  // namespace translation
