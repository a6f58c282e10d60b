// The dialogs of the whole-dictionary commands.
#include "maintenance/whole/directory_dialog.h"

#include "dictionary/letter_file_editing.h"
#include "maintenance/whole/dictionary_location.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace maintenance {

using platform::literals::operator""_cp;
namespace key = platform::key;

namespace {

constexpr int kBoxLeft = 16, kBoxRight = 65;  // the box's corners
constexpr int kTextColumn = 18;               // the directory text in the middle row
constexpr size_t kShownCells = kBoxRight - kTextColumn;  // up to the cell before "│"
constexpr uint8_t kFieldWidth = 53;
constexpr uint16_t kFieldLength = 46;
// The widths equal the lengths of the button texts in Draw, 10 and 11 characters; InButton tests
// clicks against them, so text and width must change together.
constexpr int kOkColumn = 26, kOkWidth = 10, kCancelColumn = 45, kCancelWidth = 11;
constexpr int kLabelColumn = 16;

// Takes 1-based cells and passes 0-based ones on. The width is the byte count, so the text must be
// CP437 with one byte per cell.
void Put(int x, int y, const std::string& text, uint8_t attr = ui::kBarAttr) {
  ui::WriteAt(text, static_cast<int>(text.size()), x - 1, y - 1, attr);
}

std::string Repeat(const std::string& piece, size_t times) {
  std::string s;
  for (size_t i = 0; i < times; ++i) s += piece;
  return s;
}

// Both texts are 18 characters long, so either one fully covers the other when ShowDirection
// redraws it.
std::string DirectionText() {
  return state::GermanToEnglish() ? "deutsch \x1A englisch" : "englisch \x1A deutsch";
}

// The key of a box: the key that types the first character of its title.
uint8_t HotKeyOf(const DirectoryBox& box) {
  // The title must not be empty, and the titles of a dialog need different first characters, none
  // of them R, which RunDirectoryDialog keeps for the direction.
  return platform::GermanScanCode(static_cast<uint8_t>(box.title[0]));
}

void ShowValue(const DirectoryBox& box) {
  ui::WriteAt(state::Cut(*box.value, kShownCells), static_cast<int>(kShownCells),
              kTextColumn - 1, box.top, ui::kBarAttr);
}

void DrawBox(const DirectoryBox& box) {
  // The row is 3 + title + 1 + (45 - title) + 1 = 50 cells, columns 16 to 65. A title may have at
  // most 45 characters, as the unsigned subtraction wraps round beyond that.
  Put(kBoxLeft, box.top,
      "┌─ "_cp + box.title + " " + Repeat("─"_cp, 45 - box.title.size()) + "┐"_cp);
  Put(kBoxLeft + 3, box.top, box.title.substr(0, 1), ui::kHotAttr);
  Put(kBoxLeft, box.top + 1, "│"_cp + std::string(48, ' ') + "│"_cp);
  Put(kBoxLeft, box.top + 2, "└"_cp + Repeat("─"_cp, 48) + "┘"_cp);
  ShowValue(box);
}

void ShowDirection(const DirectoryDialogLayout& d) {
  Put(d.directionColumn, d.labelRow, DirectionText());
}

void Draw(const DirectoryDialogLayout& d) {
  ui::OpenPlainWindow(d.x1, d.y1, d.x2, d.y2, d.title);
  for (const DirectoryBox& box : d.boxes) DrawBox(box);
  Put(kLabelColumn, d.labelRow, d.directionLabel);
  Put(kLabelColumn + static_cast<int>(d.hotPosition), d.labelRow,
      d.directionLabel.substr(d.hotPosition, 1), ui::kHotAttr);
  ShowDirection(d);
  Put(kOkColumn, d.buttonRow, "    OK    ", ui::kConfirmAttr);
  Put(kCancelColumn, d.buttonRow, "  Abbruch  ", ui::kCancelAttr);
}

// The field on the box's middle row. Esc gives the old value back; a value longer than
// the field is kept whole unless the user changed what the field showed of it.
void Edit(const DirectoryDialogLayout& d, const DirectoryBox& box) {
  crt::Window(d.x1 + 1, d.y1 + 1, d.x2 - 2, d.y2 - 2);
  crt::TextColor(crt::Black);
  crt::TextBackground(crt::LightGray);
  // GotoXY counts from the window set above: with x1 = 13, column 18 becomes 5, and with y1 = 6
  // and top = 8, row 9 becomes 3.
  crt::GotoXY(kTextColumn - d.x1, box.top + 1 - d.y1);
  std::string shown = state::Cut(*box.value, kFieldLength);
  ui::CursorOn();
  std::string typed =
      ui::InputField({.width = kFieldWidth, .rows = 1, .maxLength = kFieldLength}, shown);
  ui::CursorOff();
  // A 60-character value shows its first 46; leaving them unchanged keeps all 60, while a change
  // replaces the whole value by the typed text.
  if (!state::FailureFlag && typed != shown) *box.value = typed;
  state::FailureFlag = false;
  ShowValue(box);
}

void SwitchDirection(const DirectoryDialogLayout& d) {
  state::Settings.TranslationDirection = OtherDirection(state::Settings.TranslationDirection);
  ShowDirection(d);
}

// Converts to an inclusive 0-based range: column 26 with width 10 gives 25 to 34.
bool InButton(int column, int width, int row) {
  return ui::MouseIn(column - 1, column + width - 2, row - 1, row - 1);
}

// Keys typed ahead of the message about a missing directory are dropped with it.
bool DirectoryFound(const std::string& directory) {
  if (dictionary::DirectoryExists(directory)) return true;
  ui::FlushEvents();
  return false;
}

}  // namespace

// Edits go straight through the value pointers of the boxes, so the caller's strings keep what was
// typed even when the dialog is cancelled.
bool RunDirectoryDialog(const DirectoryDialogLayout& d) {
  Draw(d);
  ui::CursorOff();
  for (;;) {
    ui::WaitEvent();
    if (ui::MouseClicked) {
      for (const DirectoryBox& box : d.boxes)
        if (ui::MouseIn(kBoxLeft - 1, kBoxRight - 1, box.top - 1, box.top + 1)) Edit(d, box);
      // Only the label reacts to the mouse, not the direction text to its right.
      if (ui::MouseIn(kLabelColumn - 1, kLabelColumn + static_cast<int>(d.directionLabel.size()) - 2,
                      d.labelRow - 1, d.labelRow - 1))
        SwitchDirection(d);
      if (InButton(kOkColumn, kOkWidth, d.buttonRow)) return true;
      if (InButton(kCancelColumn, kCancelWidth, d.buttonRow)) return false;
      continue;
    }
    if (ui::EventCode == key::Enter) return true;
    if (ui::EventCode == key::Esc) return false;
    if (ui::EventCode == key::R) SwitchDirection(d);
    for (const DirectoryBox& box : d.boxes)
      if (ui::EventCode == HotKeyOf(box)) Edit(d, box);
  }
}

// Sets the same inner rectangle as Edit and leaves it set, so the lines the commands log
// afterwards stay inside the dialog's frame.
void OpenLog(const DirectoryDialogLayout& d) {
  crt::Window(d.x1 + 1, d.y1 + 1, d.x2 - 2, d.y2 - 2);
  crt::TextColor(crt::Black);
  crt::TextBackground(crt::LightGray);
  crt::ClrScr();
}

bool SourceDirectoryUsable(const std::string& directory) {
  if (DirectoryFound(directory)) return true;
  ui::ShowError(ui::error::DirectoryMissing);
  return false;
}

bool TargetDirectoryUsable(const std::string& directory) {
  if (DirectoryFound(directory)) return true;
  std::string made = directory;
  if (made.size() > 3 && made.back() == '\\') made.pop_back();
  if (platform::MakeDirectory(made)) return true;
  platform::IOResult();  // answered by the message
  ui::ShowError(ui::error::CannotCreateDirectory);
  return false;
}

bool DirectoryDialog(const std::string& title, std::string& sourceField, std::string& targetField,
                     std::string& source, std::string& target) {
  state::FailureFlag = true;
  if (!RunDirectoryDialog(CopyOrReverseLayout(title, sourceField, targetField))) return false;
  source = AbsoluteDirectory(sourceField);
  target = AbsoluteDirectory(targetField);
  // The source is checked first, so a missing source ends the command before a target directory is
  // created.
  if (!SourceDirectoryUsable(source) || !TargetDirectoryUsable(target)) return false;
  state::FailureFlag = false;
  return true;
}

DirectoryDialogLayout CopyOrReverseLayout(const std::string& title, std::string& source,
                                          std::string& target) {
  // The boxes point at the caller's strings, which must outlive the layout.
  return {13, 6, 69, 21, title,
          {{"Quellverzeichnis", 8, &source}, {"Zielverzeichnis", 12, &target}},
          "Richtung Quell-WB:", 0, 16, 35, 18};
}

DirectoryDialogLayout CreateLayout(std::string& target) {
  // 12 is the place of the r counted in CP437, where Ü is one byte; in UTF-8 it would be 13.
  return {13, 8, 69, 19, "Wörterbuch anlegen"_cp, {{"Zielverzeichnis", 10, &target}},
          "Übersetzungsrichtung:"_cp, 12, 14, 38, 16};
}

DirectoryDialogLayout JoinLayout(std::string& first, std::string& second, std::string& target) {
  // The boxes are 3 rows high and start 4 rows apart, which leaves one row free between them; the
  // titles start with 1, 2 and Z to give three different hot keys.
  return {13, 4, 69, 23, "Wörterbücher verbinden"_cp,
          {{"1. Quellverzeichnis", 6, &first},
           {"2. Quellverzeichnis", 10, &second},
           {"Zielverzeichnis", 14, &target}},
          "Richtung:", 0, 18, 26, 20};
}

}  // namespace maintenance
