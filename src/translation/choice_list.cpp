/*
 * Packs the translations of one entry into rows of SharedLineList and runs an event loop over them
 * until the user has picked, edited, cancelled or left. A round draws the two visible rows, waits
 * for an event, turns the click or key into one Action and applies it to a Choice, which holds the
 * scroll position and the cursor. FailureFlag is the shared exit signal: cancelling and leaving
 * both set it, which ends the loop and selects the outcome. Drawing also fits the cursor column to
 * its row, so the handlers rely on a draw before them.
 */
#include "translation/choice_list.h"

#include <algorithm>

#include "platform/cp437_literal.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "translation/choice_rows.h"
#include "translation/engine_state.h"
#include "translation/look_ahead.h"
#include "translation/text_translation.h"
#include "translation/translation_screen.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"

namespace translation {

using platform::literals::operator""_cp;

namespace {

// 0-based screen cells of the choice area and its markers.
constexpr int kLineColumn = 3, kTopLineRow = 11;
constexpr int kMarkerColumn = 74, kUpperMarkerRow = 10, kLowerMarkerRow = 13;
constexpr uint8_t kHighlightAttr = 0x21;  // blue on green

// The two-blank separator between neighbouring translations of a choice line.
constexpr const char* kSeparator = "  ";

// What an event asks for, so that the loop treats keys and clicks alike. Left, Right and
// FromMemory come only from keys, LeaveLeft and LeaveRight only from clicks.
enum class Action {
  Nothing,
  Choose,
  Cancel,
  ChooseAndStopAsking,
  Edit,
  Up,
  Down,
  Left,
  Right,
  LeaveLeft,
  LeaveRight,
  FromMemory
};

// Lines count from 1, columns from 0. `current` stays at `top` or one below it, because only two
// lines are visible; `column` may lie beyond the line until ShowChoiceList fits it.
struct Choice {
  size_t top = 1;      // the first visible line
  size_t current = 1;  // the line of the cursor
  size_t column = 0;   // the cursor column in that line
};

// Moves the list's own position to line `n`, so code that changes a line must go to it again
// first.
std::string LineAt(size_t n) {
  store::SharedLineList.GoTo(n);
  return store::SharedLineList.CurrentString();
}

size_t LineCount() { return store::SharedLineList.Count(); }

void BuildChoiceList(const std::string& translations) {
  for (const std::string& row : PackChoiceRows(translations)) store::SharedLineList.Append(row);
}

std::string UnderCursor(const Choice& c) { return AlternativeAt(LineAt(c.current), c.column); }

// The size is unsigned, so an empty line is answered before 1 is subtracted.
size_t FittedColumn(const std::string& line, size_t column) {
  return line.empty() ? 0 : std::min(column, line.size() - 1);
}

// Without further lines the marker cell gets the horizontal frame character back, which removes an
// arrow drawn earlier.
void ShowMarker(int row, bool more, char arrow) {
  if (more)
    ui::WriteAt(std::string(1, arrow), 1, kMarkerColumn, row, kRedText);
  else
    ui::WriteAt("─"_cp, 1, kMarkerColumn, row, kBlackText);
}

void ShowChoiceList(Choice& c) {
  ShowMarker(kUpperMarkerRow, c.top > 1, '\x1e');
  ui::WriteAt(LineAt(c.top), static_cast<int>(kAreaWidth), kLineColumn, kTopLineRow, kBlackText);
  ui::WriteAt(c.top < LineCount() ? LineAt(c.top + 1) : "", static_cast<int>(kAreaWidth),
              kLineColumn, kTopLineRow + 1, kBlackText);
  // The highlight is written over the plain line, so it has to follow both lines. The fitted
  // column is stored in `c`, and MoveLine and the Right key start from it.
  std::string line = LineAt(c.current);
  c.column = FittedColumn(line, c.column);
  size_t start = AlternativeStart(line, c.column);
  // A row longer than the area (one very long translation) is cut at its edge.
  size_t end = std::min(AlternativeEnd(line, c.column), kAreaWidth);
  if (start < end)
    ui::WriteAt(line.substr(start, end - start), static_cast<int>(end - start),
              kLineColumn + static_cast<int>(start),
              kTopLineRow + static_cast<int>(c.current - c.top), kHighlightAttr);
  ShowMarker(kLowerMarkerRow, c.top + 1 < LineCount(), '\x1f');
}

Action ClickAction(Choice& c) {
  using ui::MouseIn;
  if (MouseIn(4, 6, 3, 3) || MouseIn(2, 13, 24, 24)) return Action::Cancel;
  if (MouseIn(17, 31, 24, 24)) return Action::ChooseAndStopAsking;
  if (MouseIn(35, 58, 24, 24)) return Action::Edit;
  if (MouseIn(3, 74, 10, 10)) return Action::Up;
  if (MouseIn(3, 74, 13, 13)) return Action::Down;
  if (MouseIn(7, 15, 1, 1)) return Action::LeaveLeft;
  if (MouseIn(44, 57, 1, 1)) return Action::LeaveRight;
  if (MouseIn(23, 36, 1, 1) || MouseIn(65, 72, 1, 1)) return Action::Cancel;
  // A click on the cursor's own cell chooses, also when keys put the cursor there; a click
  // elsewhere only moves it. With a single line the lower row is no target.
  if (MouseIn(3, 74, 11, 12)) {
    size_t line = c.top + (ui::MouseRow - kTopLineRow);
    if (line > LineCount()) return Action::Nothing;
    // The column as clicked: ShowChoiceList limits it to the line, so that a second
    // click beyond the line's end is no click on the same column.
    size_t column = static_cast<size_t>(ui::MouseColumn - kLineColumn);
    bool same = line == c.current && column == c.column;
    c.current = line;
    c.column = column;
    return same ? Action::Choose : Action::Nothing;
  }
  return Action::Nothing;
}

Action KeyAction() {
  namespace key = platform::key;
  if (ui::EventChar == platform::typed::Esc || ui::EventCode == key::E) return Action::Cancel;
  if (ui::EventChar == platform::typed::Enter) return Action::Choose;
  if (ui::EventChar == platform::typed::CtrlT) return Action::FromMemory;
  switch (ui::EventCode) {
    case key::F4:
      return Action::ChooseAndStopAsking;
    case key::F5:
      return Action::Edit;
    case key::Up:
      return Action::Up;
    case key::Down:
      return Action::Down;
    case key::Left:
      return Action::Left;
    case key::Right:
      return Action::Right;
    default:
      return Action::Nothing;
  }
}

// Up and Down first move the column half way towards the end of the translation under
// it, then change the line; the top line follows so that the line stays visible.
void MoveLine(Choice& c, bool up) {
  // Column 1 in " Haus  Heim " has its end at 5, so it moves by (5 - 1) / 2 to 3. The subtraction
  // cannot wrap, because the last draw left the column inside the line.
  std::string line = LineAt(c.current);
  c.column += (AlternativeEnd(line, c.column) - c.column) / 2;
  c.current = up ? c.current - 1 : c.current + 1;
  if (c.current < c.top) c.top = c.current;
  if (c.current > c.top + 1) c.top = c.current - 1;
}

// F5: the translation under the cursor edited on row 25; false when the edit is cancelled.
bool EditUnderCursor(const Choice& c, std::string& chosen) {
  StartPrompt("  Übersetzung: "_cp);
  std::string edited = ui::InputField(kPromptField, UnderCursor(c));
  bool confirmed = !state::FailureFlag;
  if (confirmed) {
    store::SharedLineList.GoTo(c.current);
    store::SharedLineList.ReplaceCurrent(edited);
    chosen = edited;
  }
  // A cancelled edit only returns to the list; if the flag stayed set, the loop would end and the
  // whole choice would count as cancelled.
  state::FailureFlag = false;
  ShowTranslationStatus();
  return confirmed;
}

// `leftForEntry` is what tells leaving from cancelling afterwards, since both set FailureFlag;
// EventCode carries the direction to the caller.
void LeaveForMenu(uint8_t direction, bool& leftForEntry) {
  leftForEntry = true;
  state::FailureFlag = true;
  ui::EventCode = direction;
}

}  // namespace

ChoiceOutcome ChooseTranslation(const std::string& translations, std::string& chosen,
                                bool memoryOffered) {
  // A word the draft leaves out has nothing to preview.
  auto previewed = [](const std::string& t) { return t == kSilentTranslation ? "" : t; };
  ShowChoicePreview(previewed(Engine.NextWord.translations),
                    previewed(Engine.ThirdWord.translations));
  store::SharedListOnHeap heapLines;  // the lines are read directly
  BuildChoiceList(translations);

  Choice c;
  bool done = false, leftForEntry = false, fromMemory = false;
  // A reference, so the loop condition reads the mode in force in each round. With another mode at
  // the start nothing is asked and `chosen` keeps the caller's value.
  const std::string& mode = state::Settings.SelectionMode;
  while (!done && !state::FailureFlag && mode == state::selection::Ask) {
    ShowChoiceList(c);
    ui::WaitEvent();
    switch (ui::MouseClicked ? ClickAction(c) : KeyAction()) {
      case Action::Choose:
        chosen = UnderCursor(c);
        done = true;
        break;
      case Action::ChooseAndStopAsking:
        state::Settings.SelectionMode = state::selection::First;
        ShowTranslationStatus();
        chosen = UnderCursor(c);
        done = true;
        break;
      case Action::Edit:
        done = EditUnderCursor(c, chosen);
        break;
      case Action::Up:
        if (c.current > 1) MoveLine(c, true);
        break;
      case Action::Down:
        if (c.current < LineCount()) MoveLine(c, false);
        break;
      case Action::Left:
        if (c.column > 0) --c.column;
        break;
      case Action::Right: {
        // The second blank of the separator already belongs to the next translation: from column 1
        // of " Haus  Heim " the blanks are found at 5 and the cursor goes to 6. In the last
        // translation of a line it stays.
        size_t separator = LineAt(c.current).find(kSeparator, c.column);
        if (separator != std::string::npos) c.column = separator + 1;
        break;
      }
      case Action::LeaveLeft:
        LeaveForMenu(platform::key::Left, leftForEntry);
        break;
      case Action::LeaveRight:
        LeaveForMenu(platform::key::Right, leftForEntry);
        break;
      case Action::Cancel:
        state::FailureFlag = true;
        break;
      case Action::FromMemory:
        // Without an offer both stay false and the key is ignored; with one the loop ends and
        // `chosen` is left untouched.
        done = fromMemory = memoryOffered;
        break;
      case Action::Nothing:
        break;
    }
  }

  // This return comes before the clearing, so a cancelled or left choice keeps its area and
  // preview on the screen.
  if (state::FailureFlag)
    return leftForEntry ? ChoiceOutcome::LeftForEntry : ChoiceOutcome::Cancelled;
  ClearChoiceArea();
  ClearChoicePreview();
  return fromMemory ? ChoiceOutcome::FromMemory : ChoiceOutcome::Chosen;
}

}  // namespace translation
