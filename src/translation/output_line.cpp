#include "translation/output_line.h"

#include <string>
#include <utility>

#include "platform/files.h"
#include "state/settings.h"
#include "translation/draft_lines.h"
#include "translation/engine_state.h"
#include "translation/utf8_text.h"

namespace translation {

namespace {

// An output line this long is written ahead, all but at least its last kKeptOutput
// characters.
constexpr size_t kSettledOutput = 65536;
constexpr size_t kKeptOutput = 1024;

OutputListener listener;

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

void ListenToOutput(OutputListener l) { listener = std::move(l); }

void WriteOutputText(std::string_view text, bool lineEnd) {
  if (lineEnd)
    platform::WriteLine(TranslationFile, text);
  else
    platform::WriteText(TranslationFile, text);
  NoteDraftText(text, lineEnd);
  if (listener) listener(text, lineEnd);
}

void WriteOutputLine() {
  WriteOutputText(Engine.OutputLine, true);
  Engine.OutputLine.clear();
}

void WriteSettledOutput() {
  std::string& line = Engine.OutputLine;
  if (Wrapping() || line.size() < kSettledOutput) return;
  size_t kept = line.find_last_not_of(' ', line.size() - kKeptOutput);
  if (kept == std::string::npos || kept == 0) return;
  // A character is written whole: the piece ends before the one that byte is part of.
  while (kept > 0 && (static_cast<uint8_t>(line[kept]) & 0xC0) == 0x80) --kept;
  if (kept == 0) return;
  WriteOutputText(std::string_view(line).substr(0, kept), false);
  line.erase(0, kept);
}

void WrapBeforeCharacter(std::string_view c) {
  const std::string& line = Engine.OutputLine;
  if (!Wrapping() || line.empty() || line.size() < state::Settings.OutputWidth ||
      CharacterCount(line) != state::Settings.OutputWidth)
    return;
  if (c == " " || line.back() == ' ')
    WriteOutputLine();
  else
    BreakAtLastBlank();
}

void WrapBeforeWord(size_t length) {
  const std::string& line = Engine.OutputLine;
  // A line's bytes are at least its characters: only a long one needs counting.
  if (!Wrapping() || line.empty() || line.size() + length <= state::Settings.OutputWidth ||
      CharacterCount(line) + length <= state::Settings.OutputWidth)
    return;
  // A word too long for the line goes after the indentation all the same: broken before
  // it, the line would hold nothing but blanks.
  if (line.find_first_not_of(' ') == std::string::npos) return;
  if (Engine.JoinNext) return BreakBeforeJoinedWord();
  char last = line.back();
  if (last == ' ' || last == '-' || last == '\\' || last == '/' ||
      IsWordLetterAt(line, LastCharacterStart(line)))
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
  if (line.empty() || line.size() + length <= kAreaWidth ||
      CharacterCount(line) + length <= kAreaWidth)
    return;
  if (Engine.JoinNext)
    BreakBeforeJoinedWord();
  else
    WriteWithoutTrailingBlank();
}

}  // namespace translation
