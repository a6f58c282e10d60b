#include "ui/input_field.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/crt.h"
#include "platform/keys.h"
#include "platform/reset.h"
#include "platform/screen.h"
#include "state/run_state.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace ui {

std::vector<std::string> InputHistory;

namespace {

void ResetInputField() { InputHistory.clear(); }

[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetInputField);

constexpr size_t kMaxText = 255;
namespace typed = platform::typed;
constexpr uint8_t kCtrlR = 18, kCtrlZ = 26;  // redo, undo

// The text as characters: CP437 bytes in a CP437 field, code points in a UTF-8 one.
using Characters = std::u32string;

// What the field looked like before a change, for Ctrl+Z and Ctrl+R.
struct Snapshot {
  Characters text;
  size_t cursor = 0;
};

// One call of the field. Positions in the text count from 0 (position `size` is the cell
// after the end); cells are columns and rows of the window, from 1. The start row moves
// up when the field scrolls, and may then lie above the window.
struct Field {
  const FieldSettings& settings;
  Characters text;
  int startColumn = 1;
  int startRow = 1;
  int lastRow = 1;  // the field's last row: its start row when it has only one
  size_t cursor = 0;
  size_t recall = 1;  // the next history entry F3 offers, from 1
  size_t shift = 0;   // in a field that scrolls sideways: the first position shown
  std::vector<Snapshot> undo, redo;
  bool typing = false;  // the last key typed a character: the next one joins its step
  // A field on the status row (a prompt) under the message that names a typed character
  // it cannot hold: the row as it was, given back at the next key.
  std::vector<platform::Cell> coveredRow;
};

constexpr int kStatusRow = 24;

Characters FromForm(const std::string& text, bool utf8) {
  Characters chars;
  if (!utf8) {
    for (char ch : text) chars += static_cast<char32_t>(static_cast<uint8_t>(ch));
    return chars;
  }
  for (size_t pos = 0; pos < text.size();) chars += platform::TakeUtf8(text, pos);
  return chars;
}

std::string ToForm(const Characters& chars, bool utf8) {
  std::string text;
  for (char32_t ch : chars) {
    if (utf8)
      platform::AppendUtf8(text, ch);
    else
      text += static_cast<char>(ch);
  }
  return text;
}

int Width(const Field& f) { return std::max<int>(1, f.settings.width); }

size_t MaxLength(const Field& f) { return std::min<size_t>(f.settings.maxLength, kMaxText); }

bool Scrolls(const Field& f) { return f.settings.scrolls && f.settings.rows == 1; }

// The refused characters are ASCII or CP437 bytes: a UTF-8 field compares only ASCII.
bool Refused(const Field& f, char32_t ch) {
  if (ch >= (f.settings.utf8 ? 0x80u : 0x100u)) return false;
  return f.settings.refusedCharacters.find(static_cast<char>(ch)) != std::string_view::npos;
}

int ColumnOf(const Field& f, size_t position) {
  if (Scrolls(f)) return f.startColumn + static_cast<int>(position - f.shift);
  return static_cast<int>((f.startColumn - 1 + position) % Width(f)) + 1;
}

int RowOf(const Field& f, size_t position) {
  if (Scrolls(f)) return f.startRow;
  return f.startRow + static_cast<int>((f.startColumn - 1 + position) / Width(f));
}

// What a one-row field can hold from its start column.
size_t OneRowCapacity(const Field& f) {
  return static_cast<size_t>(std::max(0, Width(f) - f.startColumn));
}

// The cells a field that scrolls sideways shows: the row to its last column.
size_t ShownCells(const Field& f) { return OneRowCapacity(f) + 1; }

// Writes one character at the cell of a text position, unless that cell lies outside the
// field's rows or the window.
void PutAt(const Field& f, size_t position, char32_t ch) {
  int column = ColumnOf(f, position), row = RowOf(f, position);
  if (row < 1 || row > f.lastRow || column > crt::WindowWidth()) return;
  int x = crt::WindowLeft() + column - 2, y = crt::WindowTop() + row - 2;
  if (f.settings.utf8) {
    std::string cell;
    platform::AppendUtf8(cell, ch);
    WriteUtf8At(cell, 1, x, y, crt::TextAttr());
  } else {
    WriteAt(std::string(1, static_cast<char>(ch)), 1, x, y, crt::TextAttr());
  }
}

// The text from the start cell, then `blanks` blanks over what a shorter text left behind.
// A field that scrolls sideways draws the whole of its row.
void Draw(const Field& f, size_t blanks) {
  if (Scrolls(f)) {
    for (size_t i = f.shift; i < f.shift + ShownCells(f); ++i)
      PutAt(f, i, i < f.text.size() ? f.text[i] : U' ');
  } else {
    for (size_t i = 0; i < f.text.size(); ++i) PutAt(f, i, f.text[i]);
    for (size_t i = 0; i < blanks; ++i) PutAt(f, f.text.size() + i, U' ');
  }
  crt::GotoXY(ColumnOf(f, f.cursor), RowOf(f, f.cursor));
}

// Rows 1 to lastRow of the window move up one row; the last of them becomes blank.
void ScrollUp(int lastRow) {
  int left = crt::WindowLeft(), top = crt::WindowTop();
  int right = left + crt::WindowWidth() - 1, bottom = top + crt::WindowHeight() - 1;
  crt::Window(left, top, right, top + lastRow - 1);
  crt::DelLine();
  crt::Window(left, top, right, bottom);
}

// Scrolls until the cursor lies in the row of a field that scrolls sideways, or the cell
// after the text's end lies on the field's last row at the latest.
void ScrollToFit(Field& f) {
  if (Scrolls(f)) {
    if (f.cursor < f.shift) f.shift = f.cursor;
    if (f.cursor >= f.shift + ShownCells(f)) f.shift = f.cursor - ShownCells(f) + 1;
    return;
  }
  while (RowOf(f, f.text.size()) > f.lastRow) {
    ScrollUp(f.lastRow);
    --f.startRow;
  }
}

Characters Cut(const Characters& text, size_t limit) {
  return text.size() > limit ? text.substr(0, limit) : text;
}

// A one-row field never holds more than it can show, unless it scrolls.
Characters FitToField(const Field& f, const Characters& text) {
  Characters fitted = Cut(text, kMaxText);
  return f.settings.rows == 1 && !Scrolls(f) ? Cut(fitted, OneRowCapacity(f)) : fitted;
}

bool IsPathSeparator(char32_t ch) { return ch == U'/' || ch == U'\\'; }

// Keeps the field as it is now for Ctrl+Z, before a change; a run of typed characters
// is one step.
void KeepForUndo(Field& f, bool typing) {
  if (!(typing && f.typing)) f.undo.push_back({f.text, f.cursor});
  f.redo.clear();
  f.typing = typing;
}

// Ctrl+Z and Ctrl+R: the field goes back to the snapshot on top of `from`, and its
// present state onto `to`.
void Restore(Field& f, std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
  f.typing = false;
  if (from.empty()) return;
  to.push_back({f.text, f.cursor});
  f.text = std::move(from.back().text);
  f.cursor = from.back().cursor;
  from.pop_back();
  ScrollToFit(f);
}

void Insert(Field& f, char32_t ch) {
  bool fits = f.settings.rows > 1 || Scrolls(f) ||
              f.startColumn + static_cast<int>(f.text.size()) < Width(f);
  if (f.text.size() >= MaxLength(f) || !fits) return;
  if (Refused(f, ch)) return;
  KeepForUndo(f, true);
  f.text.insert(f.cursor, 1, ch);
  ++f.cursor;
  ScrollToFit(f);
}

// Takes out the character at `position`; the cursor then stands there.
void Erase(Field& f, size_t position) {
  KeepForUndo(f, false);
  f.text.erase(position, 1);
  f.cursor = position;
}

// A history entry as the field's characters.
Characters FromHistory(const Field& f, const std::string& entry) {
  bool utf8Entry = !entry.empty() && entry[0] == kUtf8HistoryMark;
  if (!utf8Entry)
    return FromForm(f.settings.utf8 ? platform::Cp437ToUtf8(entry) : entry, f.settings.utf8);
  Characters chars = FromForm(entry.substr(1), true);
  if (f.settings.utf8) return chars;
  Characters held;
  for (char32_t ch : chars)
    if (int c = platform::UnicodeToCp437(ch); c >= ' ') held += static_cast<char32_t>(c);
  return held;
}

// F3: the history entry at the recall position replaces the text; the position cycles
// from the newest entry to the oldest and starts again.
void Recall(Field& f) {
  if (InputHistory.empty()) return;
  // Held to the most characters as typing is, so that no caller gets a longer text than
  // it set.
  Characters entry = FromHistory(f, InputHistory[f.recall - 1]);
  std::erase_if(entry, [&f](char32_t ch) { return Refused(f, ch); });
  KeepForUndo(f, false);
  f.text = Cut(FitToField(f, entry), MaxLength(f));
  f.recall = f.recall % InputHistory.size() + 1;
  f.cursor = f.text.size();
  ScrollToFit(f);
}

void ApplyKeyWithoutCharacter(Field& f) {
  using namespace platform::key;
  size_t size = f.text.size();
  f.typing = false;
  switch (EventCode) {
    case Del:
      if (f.cursor < size) Erase(f, f.cursor);
      break;
    case Left:
      if (f.cursor > 0) --f.cursor;
      break;
    case Right:
      if (f.cursor < size) ++f.cursor;
      break;
    case Home:
      f.cursor = 0;
      break;
    case End:
      f.cursor = size;
      break;
    case CtrlLeft:
      if (f.cursor > 0) {
        do --f.cursor;
        while (f.cursor > 0 && !IsPathSeparator(f.text[f.cursor]));
      }
      break;
    case CtrlRight:
      if (f.cursor < size) {
        do ++f.cursor;
        while (f.cursor < size && !IsPathSeparator(f.text[f.cursor]));
      }
      break;
    case F3:
      Recall(f);
      break;
    default:
      break;
  }
  ScrollToFit(f);
}

void ApplyEvent(Field& f) {
  uint8_t ch = EventChar;
  if (f.settings.utf8 && EventText >= U' ') {
    // Also the no-break space, whose CP437 byte is the "no key" mark of EventChar.
    Insert(f, EventText);
  } else if (ch >= ' ' && !f.settings.utf8) {
    Insert(f, ch);
  } else if (ch == typed::Backspace) {
    if (f.cursor > 0) Erase(f, f.cursor - 1);
  } else if (ch == typed::CtrlY) {
    if (f.text.empty())
      f.typing = false;
    else
      KeepForUndo(f, false);
    f.text.clear();
    f.cursor = 0;
    ScrollToFit(f);
  } else if (ch == kCtrlZ) {
    Restore(f, f.undo, f.redo);
  } else if (ch == kCtrlR) {
    Restore(f, f.redo, f.undo);
  } else if (ch == 0 && EventText != 0 && !f.settings.utf8) {
    // The field's text is CP437.
    if (crt::WindowTop() + f.lastRow - 2 == kStatusRow && f.coveredRow.empty())
      f.coveredRow = platform::SaveRows(kStatusRow, kStatusRow);
    ShowUnrepresentableCharacter(EventText);
  } else if (ch == 0) {
    ApplyKeyWithoutCharacter(f);
  }
}

// A UTF-8 text is kept in CP437 when every character has its exact counterpart there.
std::string HistoryEntry(const Field& f) {
  std::string text = ToForm(f.text, f.settings.utf8);
  if (!f.settings.utf8) return text;
  std::string cp437;
  return platform::Utf8ToCp437Exactly(text, cp437) ? cp437 : kUtf8HistoryMark + text;
}

void AddToHistory(const std::string& text) {
  InputHistory.insert(InputHistory.begin(), text);
  if (InputHistory.size() > kHistorySize) InputHistory.resize(kHistorySize);
}

}  // namespace

std::string InputField(const FieldSettings& settings, const std::string& initial) {
  bool unused = false;
  return InputField(settings, initial, event::None, unused);
}

std::string InputField(const FieldSettings& settings, const std::string& initial,
                       uint8_t alsoConfirms, bool& confirmedByIt) {
  confirmedByIt = false;
  state::FailureFlag = false;
  Field f{settings};
  f.startColumn = crt::WhereX();
  f.startRow = crt::WhereY();
  // A field of one row stays on the row it starts on, wherever that is in the window.
  f.lastRow = settings.rows > 1 ? std::min<int>(settings.rows, crt::WindowHeight()) : f.startRow;
  f.text = FitToField(f, FromForm(initial, settings.utf8));
  f.cursor = f.text.size();
  ScrollToFit(f);
  Draw(f, 0);
  for (;;) {
    CursorOn();
    WaitEvent();
    CursorOff();
    if (MouseClicked) {
      bool closeBox = MouseIn(settings.cancelColumn, settings.cancelColumn + 2, settings.cancelRow,
                              settings.cancelRow);
      EventChar = closeBox ? typed::Esc : typed::Enter;
      EventCode = closeBox ? platform::key::Esc : platform::key::Enter;
    }
    if (alsoConfirms != event::None && EventChar == 0 && EventCode == alsoConfirms) {
      confirmedByIt = true;
      EventChar = typed::Enter;
    }
    if (!f.coveredRow.empty()) {
      platform::RestoreRows(kStatusRow, f.coveredRow);
      f.coveredRow.clear();
    }
    size_t before = f.text.size();
    ApplyEvent(f);
    // Whatever the text lost is blanked: one cell after a deletion, the whole old text
    // after Ctrl+Y, the rest of a longer text after a recall. A message over the field
    // stays whole until the next key.
    if (f.coveredRow.empty())
      Draw(f, before > f.text.size() ? before - f.text.size() : 0);
    else
      crt::GotoXY(ColumnOf(f, f.cursor), RowOf(f, f.cursor));
    if (EventChar == typed::Esc) {
      f.text.clear();
      state::FailureFlag = true;
      break;
    }
    if (EventChar == typed::Enter) {
      AddToHistory(HistoryEntry(f));
      f.cursor = f.text.size();
      Draw(f, 0);
      crt::WriteLn();
      break;
    }
  }
  EventCode = event::None;
  EventChar = event::NoChar;
  return ToForm(f.text, settings.utf8);
}

}  // namespace ui
