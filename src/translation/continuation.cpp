#include "translation/continuation.h"

#include <cstdlib>

#include "dictionary/entry.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "state/translation_file.h"
#include "translation/engine_state.h"
#include "translation/look_ahead.h"
#include "translation/source_reader.h"
#include "translation/text_translation.h"
#include "translation/translation_screen.h"
#include "translation/unknown_words.h"
#include "ui/errors.h"
#include "ui/events.h"

namespace translation {

namespace {

// Output lines and the look-ahead text are not limited to 255 characters.
constexpr size_t kLongestLine = size_t{1} << 20;

const char* Flag(bool value) { return value ? "TRUE" : "FALSE"; }

int64_t Number(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

void WriteRecord(const std::string& text) { platform::WriteLine(TranslationFile, text); }

void CloseQuietly(platform::TextFile& file) {
  if (file.mode != platform::FileMode::Closed) platform::CloseText(file);
  platform::IOResult();
}

void Fail(int message) {
  state::FailureFlag = true;
  if (message) ui::ShowError(message);
}

// A continuation that cannot go on leaves the text translated so far, the output line in
// progress included, without the record.
void KeepTextOnly() {
  platform::WriteText(TranslationFile, Engine.OutputLine);
  CloseQuietly(TranslationFile);
}

// The translations of CurrentWord: those the entry dialog has just changed, when it has
// (remarks removed as the look-ahead removes them; none left means the entry was deleted,
// and the stored ones stay), else the stored ones.
std::string CurrentTranslations(const std::string& stored) {
  dictionary::DictionaryEntry& entry = dictionary::CurrentEntry;
  if (entry.EntryKey != kChangedEntryKey) return stored;
  std::string changed = WithoutRemarks(entry.EntryTranslations);
  return HasTranslation(changed) ? changed : stored;
}

// Returns the stored source position.
int64_t ReadRecord(platform::TextFile& old, const std::string& firstLine) {
  EngineState& e = Engine;
  auto next = [&old] { return platform::ReadLine(old, kLongestLine); };
  e.LineNumber = static_cast<int32_t>(Number(firstLine.substr(1)));
  state::CurrentFileName = state::Cut(next(), 79);
  e.SentenceStart = next() == "TRUE";
  e.WordPending = next() == "TRUE";
  e.LineRest = next();
  e.CurrentLine = next();
  e.NextLine = next();
  e.CarriedText = next();
  e.LineJoin = next();
  e.LinePosition = static_cast<size_t>(Number(next()));
  int64_t sourcePosition = Number(next());
  e.LookAheadText = next();
  std::string key = next();
  std::string translations = CurrentTranslations(next());
  dictionary::CurrentEntry.EntryKey = state::Cut(key, dictionary::kMaxKeyLength);
  dictionary::CurrentEntry.EntryTranslations = translations;
  e.CurrentWord = {dictionary::CurrentEntry.EntryKey, translations};
  e.NextWord.key = next();
  e.NextWord.translations = next();
  e.ThirdWord.key = next();
  e.ThirdWord.translations = next();
  return sourcePosition;
}

}  // namespace

void InterruptTranslation() {
  const EngineState& e = Engine;
  WriteRecord(e.OutputLine);
  WriteRecord(std::string(1, state::kContinuationMark) + std::to_string(e.LineNumber));
  WriteRecord(state::CurrentFileName);
  WriteRecord(Flag(e.SentenceStart));
  WriteRecord(Flag(e.WordPending));
  WriteRecord(e.LineRest);
  WriteRecord(e.CurrentLine);
  WriteRecord(e.NextLine);
  WriteRecord(e.CarriedText);
  WriteRecord(e.LineJoin);
  WriteRecord(std::to_string(e.LinePosition));
  WriteRecord(std::to_string(SourcePosition()));
  WriteRecord(e.LookAheadText);
  for (const WordSlot* slot : {&e.CurrentWord, &e.NextWord, &e.ThirdWord}) {
    WriteRecord(slot->key);
    WriteRecord(slot->translations);
  }
  CloseSource();
  CloseQuietly(TranslationFile);
  WriteUnknownWords();
  RestoreMainScreen();
  if (!WordEntryRequest) ui::FlushEvents();
}

void ResumeTranslation() {
  state::FailureFlag = false;
  std::string xxx = state::IntermediateFilePath();
  platform::EraseFile(xxx);
  platform::IOResult();
  if (!platform::RenameFile(state::TranslationFilePath(), xxx)) {
    platform::IOResult();
    return Fail(ui::error::TemporaryNotFound);
  }
  if (!platform::CreateText(TranslationFile, state::TranslationFilePath(), 4096)) {
    platform::IOResult();
    return Fail(ui::error::CannotCreateTemporary);
  }
  platform::TextFile old;
  if (!platform::OpenTextRead(old, xxx, 4096)) {
    CloseQuietly(TranslationFile);
    return Fail(ui::error::TemporaryNotFound);
  }

  // The text, each line written once the next one has been read: the line before the
  // record is the output line in progress.
  std::string held;
  bool holding = false;
  std::string line;
  bool record = false;
  while (!platform::AtEndOfFile(old)) {
    line = platform::ReadLine(old, kLongestLine);
    if (state::StartsContinuationRecord(line)) {
      record = true;
      break;
    }
    if (holding) platform::WriteLine(TranslationFile, held);
    held = std::move(line);
    holding = true;
  }
  if (!record) {
    if (holding) platform::WriteText(TranslationFile, held);
    CloseQuietly(old);
    CloseQuietly(TranslationFile);
    platform::EraseFile(xxx);
    platform::IOResult();
    return Fail(0);
  }
  Engine.OutputLine = holding ? held : "";
  int64_t sourcePosition = ReadRecord(old, line);

  CloseQuietly(old);
  if (!platform::EraseFile(xxx)) {
    platform::IOResult();
    KeepTextOnly();
    return Fail(0);
  }
  if (!OpenSource(state::CurrentFileName)) {
    KeepTextOnly();
    return Fail(ui::error::TextFileNotFound);
  }
  SeekSource(sourcePosition);
}

}  // namespace translation
