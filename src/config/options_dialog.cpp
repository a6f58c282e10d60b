#include "config/options_dialog.h"

#include <cstdint>
#include <string>

#include "config/settings_file.h"
#include "config/subject_area_setting.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace config {

using platform::literals::operator""_cp;

namespace {

// The scan codes of the items' hot letters, lines 1 to 14 of the file in order.
constexpr uint8_t kHotKeys[kSettingsLineCount] = {
    platform::key::M, platform::key::T, platform::key::Z, platform::key::L, platform::key::A,
    platform::key::U, platform::key::B, platform::key::G, platform::key::W, platform::key::E,
    platform::key::V, platform::key::R, platform::key::E, platform::key::A,
};

ValueKind KindOf(int n) { return kSettingsFormat[n - 1].kind; }
bool IsCheckBox(int n) {
  return KindOf(n) == ValueKind::CheckBox || KindOf(n) == ValueKind::Direction;
}

constexpr int kDirectionLine = 12;
constexpr int kSelectionModeLine = 5;

struct Page {
  int before;  // lines of the file before the dialog's first
  int count;
  std::string title;
  // After the file's lines, the subject area as an item of its own (fachgeb.cfg).
  bool subjectArea = false;
  int Items() const { return count + (subjectArea ? 1 : 0); }
};

Page PageOf(OptionsPage page) {
  switch (page) {
    case OptionsPage::Program:
      return {0, 4, "Programmoptionen"_cp};
    case OptionsPage::Translation:
      return {4, 6, "Übersetzungsoptionen"_cp, true};
    case OptionsPage::Dictionary:
      break;
  }
  return {10, 4, "Wörterbuchoptionen"_cp};
}

// The subject area's item, shown as a line of the file would show it.
constexpr uint8_t kSubjectAreaHotKey = platform::key::F;
std::string SubjectAreaLine(const std::string& area) {
  std::string line = "~Fachgebiet:";
  line.resize(kLabelLength, ' ');
  return line + area;
}

// Positions in a line, from 1.
constexpr size_t kValuePosition = kLabelLength + 1;
constexpr size_t kValueLength = 20;  // the characters of a value the field edits
constexpr size_t kShownLength = 44;  // a line as shown, without its "~"

// Window and buttons, 0-based screen cells.
constexpr int kButtonRow = 15;
constexpr int kOkColumn = 25, kOkWidth = 8;
constexpr int kCancelColumn = 45, kCancelWidth = 9;
constexpr int kItemFirstColumn = 18, kItemLastColumn = 62;
constexpr int kValueColumn = 25;  // window column of the value

std::string& Line(int n) { return SettingsLines[n - 1]; }

// A short line is padded to the position of its value, so that a value is never written
// into the label or beyond the line's end.
void PadToValue(int n) {
  size_t needed = IsCheckBox(n) ? kCheckPosition : kLabelLength;
  if (Line(n).size() < needed) Line(n).resize(needed, ' ');
}

bool CheckBoxOn(int n) {
  char c = Line(n)[kCheckPosition - 1];
  // The direction's box counts as on with anything but a blank, as it is read.
  return KindOf(n) == ValueKind::Direction ? c != ' ' : c == kCheckMark;
}

void SetCheckBox(int n, bool on) { Line(n)[kCheckPosition - 1] = on ? kCheckMark : ' '; }

void SetSelectionModeValue(const std::string& mode) {
  std::string& line = Line(kSelectionModeLine);
  line = line.substr(0, kLabelLength) + mode;
}

// The selection mode and the direction can change during the run from the menus: the
// dialog shows them as they are in force, so that OK keeps them.
void ShowSettingsInForce(const Page& page) {
  auto inDialog = [&](int n) { return n > page.before && n <= page.before + page.count; };
  const auto& s = state::Settings;
  if (inDialog(kSelectionModeLine) &&
      Line(kSelectionModeLine).substr(kValuePosition - 1, s.SelectionMode.size()) !=
          s.SelectionMode)
    SetSelectionModeValue(s.SelectionMode);
  if (inDialog(kDirectionLine)) {
    bool englishToGerman = s.TranslationDirection == state::Direction::EnglishToGerman;
    if (CheckBoxOn(kDirectionLine) != englishToGerman) SetCheckBox(kDirectionLine, englishToGerman);
  }
}

// Item i on row i of the window: the label without its "~", the hot letter in red, the
// rest of the line, blanks up to 44 characters; the subject area `area` last.
void DrawItems(const Page& page, const std::string& area) {
  for (int i = 1; i <= page.Items(); ++i) {
    const std::string& line = i <= page.count ? Line(page.before + i) : SubjectAreaLine(area);
    size_t tilde = line.find('~');
    std::string shown =
        tilde == std::string::npos ? line : line.substr(0, tilde) + line.substr(tilde + 1);
    shown = state::Cut(shown, kShownLength);
    shown.resize(kShownLength, ' ');
    crt::GotoXY(1, i);
    crt::TextColor(crt::Black);
    crt::Write(shown);
    if (tilde != std::string::npos && tilde < kShownLength && tilde + 1 < line.size()) {
      crt::GotoXY(static_cast<int>(tilde) + 1, i);
      crt::TextColor(crt::Red);
      crt::WriteChar(static_cast<uint8_t>(shown[tilde]));
      crt::TextColor(crt::Black);
    }
  }
}

// Edits the value of line n, shown on window row `row`; Esc keeps the old value.
void EditValue(int n, int row) {
  std::string& line = Line(n);
  std::string old = line.size() > kLabelLength ? line.substr(kLabelLength, kValueLength) : "";
  crt::GotoXY(kValueColumn, row);
  const ui::FieldSettings field{.width = static_cast<uint8_t>(crt::WindowWidth()),
                                .rows = static_cast<uint8_t>(row),
                                .maxLength = kValueLength};
  std::string typed = ui::InputField(field, old);
  std::string value = state::FailureFlag ? old : typed;
  line = state::Cut(line.substr(0, kLabelLength) + value, kSettingsLineLength);
}

void ActOn(int n, int row) {
  switch (KindOf(n)) {
    case ValueKind::Number:
    case ValueKind::Digit:
    case ValueKind::Directory:
      EditValue(n, row);
      break;
    case ValueKind::CheckBox:
    case ValueKind::Direction:
      SetCheckBox(n, !CheckBoxOn(n));
      ui::MouseClicked = false;
      break;
    case ValueKind::SelectionMode:
      // Takes effect at once, also when the dialog is then cancelled.
      state::Settings.SelectionMode = state::NextSelectionMode(state::Settings.SelectionMode);
      SetSelectionModeValue(state::Settings.SelectionMode);
      ui::MouseClicked = false;
      break;
  }
}

void ShowMissingFile() {
  ui::ShowStatus("Konfigurationsdatei nicht gefunden !");
  platform::Tone(2000, 100);
  platform::Delay(1700);
  ui::FlushEvents();
}

}  // namespace

void OptionsDialog(OptionsPage which) {
  Page page = PageOf(which);
  ReadSettingsLines();
  if (state::FailureFlag) {
    ShowMissingFile();  // FailureFlag stays set for the caller
    return;
  }
  const auto asRead = SettingsLines;
  for (int n = 1; n <= kSettingsLineCount; ++n) PadToValue(n);
  ShowSettingsInForce(page);

  int n = page.Items();
  std::string area = state::Settings.SubjectArea;
  ui::OpenPlainWindow(16, 13 - n, 66, 19, page.title);
  crt::Window(19, 15 - n, 63, 15);
  ui::WriteAt("   OK   ", kOkWidth, kOkColumn, kButtonRow, ui::kConfirmAttr);
  ui::WriteAt(" Abbruch ", kCancelWidth, kCancelColumn, kButtonRow, ui::kCancelAttr);
  DrawItems(page, area);

  for (;;) {
    ui::WaitEvent();
    if (ui::MouseClicked) {
      if (ui::MouseIn(kOkColumn, kOkColumn + kOkWidth - 1, kButtonRow, kButtonRow))
        ui::EventChar = platform::typed::Enter;
      else if (ui::MouseIn(kCancelColumn, kCancelColumn + kCancelWidth - 1, kButtonRow, kButtonRow))
        ui::EventChar = platform::typed::Esc;
    }
    for (int i = 1; i <= n; ++i) {
      int line = page.before + i;
      bool isArea = i > page.count;
      // A hot letter needs a typed character, so Alt+letter is none; a click acts on the
      // row it hit, a key never on the place of an earlier click.
      bool byKey = !ui::MouseClicked &&
                   ui::EventCode == (isArea ? kSubjectAreaHotKey : kHotKeys[line - 1]) &&
                   ui::EventChar != 0 && ui::EventChar != platform::typed::Enter &&
                   ui::EventChar != platform::typed::Esc;
      int screenRow = 13 - n + i;
      bool byClick =
          ui::MouseClicked && ui::MouseIn(kItemFirstColumn, kItemLastColumn, screenRow, screenRow);
      if ((byKey || byClick) && isArea) {
        area = state::NextSubjectArea(area);  // takes effect with OK
        ui::MouseClicked = false;
        break;
      }
      if (byKey || byClick) {
        ActOn(line, i);
        break;
      }
    }
    DrawItems(page, area);
    if (ui::EventChar == platform::typed::Esc) break;
    if (ui::EventChar == platform::typed::Enter) {
      // Unchanged lines leave the file as it is, its time included; so does an unchanged
      // subject area its file.
      int error = SettingsLines == asRead ? 0 : WriteSettingsLines();
      if (error == 0 && area != state::Settings.SubjectArea) {
        std::string before = state::Settings.SubjectArea;
        state::Settings.SubjectArea = area;
        error = WriteSubjectArea();
        if (error != 0) state::Settings.SubjectArea = before;
      }
      if (error == 0) {
        ApplySettingsLines(page.before + 1, page.before + page.count);
        break;
      }
      // Nothing was written: the user's values stay in the dialog to try again or cancel.
      ui::ShowError(error);
    }
  }
  ui::FlushEvents();
}

}  // namespace config
