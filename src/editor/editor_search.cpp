// F7 and Shift+F7: searching the text for a string forward and backward; Ctrl+F7:
// case and umlauts counting or not. Alt+F7's replace asks and finds as they do.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/letters.h"
#include "editor/editor_commands.h"
#include "editor/editor_screen.h"
#include "editor/editor_search.h"
#include "editor/editor_state.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr size_t kSearchLength = 78;
constexpr int kHitColumn = 20;    // window column of a hit that lies right of the window
constexpr int kStatusColumn = 2;  // 0-based screen column where the status line's text begins
constexpr uint8_t kSelectedAttr = crt::Black << 4 | crt::LightGray;

// The field of a text asked for on the status line; the text is the user's UTF-8.
constexpr ui::FieldSettings kSearchField{
    .width = 78, .rows = 1, .maxLength = kSearchLength, .utf8 = true};

std::string ReadField(const std::string& initial) { return ui::InputField(kSearchField, initial); }

// The last text shown selected at `fieldColumn` (0-based), and the user's answer to it.
bool EditSelected(const std::string& last, int fieldColumn, std::string& answer) {
  int cells =
      static_cast<int>(std::min<size_t>(platform::CountUtf8(last), 80 - static_cast<size_t>(fieldColumn)));
  ui::WriteUtf8At(last, cells, fieldColumn, 24, kSelectedAttr);
  ui::WaitEvent();
  auto c = static_cast<uint8_t>(ui::EventChar);
  if (c == platform::typed::Esc) return false;
  if (ui::MouseClicked || ui::EventCode == platform::key::Enter) {
    answer = last;
    return true;
  }
  std::string initial = last;
  if (!ui::MouseClicked && ui::EventText >= U' ') {
    initial.clear();
    platform::AppendUtf8(initial, ui::EventText);
  } else if (ui::EventCode == platform::key::Backspace || ui::EventCode == platform::key::Del) {
    initial.clear();
  }
  crt::ClrEol();
  answer = ReadField(initial);
  return !state::FailureFlag;
}

// Asks for F7's text. False when the user cancelled (the old text stays) or gave none.
bool AskForSearchString(bool& changed) {
  std::string answer = Editor.SearchString;
  if (!AskOnStatusLine("Suchtext: ", answer)) return false;
  changed = answer != Editor.SearchString;
  Editor.SearchString = answer;
  return !answer.empty();
}

void ShowHit(size_t line, size_t position) {
  size_t rows = static_cast<size_t>(EditorRows());
  if (line <= rows) {
    Editor.TopLineOffset = 0;
    Editor.WindowRow = static_cast<int>(line);
  } else {
    Editor.WindowRow = EditorRows();
    Editor.TopLineOffset = line - rows;
  }
  if (position <= static_cast<size_t>(EditorWidth())) {
    Editor.WindowColumn = static_cast<int>(position);
    Editor.LeftColumnOffset = 0;
  } else {
    Editor.WindowColumn = kHitColumn;
    Editor.LeftColumnOffset = position - kHitColumn;
  }
}

// The cursor on `column` of its line, the window's columns kept when it shows there.
void ShowColumn(size_t column) {
  if (column > Editor.LeftColumnOffset &&
      column - Editor.LeftColumnOffset <= static_cast<size_t>(EditorWidth())) {
    Editor.WindowColumn = static_cast<int>(column - Editor.LeftColumnOffset);
  } else if (column <= static_cast<size_t>(EditorWidth())) {
    Editor.LeftColumnOffset = 0;
    Editor.WindowColumn = static_cast<int>(column);
  } else {
    Editor.WindowColumn = kHitColumn;
    Editor.LeftColumnOffset = column - kHitColumn;
  }
}

// The search text (UTF-8) in CP437; false when a character has no counterpart there.
bool SearchTextInCp437(std::string& cp437) {
  return platform::Utf8ToCp437Exactly(Editor.SearchString, cp437);
}

// Case and umlauts are folded as the dictionary folds them, in CP437 (one byte a column);
// a search text with a character CP437 lacks is compared as it is.
bool Folds() {
  std::string unused;
  return Editor.SearchIgnoresCase && SearchTextInCp437(unused);
}

// A line and the search text as compared: as they are, or folded.
std::string Folded(std::string cp437) {
  for (char& c : cp437) c = static_cast<char>(dictionary::FoldLetter(static_cast<uint8_t>(c)));
  return cp437;
}
std::string Comparable(std::string_view line) {
  return Folds() ? Folded(Cp437Columns(line)) : std::string(line);
}
// Nothing when the lines are CP437 and the text holds a character they cannot: it is not
// found.
std::optional<std::string> Wanted() {
  std::string cp437;
  bool inCp437 = SearchTextInCp437(cp437);
  if (Folds()) return Folded(cp437);
  if (Utf8Lines()) return Editor.SearchString;
  if (!inCp437) return std::nullopt;
  return cp437;
}

// The 1-based column of the last hit in `line` before column `before`; 0 without one.
size_t HitBefore(std::string_view line, size_t before) {
  std::optional<std::string> wanted = Wanted();
  if (!wanted) return 0;
  std::string text = Comparable(line);
  bool columns = Folds();
  size_t end = columns ? before - 1 : ByteOfColumn(line, before);
  if (end == 0) return 0;
  size_t at = text.rfind(*wanted, end - 1);
  if (at == std::string::npos) return 0;
  return columns ? at + 1 : ColumnOfByte(line, at);
}

// The nearest hit in the lines from `from` on (backward: from `from` back to line 1): its
// line and 1-based position, or false.
bool FindFrom(size_t from, bool backward, size_t& line, size_t& position) {
  if (from == 0) return false;
  SharedLineList.GoTo(from);
  for (size_t n = from; n >= 1 && n <= SharedLineList.Count(); backward ? --n : ++n) {
    SharedLineList.GoTo(n);
    std::string_view text = SharedLineList.CurrentText();
    size_t column = backward ? HitBefore(text, ColumnCount(text) + 1) : HitAtOrBehind(text, 1);
    if (column != 0) {
      line = n;
      position = column;
      return true;
    }
  }
  return false;
}

// A hit in the cursor line behind the cursor (backward: before it).
bool FindInCursorLine(bool backward) {
  std::string line = CursorLineText();
  size_t column =
      backward ? HitBefore(line, CursorColumn()) : HitAtOrBehind(line, CursorColumn() + 1);
  if (column == 0) return false;
  ShowColumn(column);
  return true;
}

void Search(bool backward) {
  bool changed = false;
  if (AskForSearchString(changed)) {
    ui::ShowStatus("Suchtext wird gesucht");
    // A new text is looked for from the top (backward: from the cursor).
    bool found = !(changed && !backward) && FindInCursorLine(backward);
    if (!found) {
      size_t line = 0, position = 0;
      size_t from = backward ? CursorLine() - 1 : changed ? 1 : CursorLine() + 1;
      if (FindFrom(from, backward, line, position)) {
        ShowHit(line, position);
      } else {
        ui::ShowStatus("Suchtext nicht gefunden.");
        platform::Delay(1500);
      }
    }
  }
  GoToCursorLine();
  DrawText();
  ShowStatusLine();
  state::FailureFlag = false;
  ui::FlushEvents();
}

}  // namespace

bool AskOnStatusLine(const std::string& prompt, std::string& text) {
  crt::Window(3, 25, 80, 25);
  crt::TextBackground(crt::LightGray);
  crt::TextColor(crt::Black);
  crt::ClrScr();
  crt::Write(prompt);
  std::string answer;
  if (text.empty()) {
    answer = ReadField(text);
    if (state::FailureFlag) return false;
  } else if (!EditSelected(text, kStatusColumn + static_cast<int>(prompt.size()), answer)) {
    return false;
  }
  text = answer;
  return true;
}

size_t HitAtOrBehind(std::string_view line, size_t from) {
  std::optional<std::string> wanted = Wanted();
  if (!wanted) return 0;
  std::string text = Comparable(line);
  bool columns = Folds();
  size_t at = text.find(*wanted, columns ? from - 1 : ByteOfColumn(line, from));
  if (at == std::string::npos) return 0;
  return columns ? at + 1 : ColumnOfByte(line, at);
}

size_t HitColumns() {
  std::optional<std::string> wanted = Wanted();
  if (!wanted) return 0;
  return Folds() || !Utf8Lines() ? wanted->size() : platform::CountUtf8(*wanted);
}

void ShowHitAt(size_t line, size_t column) {
  size_t rows = static_cast<size_t>(EditorRows());
  if (line > Editor.TopLineOffset && line - Editor.TopLineOffset <= rows) {
    Editor.WindowRow = static_cast<int>(line - Editor.TopLineOffset);
    ShowColumn(column);
  } else {
    ShowHit(line, column);
  }
}

void SearchText() { Search(false); }
void SearchTextBackward() { Search(true); }

void ToggleSearchCase() {
  Editor.SearchIgnoresCase = !Editor.SearchIgnoresCase;
  ui::ShowStatus(Editor.SearchIgnoresCase ? "Suche: Groß-/Kleinschreibung egal"_cp
                                          : "Suche: Groß-/Kleinschreibung beachten"_cp);
  platform::Delay(1500);
  ShowStatusLine();
}

}  // namespace editor
