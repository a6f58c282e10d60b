#include "translation/output_line.h"

#include "dictionary/letters.h"
#include "platform/files.h"
#include "state/settings.h"
#include "translation/engine_state.h"

namespace translation {

namespace {

bool Wrapping() { return state::Settings.WrapOutput; }

// The text before the last blank is written; OutputLine keeps the text after it.
void BreakAtLastBlank() {
  std::string& line = Engine.OutputLine;
  size_t blank = line.rfind(' ');
  if (blank == std::string::npos || blank == 0) {
    WriteOutputLine();
    return;
  }
  std::string rest = line.substr(blank + 1);
  line.resize(blank);
  WriteOutputLine();
  line = std::move(rest);
}

void WriteWithoutTrailingBlank() {
  if (Engine.OutputLine.back() == ' ') Engine.OutputLine.pop_back();
  WriteOutputLine();
}

// A word joined to the translation before it ("Kinder-" and "garten") is not broken: the
// line is broken before the first part, which goes on with the second. Without a blank to
// break at, the line is written with the hyphen and the second part begins the next one.
void BreakBeforeJoinedWord() {
  BreakAtLastBlank();
  if (Engine.OutputLine.empty()) Engine.JoinNext = false;
}

}  // namespace

void WriteOutputLine() {
  platform::WriteLine(TranslationFile, Engine.OutputLine);
  Engine.OutputLine.clear();
}

void WrapBeforeCharacter(char c) {
  const std::string& line = Engine.OutputLine;
  if (!Wrapping() || line.empty() || line.size() != state::Settings.OutputWidth) return;
  if (c == ' ' || line.back() == ' ')
    WriteOutputLine();
  else
    BreakAtLastBlank();
}

void WrapBeforeWord(size_t length) {
  const std::string& line = Engine.OutputLine;
  if (!Wrapping() || line.empty() || line.size() + length <= state::Settings.OutputWidth) return;
  if (Engine.JoinNext) return BreakBeforeJoinedWord();
  char last = line.back();
  if (last == ' ' || last == '-' || last == '\\' || last == '/' ||
      dictionary::IsLetter(static_cast<uint8_t>(last)))
    WriteWithoutTrailingBlank();
  else
    BreakAtLastBlank();
}

void EndJoin(bool keepHyphen) {
  EngineState& e = Engine;
  if (!e.JoinNext) return;
  e.JoinNext = false;
  if (!keepHyphen && !e.OutputLine.empty() && e.OutputLine.back() == '-') e.OutputLine.pop_back();
}

void WrapBeforeChosenWord(size_t length) {
  const std::string& line = Engine.OutputLine;
  if (line.empty() || line.size() + length <= kAreaWidth) return;
  if (Engine.JoinNext)
    BreakBeforeJoinedWord();
  else
    WriteWithoutTrailingBlank();
}

}  // namespace translation
