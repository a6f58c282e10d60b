/*
 * Lets the user settle how entries that already exist are treated and which two characters
 * separate the parts of a line, in a modal dialog run by mouse or keyboard. The fixed texts are
 * drawn once; after that each pass of the loop redraws the current choices, waits for an event,
 * turns a click into the key it stands for and acts on that key. Mouse and keyboard thus share one
 * path, passed through the event variables of ui.
 */
#include "maintenance/entries/extension_options.h"

#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/keys.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace maintenance {

using platform::literals::operator""_cp;

namespace {

// Screen cells from 0. The window's text starts at screen column 15 and row 8 (from 1),
// so text for the 0-based row r goes to its row r − 6.
constexpr int kTextRowOffset = 6;
// Indexed by the numeric value of ExistingEntryMode, so the order of the rows must follow the
// enumeration.
constexpr int kModeRows[] = {10, 11, 12};  // skip, complete, replace
constexpr int kEntrySeparatorRow = 15, kTranslationSeparatorRow = 16;
constexpr int kMarkColumn = 48, kSeparatorColumn = 53;
// The clickable span ends at column 46, before the marks at 48 and the separators at 53, so a
// click on those chooses nothing.
constexpr int kClickFrom = 17, kClickTo = 46;
constexpr int kButtonRow = 18;
constexpr int kOkColumn = 26, kOkWidth = 8, kCancelColumn = 46, kCancelWidth = 9;

void TextAt(int row, const std::string& text, bool hotkey) {
  crt::GotoXY(1, row - kTextRowOffset);
  if (hotkey)
    ui::ShowHotkeyText(text);
  else
    crt::Write(text);
}

void DrawDialog() {
  ui::ShowStatus("ENTER: Erweiterung beginnen    ESC: Abbruch");
  crt::Window(1, 3, 80, 24);
  crt::TextBackground(crt::Blue);
  crt::ClrScr();
  ui::OpenPlainWindow(14, 7, 68, 21, "Vereinbarungen");
  TextAt(9, "  Verhalten bei bereits vorhandenem Eintrag:", false);
  TextAt(kModeRows[0], "    Eintrag ~übergehen"_cp, true);
  TextAt(kModeRows[1], "    Übersetzung ~vervollständigen"_cp, true);
  TextAt(kModeRows[2], "    Eintrag ~ersetzen", true);
  TextAt(14, "  Trennzeichen:", false);
  TextAt(kEntrySeparatorRow, "    ~zwischen Eintrag und Übersetzung:"_cp, true);
  TextAt(kTranslationSeparatorRow, "    zwischen ~mehreren Übersetzungen :"_cp, true);
  ui::WriteAt("   OK   ", kOkWidth, kOkColumn, kButtonRow, ui::kConfirmAttr);
  ui::WriteAt(" Abbruch ", kCancelWidth, kCancelColumn, kButtonRow, ui::kCancelAttr);
}

void DrawState(const ExtensionOptions& options) {
  for (int mode = 0; mode < 3; ++mode) {
    bool chosen = static_cast<int>(options.existing) == mode;
    ui::WriteAt(chosen ? "(*)" : "( )", 3, kMarkColumn, kModeRows[mode], ui::kBarAttr);
  }
  // Redrawing the separator also wipes the "?" that AskSeparator leaves, even when the key was
  // refused.
  ui::WriteAt(std::string(1, options.separators.entry), 1, kSeparatorColumn, kEntrySeparatorRow,
              ui::kBarAttr);
  ui::WriteAt(std::string(1, options.separators.translation), 1, kSeparatorColumn,
              kTranslationSeparatorRow, ui::kBarAttr);
}

// A blank and the bytes 128 to 254, umlauts among them, pass as separators.
bool IsPrintable(uint8_t ch) { return ch >= ' ' && ch != 127 && ch != 255; }

// A red "?" where the separator stands, then the next key's character, when it may
// separate; otherwise the separator stays.
void AskSeparator(int row, char& separator, bool starAllowed) {
  ui::WriteAt("?", 1, kSeparatorColumn, row, ui::kHotAttr);
  ui::WaitEvent();
  uint8_t ch = ui::EventChar;
  // Esc and Enter lie below the blank, so here they end only the question and keep the old
  // separator, as a click does.
  if (!ui::MouseClicked && IsPrintable(ch) && (starAllowed || ch != '*'))
    separator = static_cast<char>(ch);
  ui::EventChar = 0;
}

// A click on a row or a button as the key it stands for.
void ClickAsKey() {
  struct Area {
    int from, to, row;
    uint8_t code, ch;
  };
  // Rows carry only a key code, but the buttons need the character too, because the loop
  // recognises Enter and Esc by it. OK covers columns 26 to 33.
  static const Area kAreas[] = {
      {kClickFrom, kClickTo, kModeRows[0], platform::key::UUml, 0},
      {kClickFrom, kClickTo, kModeRows[1], platform::key::V, 0},
      {kClickFrom, kClickTo, kModeRows[2], platform::key::E, 0},
      {kClickFrom, kClickTo, kEntrySeparatorRow, platform::key::Z, 0},
      {kClickFrom, kClickTo, kTranslationSeparatorRow, platform::key::M, 0},
      {kOkColumn, kOkColumn + kOkWidth - 1, kButtonRow, platform::key::Enter, platform::typed::Enter},
      {kCancelColumn, kCancelColumn + kCancelWidth - 1, kButtonRow, platform::key::Esc,
       platform::typed::Esc},
  };
  // Cleared first, so that a click outside all areas does nothing instead of repeating an earlier
  // key.
  ui::EventCode = ui::event::None;
  ui::EventChar = 0;
  for (const Area& area : kAreas) {
    if (ui::MouseIn(area.from, area.to, area.row, area.row)) {
      ui::EventCode = area.code;
      ui::EventChar = area.ch;
    }
  }
}

}  // namespace

// Choices go straight into options, so changes made before Esc are still there when false is
// returned.
bool AskExtensionOptions(ExtensionOptions& options) {
  DrawDialog();
  for (;;) {
    DrawState(options);
    ui::WaitEvent();
    if (ui::MouseClicked) ClickAsKey();
    if (ui::EventChar == platform::typed::Esc) return false;
    if (ui::EventChar == platform::typed::Enter) return true;
    switch (ui::EventCode) {
      case platform::key::UUml:
        options.existing = ExistingEntryMode::Skip;
        break;
      case platform::key::V:
        options.existing = ExistingEntryMode::Complete;
        break;
      case platform::key::E:
        options.existing = ExistingEntryMode::Replace;
        break;
      case platform::key::Z:
        AskSeparator(kEntrySeparatorRow, options.separators.entry, true);
        break;
      case platform::key::M:
        AskSeparator(kTranslationSeparatorRow, options.separators.translation, false);
        break;
      default:
        break;
    }
  }
}

}  // namespace maintenance
