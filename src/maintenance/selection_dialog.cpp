// The selection dialog, in its two forms: with and without the direction row. Both share
// one layout that differs only in the window's first row and the button's row.
#include "maintenance/selection_dialog.h"

#include <string>

#include "dictionary/lookup.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace maintenance {

using platform::literals::operator""_cp;
namespace key = platform::key;

namespace {

// Screen columns of the layout (1-based).
constexpr int kLabelColumn = 17;
constexpr int kValueWindowLeft = 28, kValueWindowRight = 66;
constexpr int kButtonColumn = 37;
// The field: from window column 3 inside a box of 38 characters, on one row.
constexpr int kFieldColumn = 3;
constexpr uint8_t kFieldWidth = 38;
constexpr uint16_t kFieldLength = 36;
constexpr size_t kShownMask = 35;  // what fits into the box from the field's column
constexpr int kDirectionLength = 18;

struct MaskRow {
  uint8_t hotKey;
  const char* hotLetter;
  const char* label;
  std::string* mask;
  size_t limit;
};

struct Layout {
  int firstRow;  // screen row of the search mask
  int lastRow;   // the window's bottom row (its shadow)
  int buttonRow;
  bool direction;
};

// The search mask at the window's row 2 and every further row two below.
int MaskScreenRow(const Layout& layout, int n) { return layout.firstRow + 2 * n; }

void WriteScreen(const std::string& text, int column, int row, uint8_t attr) {
  ui::WriteAt(text, static_cast<int>(text.size()), column - 1, row - 1, attr);
}

std::string DirectionText() {
  return state::GermanToEnglish() ? "deutsch \x1A englisch" : "englisch \x1A deutsch";
}

void DrawFrameAndLabels(const Layout& layout, const MaskRow (&rows)[3]) {
  ui::OpenPlainWindow(14, layout.firstRow - 2, 68, layout.lastRow, "Einträge auswählen"_cp);
  for (int n = 0; n < 3; ++n) {
    WriteScreen(rows[n].hotLetter, kLabelColumn, MaskScreenRow(layout, n), ui::kHotAttr);
    WriteScreen(rows[n].label, kLabelColumn + 1, MaskScreenRow(layout, n), ui::kBarAttr);
  }
  if (layout.direction) {
    WriteScreen("R", kLabelColumn, MaskScreenRow(layout, 3), ui::kHotAttr);
    WriteScreen("ichtung :", kLabelColumn + 1, MaskScreenRow(layout, 3), ui::kBarAttr);
  }
  WriteScreen("   OK   ", kButtonColumn, layout.buttonRow, ui::kConfirmAttr);
}

// The values: the masks in the value window (clipped to the box they are edited in) and
// the direction below it.
void DrawValues(const Layout& layout, const MaskRow (&rows)[3]) {
  crt::Window(kValueWindowLeft, layout.firstRow - 1, kValueWindowRight, layout.firstRow + 5);
  ui::SetNormalColors();
  crt::ClrScr();
  for (int n = 0; n < 3; ++n)
    WriteScreen("  " + rows[n].mask->substr(0, kShownMask), kValueWindowLeft,
                MaskScreenRow(layout, n), ui::kBarAttr);
  if (layout.direction)
    ui::WriteAt(DirectionText(), kDirectionLength, kValueWindowLeft - 1,
                MaskScreenRow(layout, 3) - 1, ui::kBarAttr);
}

// Edits one mask in a box around its row; Esc in the field keeps the old value.
void EditMask(const Layout& layout, const MaskRow& row, int screenRow) {
  ui::SetNormalColors();
  ui::DrawFrame(kValueWindowLeft, screenRow - 1, kValueWindowLeft + kFieldLength + 1,
                screenRow + 1);
  crt::Window(kValueWindowLeft, layout.firstRow - 1, kValueWindowRight, layout.firstRow + 5);
  crt::GotoXY(kFieldColumn, screenRow - layout.firstRow + 2);
  std::string edited =
      ui::InputField({.width = kFieldWidth, .rows = 1, .maxLength = kFieldLength}, *row.mask);
  if (!state::FailureFlag) *row.mask = state::Cut(edited, row.limit);
}

// The cell of a click: a key of the dialog, or 0.
uint8_t KeyOfClick(const Layout& layout, int count) {
  if (ui::MouseIn(kButtonColumn - 1, kButtonColumn + 6, layout.buttonRow - 1, layout.buttonRow - 1))
    return key::Enter;
  static constexpr uint8_t kKeys[] = {key::S, key::W, key::B, key::R};
  for (int n = 0; n < count; ++n) {
    int row = MaskScreenRow(layout, n) - 1;
    if (ui::MouseIn(kLabelColumn - 1, kLabelColumn + 18, row, row)) return kKeys[n];
  }
  return 0;
}

bool RunDialog(const Layout& layout) {
  const MaskRow rows[3] = {
      {key::S, "S", "uchmaske:", &dictionary::SearchMask, 80},
      {key::W, "W", "ortarten:", &dictionary::TypeMask, 20},
      {key::B, "B", "ereiche :", &dictionary::AreaMask, 15},
  };
  DrawFrameAndLabels(layout, rows);
  const int rowCount = layout.direction ? 4 : 3;
  for (;;) {
    DrawValues(layout, rows);
    ui::WaitEvent();
    if (ui::MouseClicked) {
      uint8_t code = KeyOfClick(layout, rowCount);
      if (code == 0) continue;
      ui::EventCode = code;
      ui::EventChar = code == key::Enter ? '\r' : ' ';
    }
    if (ui::EventCode == key::Enter || ui::EventCode == key::Esc) break;
    if (ui::EventChar == 0) continue;  // Alt+letter is no hot letter
    for (int n = 0; n < 3; ++n)
      if (ui::EventCode == rows[n].hotKey) EditMask(layout, rows[n], MaskScreenRow(layout, n));
    if (layout.direction && ui::EventCode == key::R)
      state::Settings.TranslationDirection = state::GermanToEnglish()
                                                 ? state::Direction::EnglishToGerman
                                                 : state::Direction::GermanToEnglish;
  }
  bool confirmed = ui::EventCode == key::Enter;
  ui::FlushEvents();
  return confirmed;
}

}  // namespace

bool SelectEntriesDialog() { return RunDialog({10, 19, 16, false}); }

void SelectEntriesWithDirection() { RunDialog({9, 20, 17, true}); }

}  // namespace maintenance
