// config/settings_file.h — the configuration file "varomik.cfg" in the program directory.
//
// Fourteen lines of at most 45 characters: a label of 25 characters with one "~" before
// its hot letter, then the value from character 26 on. Check boxes are read and written
// at character 27 only ("√" on, blank off). The file doubles as the text of the option
// dialogs, which rewrite it whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "state/settings.h"

namespace config {

constexpr int kSettingsLineCount = 14;
constexpr size_t kSettingsLineLength = 45;
constexpr size_t kLabelLength = 25;
constexpr size_t kCheckPosition = 27;  // the one character of a check box
constexpr char kCheckMark = static_cast<char>(0xFB);  // √

// What a line's value is.
enum class ValueKind {
  Number,         // decimal after leading blanks (ParseSettingNumber)
  Digit,          // one digit, anything else 0
  CheckBox,       // "√" on, anything else off
  Direction,      // a check box read as blank German→English, else English→German
  SelectionMode,  // five characters, blanks included
  Directory,      // a path, taken from the program directory when it has no drive
};

// One line of the file: its value and the setting it gives.
struct SettingsLineFormat {
  ValueKind kind;
  size_t first;   // the value's first character, from 1
  size_t length;  // its characters at most
  std::variant<uint16_t state::SettingsRecord::*, uint8_t state::SettingsRecord::*,
               int state::SettingsRecord::*, bool state::SettingsRecord::*,
               std::string state::SettingsRecord::*, state::Direction state::SettingsRecord::*>
      setting;
};

// Lines 1 to 14 in order, as the README's table of varomik.cfg lists them; ApplySettingsLines
// reads every line through it, and the option dialogs take each item's kind from it.
extern const std::array<SettingsLineFormat, kSettingsLineCount> kSettingsFormat;

// The fourteen lines as read (empty where the file has none).
extern std::array<std::string, kSettingsLineCount> SettingsLines;

// Reads the file into SettingsLines; FailureFlag when it cannot be opened. A file that
// another editor saved as UTF-8 is read as its CP437 equivalent, so that every value
// stays at its position.
void ReadSettingsLines();
// Rewrites the file from SettingsLines in CP437 with CR LF (no line end after the last
// line), through a temporary that replaces the old file only when it is complete.
// Returns 0, or the number of the message that tells why the file was not written
// (ui::error::CannotCreateFile for a read-only file, ui::error::WriteFailed otherwise);
// the old file is then unchanged.
int WriteSettingsLines();
// Sets state::Settings (and the keyboard repeat rate) from SettingsLines.
void ApplySettings();
// The same for lines first..last (1-based) only, so that a dialog leaves the settings of
// the other lines as the run has them.
void ApplySettingsLines(int first, int last);
// ReadSettingsLines and, when that worked, ApplySettings; then the subject area from its
// own file (subject_area_setting.h). FailureFlag tells whether "varomik.cfg" was read.
void LoadSettings();

// A number field: decimal digits after leading blanks; anything else makes it 0. A value
// beyond 32 bits keeps its low 32 bits, so every setting gets the low bits of the number.
unsigned ParseSettingNumber(const std::string& field);

}  // namespace config
