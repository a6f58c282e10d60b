#include "config/settings_file.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "config/subject_area_setting.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/errors.h"
#include "ui/events.h"

namespace config {

std::array<std::string, kSettingsLineCount> SettingsLines;

using state::SettingsRecord;
constexpr size_t kValue = kLabelLength + 1;

const std::array<SettingsLineFormat, kSettingsLineCount> kSettingsFormat = {{
    {ValueKind::Number,        kValue,         10, &SettingsRecord::MouseRepeatDelay},
    {ValueKind::Digit,         kValue,          1, &SettingsRecord::KeyRepeatRate},
    {ValueKind::CheckBox,      kCheckPosition,  1, &SettingsRecord::WideEditorWindow},
    {ValueKind::Number,        kValue,          5, &SettingsRecord::PrintMargin},
    {ValueKind::SelectionMode, kValue,          5, &SettingsRecord::SelectionMode},
    {ValueKind::CheckBox,      kCheckPosition,  1, &SettingsRecord::WrapOutput},
    {ValueKind::Number,        kValue,          5, &SettingsRecord::OutputWidth},
    {ValueKind::Number,        kValue,          5, &SettingsRecord::ParagraphLength},
    {ValueKind::CheckBox,      kCheckPosition,  1, &SettingsRecord::FreshUnknownList},
    {ValueKind::CheckBox,      kCheckPosition,  1, &SettingsRecord::InflectedForms},
    {ValueKind::Directory,     kValue,         20, &SettingsRecord::DictionaryDirectory},
    {ValueKind::Direction,     kCheckPosition,  1, &SettingsRecord::TranslationDirection},
    {ValueKind::CheckBox,      kCheckPosition,  1, &SettingsRecord::OfferReverseEntries},
    {ValueKind::CheckBox,      kCheckPosition,  1, &SettingsRecord::ShowAreaPanel},
}};

namespace {

void ResetSettingsLines() { SettingsLines.fill(std::string()); }
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetSettingsLines);

std::string SettingsPath() { return state::ProgramDirectory + "varomik.cfg"; }

// Room for a line of 45 characters of up to three UTF-8 bytes each, and then some.
constexpr size_t kRawLineLength = 255;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The file was saved as UTF-8 by another editor: it holds bytes beyond ASCII, and they
// all form UTF-8 sequences. The program's own CP437 file never does, since its "√" and
// umlauts on their own are no valid UTF-8.
bool SavedAsUtf8(const std::array<std::string, kSettingsLineCount>& lines) {
  bool beyondAscii = false;
  for (const auto& line : lines) {
    if (!platform::IsValidUtf8(line)) return false;
    for (char c : line) beyondAscii |= static_cast<uint8_t>(c) >= 0x80;
  }
  return beyondAscii;
}

// Characters from..from+count−1 (1-based) of line n (1-based); shorter when the line is.
std::string Field(int n, size_t from, size_t count) {
  const std::string& line = SettingsLines[n - 1];
  return from - 1 < line.size() ? line.substr(from - 1, count) : std::string();
}

constexpr int kKeyRepeatLine = 2;
constexpr int kParagraphLengthLine = 8;

// A number into a setting of 8, 16 or 32 bits, which keeps its low bits.
void StoreNumber(const decltype(SettingsLineFormat::setting)& setting, unsigned number) {
  std::visit(
      [number](auto member) {
        using Value = std::remove_reference_t<decltype(state::Settings.*member)>;
        if constexpr (std::is_integral_v<Value> && !std::is_same_v<Value, bool>)
          state::Settings.*member = static_cast<Value>(number);
      },
      setting);
}

// The dictionary directory of a value: blanks after the name are no part of it, as DOS
// read such a path; without a drive it lies in the program directory; it ends in "\".
std::string DirectoryOf(std::string directory) {
  while (!directory.empty() && directory.back() == ' ') directory.pop_back();
  if (directory.find(':') == std::string::npos) directory = state::ProgramDirectory + directory;
  directory = state::Cut(directory, 79);
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  return directory;
}

}  // namespace

unsigned ParseSettingNumber(const std::string& field) {
  size_t i = field.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  unsigned value = 0;
  for (; i < field.size(); ++i) {
    char c = field[i];
    if (c < '0' || c > '9') return 0;
    // Counted modulo 2^32, which keeps the low 16 and 8 bits the settings take.
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value;
}

void ReadSettingsLines() {
  platform::TextFile f;
  if (!platform::OpenTextRead(f, SettingsPath())) {
    platform::IOResult();  // reported through FailureFlag
    state::FailureFlag = true;
    return;
  }
  state::FailureFlag = false;
  ResetSettingsLines();
  // Lines are taken whole first: a UTF-8 line needs more bytes than its 45 characters.
  std::array<std::string, kSettingsLineCount> raw;
  for (int n = 0; n < kSettingsLineCount && !platform::AtEndOfFile(f); ++n)
    raw[n] = platform::ReadLine(f, kRawLineLength);
  platform::CloseText(f);
  // A read error leaves the lines read so far; the rest stay empty, as for a short file.
  platform::IOResult();
  bool utf8 = SavedAsUtf8(raw);
  for (int n = 0; n < kSettingsLineCount; ++n) {
    std::string line = raw[n];
    if (utf8) {
      if (n == 0 && line.starts_with(kUtf8Bom)) line.erase(0, kUtf8Bom.size());
      line = platform::Utf8ToCp437(line);
    }
    SettingsLines[n] = state::Cut(line, kSettingsLineLength);
  }
}

int WriteSettingsLines() {
  if (platform::IsReadOnlyFile(SettingsPath())) return ui::error::CannotCreateFile;
  platform::TextFile f;
  if (!platform::CreateTextReplacing(f, SettingsPath())) {
    platform::IOResult();  // reported as the message
    return ui::error::WriteFailed;
  }
  for (int n = 0; n < kSettingsLineCount; ++n) {
    platform::WriteText(f, SettingsLines[n]);
    if (n + 1 < kSettingsLineCount) platform::WriteText(f, "\r\n");
  }
  // The old file is replaced only when the new one is complete on disk.
  bool written = platform::CloseText(f);
  return platform::IOResult() == 0 && written ? 0 : ui::error::WriteFailed;
}

void ApplySettingsLines(int first, int last) {
  auto& s = state::Settings;
  for (int n = std::max(first, 1); n <= std::min(last, kSettingsLineCount); ++n) {
    const SettingsLineFormat& format = kSettingsFormat[n - 1];
    std::string value = Field(n, format.first, format.length);
    switch (format.kind) {
      case ValueKind::Number:
        StoreNumber(format.setting, ParseSettingNumber(value));
        break;
      case ValueKind::Digit:
        StoreNumber(format.setting, !value.empty() && value[0] >= '0' && value[0] <= '9'
                                        ? static_cast<unsigned>(value[0] - '0')
                                        : 0);
        break;
      case ValueKind::CheckBox:
        s.*std::get<bool state::SettingsRecord::*>(format.setting) =
            value == std::string(1, kCheckMark);
        break;
      case ValueKind::Direction:
        s.*std::get<state::Direction state::SettingsRecord::*>(format.setting) =
            value.empty() || value == " " ? state::Direction::GermanToEnglish
                                          : state::Direction::EnglishToGerman;
        break;
      case ValueKind::SelectionMode:
        value.resize(format.length, ' ');
        s.*std::get<std::string state::SettingsRecord::*>(format.setting) = value;
        break;
      case ValueKind::Directory:
        s.*std::get<std::string state::SettingsRecord::*>(format.setting) = DirectoryOf(value);
        break;
    }
  }
  // What follows from two lines beyond their values: the keyboard takes the repeat rate,
  // and an output that is not wrapped continues no paragraph.
  auto applied = [&](int n) { return n >= first && n <= last; };
  if (applied(kKeyRepeatLine)) ui::SetKeyRepeat(static_cast<char>('0' + s.KeyRepeatRate));
  if (applied(kParagraphLengthLine) && !s.WrapOutput) s.ParagraphLength = 255;
}

void ApplySettings() { ApplySettingsLines(1, kSettingsLineCount); }

void LoadSettings() {
  ReadSettingsLines();
  if (!state::FailureFlag) ApplySettings();
  bool missing = state::FailureFlag;
  ReadSubjectArea();
  state::FailureFlag = missing;
}

}  // namespace config
