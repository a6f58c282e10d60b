#include "translation/text_translation.h"

#include "dictionary/index.h"
#include "dictionary/letters.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/translation_file.h"
#include "translation/continuation.h"
#include "translation/engine_state.h"
#include "translation/output_line.h"
#include "translation/source_reader.h"
#include "translation/translation_screen.h"
#include "translation/unknown_words.h"
#include "translation/word_step.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/file_select_dialog.h"
#include "ui/input_field.h"
#include "ui/screen.h"

namespace translation {

using platform::literals::operator""_cp;

bool WordEntryRequest = false;
EngineState Engine;
platform::TextFile TranslationFile;

namespace {

constexpr char kStartMarker[] = "{Start}";

void ResetEngine() {
  Engine = EngineState{};
  WordEntryRequest = false;
  if (TranslationFile.mode != platform::FileMode::Closed) platform::CloseText(TranslationFile);
  CloseSource();
  platform::IOResult();
}
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetEngine);

void CloseFiles() {
  if (TranslationFile.mode != platform::FileMode::Closed) platform::CloseText(TranslationFile);
  CloseSource();
  platform::IOResult();
}

bool IsLetter(char c) { return dictionary::IsLetter(static_cast<uint8_t>(c)); }

// Step 3: the translation file and the source of a new translation, and its first line.
bool OpenNewTranslation() {
  if (!platform::CreateText(TranslationFile, state::TranslationFilePath(), 4096)) {
    platform::IOResult();
    ui::ShowError(ui::error::CannotCreateTemporary);
    return false;
  }
  if (!OpenSource(state::CurrentFileName)) {
    ui::ShowError(ui::error::TextFileNotFound);
    CloseFiles();
    return false;
  }
  ReadSourceLine();
  if (SourceAtEnd() && Engine.NextLine.empty()) {
    ui::ShowError(ui::error::TextFileEmpty);
    CloseFiles();
    return false;
  }
  return true;
}

// Step 9: the engine at the start of the source.
void StartNewTranslation() {
  EngineState& e = Engine;
  ShowSourceLine(e.NextLine);
  e.SentenceStart = true;
  e.WordPending = false;
  e.CarriedText.clear();
  e.OutputLine.clear();
  e.CurrentLine.clear();
  e.CurrentWord = {};
  e.LookAheadText = kStartMarker;
  e.LineNumber = 0;
}

// L: the next source line becomes the current one.
void StartLine() {
  EngineState& e = Engine;
  size_t carried = std::min(e.CarriedText.size(), e.NextLine.size());
  e.LineRest = e.NextLine.substr(carried);
  e.CurrentLine = e.NextLine;
  e.LinePosition = carried + 1;
  e.CarriedText.clear();
  ReadSourceLine();
  // A word split by a hyphen at the line end: a letter, "-", and a letter on NextLine. A
  // dash after a blank stays a dash.
  const std::string& rest = e.LineRest;
  bool split = rest.size() >= 2 && rest.back() == '-' && IsLetter(rest[rest.size() - 2]) &&
               !e.NextLine.empty() && IsLetter(e.NextLine[0]);
  if (split) {
    e.LineRest.pop_back();
    e.LineJoin.clear();
  } else {
    e.LineJoin = " ";
  }
  ++e.LineNumber;
  ShowSourceLine(e.NextLine);
  ShowLineNumber();
  if (e.LookAheadText == kStartMarker) e.LookAheadText = e.LineRest;
  e.LookAheadText += e.LineJoin + e.NextLine;
  if (!e.LookAheadText.empty() && e.LookAheadText.back() == '-') e.LookAheadText.pop_back();
}

// C.7: between words, Esc interrupts and F4 switches between asking and the first
// translation. False when interrupted.
bool KeyTest() {
  if (!ui::KeyAvailable()) return true;
  ui::WaitEvent();
  if (ui::EventCode == platform::key::Esc) {
    Engine.CurrentWord.translations.clear();
    InterruptTranslation();
    state::TranslationResumable = true;
    return false;
  }
  if (ui::EventCode == platform::key::F4) {
    std::string& mode = state::Settings.SelectionMode;
    mode = mode == state::selection::Ask ? state::selection::First : state::selection::Ask;
    ShowTranslationStatus();
  }
  ui::FlushEvents();
  return true;
}

// C: the characters of LineRest, a word step at every letter. False when interrupted.
bool CharacterLoop() {
  EngineState& e = Engine;
  while (!e.LineRest.empty()) {
    char c = e.LineRest[0];
    if (IsLetter(c)) {
      if (!WordStep() || !KeyTest()) return false;
      continue;
    }
    if (EndsSentence(c) || (c == ':' && e.LinePosition == e.CurrentLine.size()))
      e.SentenceStart = true;
    WrapBeforeCharacter(c);
    if (!(e.OutputLine.empty() && c == ' ')) e.OutputLine += c;
    ShowOutputChar(c);
    e.LineRest.erase(0, 1);
    ++e.LinePosition;
  }
  return true;
}

bool AtEndOfText() { return SourceAtEnd() && Engine.NextLine.empty(); }

// E.1 to E.3: the end of a source line, which may go on in the same paragraph.
void EndLine() {
  EngineState& e = Engine;
  const state::SettingsRecord& s = state::Settings;
  size_t length = e.CurrentLine.size();
  if (e.LineJoin == " " && length > s.ParagraphLength && e.CarriedText.empty() && s.WrapOutput) {
    if (e.OutputLine.size() < s.OutputWidth) {
      if (!e.OutputLine.empty()) e.OutputLine += ' ';
    } else if (!e.NextLine.empty()) {
      WriteOutputLine();  // a full line: the paragraph goes on in the next one
    }
    ShowOutputChar(' ');
  }
  if (length <= s.ParagraphLength || !s.WrapOutput || e.NextLine.empty()) {
    if (!OutputAtRowStart() || length == 0) StartOutputRow();
    if (!e.OutputLine.empty() && e.OutputLine.back() == ' ') e.OutputLine.pop_back();
    // The last line of the text is written without a line end when the translation ends.
    if (!AtEndOfText()) WriteOutputLine();
    if (length <= s.ParagraphLength) e.SentenceStart = true;
  }
  FinishSourceLine();
}

// E.5: the whole source is translated.
void FinishTranslation() {
  if (!Engine.OutputLine.empty()) platform::WriteText(TranslationFile, Engine.OutputLine);
  CloseFiles();
  WriteUnknownWords();
  ui::ShowStatus("Übersetzung beendet       bel. Taste drücken"_cp);
  platform::Tone(800, 100);
  platform::Delay(200);
  ui::FlushEvents();
  ui::WaitEvent();
  ui::FlushEvents();
  RestoreMainScreen();
  WordEntryRequest = false;
}

// Lines until the end of the source or an interruption.
void TranslateLines() {
  for (;;) {
    if (!CharacterLoop()) return;
    EndLine();
    if (AtEndOfText()) break;
    StartLine();
  }
  FinishTranslation();
}

}  // namespace

std::string UnknownWordFilePath() { return state::ProgramDirectory + "unbek.lst"; }

void TranslateText(const std::string& name) {
  // 1. The source.
  state::FailureFlag = false;
  if (!name.empty()) {
    state::CurrentFileName = state::Cut(name, 79);
  } else if (!(state::FileManagerActive && !state::CurrentFileName.empty())) {
    state::CurrentFileName = "*.txt";
    if (!ui::FileSelectDialog()) return;
  }
  // 2.
  bool continuation = state::CurrentFileName == kContinuationName;
  bool wasResumable = state::TranslationResumable;
  state::TranslationExists = state::TranslationResumable = WordEntryRequest = false;
  // 3.
  if (!continuation && !OpenNewTranslation()) return;
  // 4, 5. The unknown words so far and the index; a continuation that cannot start keeps
  // its record and stays possible.
  if (!LoadUnknownWords(!continuation && state::Settings.FreshUnknownList) ||
      !dictionary::LoadIndex()) {
    CloseFiles();
    ClearUnknownWords();
    if (continuation) state::TranslationExists = state::TranslationResumable = wasResumable;
    return;
  }
  // 6, 7.
  state::TranslationExists = true;
  DrawTranslationScreen();
  ui::SetField(80, 1, 80);
  ui::CancelBoxColumn = 4;
  ui::CancelBoxRow = 3;

  if (!continuation) {
    // 9, 10.
    StartNewTranslation();
    StartLine();
    TranslateLines();
    return;
  }
  // 8. Going on where the record says, in the choice it stopped in if there was one.
  ResumeTranslation();
  if (state::FailureFlag) {
    ClearUnknownWords();
    RestoreMainScreen();
    ui::FlushEvents();
    return;
  }
  ShowContinuedScreen();
  if (!Engine.CurrentWord.translations.empty() && (!OutputKnownWord() || !KeyTest())) return;
  TranslateLines();
}

}  // namespace translation
