#include "ui/input_field.h"

#include <algorithm>

#include "platform/crt.h"
#include "platform/keys.h"
#include "platform/reset.h"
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

// One call of the field. Positions in the text count from 0 (position `size` is the cell
// after the end); cells are columns and rows of the window, from 1. The start row moves
// up when the field scrolls, and may then lie above the window.
struct Field {
  const FieldSettings& settings;
  std::string text;
  int startColumn = 1;
  int startRow = 1;
  int lastRow = 1;  // the field's last row: its start row when it has only one
  size_t cursor = 0;
  size_t recall = 1;  // the next history entry F3 offers, from 1
};

int Width(const Field& f) { return std::max<int>(1, f.settings.width); }

size_t MaxLength(const Field& f) { return std::min<size_t>(f.settings.maxLength, kMaxText); }

bool Refused(const Field& f, char ch) {
  return f.settings.refusedCharacters.find(ch) != std::string_view::npos;
}

int ColumnOf(const Field& f, size_t position) {
  return static_cast<int>((f.startColumn - 1 + position) % Width(f)) + 1;
}

int RowOf(const Field& f, size_t position) {
  return f.startRow + static_cast<int>((f.startColumn - 1 + position) / Width(f));
}

// What a one-row field can hold from its start column.
size_t OneRowCapacity(const Field& f) {
  return static_cast<size_t>(std::max(0, Width(f) - f.startColumn));
}

// Writes one character at the cell of a text position, unless that cell lies outside the
// field's rows or the window.
void PutAt(const Field& f, size_t position, char ch) {
  int column = ColumnOf(f, position), row = RowOf(f, position);
  if (row < 1 || row > f.lastRow || column > crt::WindowWidth()) return;
  WriteAt(std::string(1, ch), 1, crt::WindowLeft() + column - 2, crt::WindowTop() + row - 2,
          crt::TextAttr());
}

// The text from the start cell, then `blanks` blanks over what a shorter text left behind.
void Draw(const Field& f, size_t blanks) {
  for (size_t i = 0; i < f.text.size(); ++i) PutAt(f, i, f.text[i]);
  for (size_t i = 0; i < blanks; ++i) PutAt(f, f.text.size() + i, ' ');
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

// Scrolls until the cell after the text's end lies on the field's last row at the latest.
void ScrollToFit(Field& f) {
  while (RowOf(f, f.text.size()) > f.lastRow) {
    ScrollUp(f.lastRow);
    --f.startRow;
  }
}

// A one-row field never holds more than it can show.
std::string FitToField(const Field& f, const std::string& text) {
  std::string fitted = state::Cut(text, kMaxText);
  return f.settings.rows == 1 ? state::Cut(fitted, OneRowCapacity(f)) : fitted;
}

bool IsPathSeparator(char ch) { return ch == '/' || ch == '\\'; }

void Insert(Field& f, char ch) {
  bool fits = f.settings.rows > 1 || f.startColumn + static_cast<int>(f.text.size()) < Width(f);
  if (f.text.size() >= MaxLength(f) || !fits) return;
  if (Refused(f, ch)) return;
  f.text.insert(f.cursor, 1, ch);
  ++f.cursor;
  ScrollToFit(f);
}

// F3: the history entry at the recall position replaces the text; the position cycles
// from the newest entry to the oldest and starts again.
void Recall(Field& f) {
  if (InputHistory.empty()) return;
  // Held to the most characters as typing is, so that no caller gets a longer text than
  // it set.
  std::string entry = InputHistory[f.recall - 1];
  std::erase_if(entry, [&f](char ch) { return Refused(f, ch); });
  f.text = state::Cut(FitToField(f, entry), MaxLength(f));
  f.recall = f.recall % InputHistory.size() + 1;
  f.cursor = f.text.size();
  ScrollToFit(f);
}

void ApplyKeyWithoutCharacter(Field& f) {
  using namespace platform::key;
  size_t size = f.text.size();
  switch (EventCode) {
    case Del:
      if (f.cursor < size) f.text.erase(f.cursor, 1);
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
}

void ApplyEvent(Field& f) {
  uint8_t ch = EventChar;
  if (ch >= ' ') {
    Insert(f, static_cast<char>(ch));
  } else if (ch == typed::Backspace) {
    if (f.cursor > 0) f.text.erase(--f.cursor, 1);
  } else if (ch == typed::CtrlY) {
    f.text.clear();
    f.cursor = 0;
  } else if (ch == 0 && EventText != 0) {
    ShowUnrepresentableCharacter(EventText);  // the field's text is CP437
  } else if (ch == 0) {
    ApplyKeyWithoutCharacter(f);
  }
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
  f.text = FitToField(f, initial);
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
    size_t before = f.text.size();
    ApplyEvent(f);
    // Whatever the text lost is blanked: one cell after a deletion, the whole old text
    // after Ctrl+Y, the rest of a longer text after a recall.
    Draw(f, before > f.text.size() ? before - f.text.size() : 0);
    if (EventChar == typed::Esc) {
      f.text.clear();
      state::FailureFlag = true;
      break;
    }
    if (EventChar == typed::Enter) {
      AddToHistory(f.text);
      f.cursor = f.text.size();
      Draw(f, 0);
      crt::WriteLn();
      break;
    }
  }
  EventCode = event::None;
  EventChar = event::NoChar;
  return f.text;
}

}  // namespace ui
