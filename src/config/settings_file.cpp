#include "config/settings_file.h"

#include "platform/files.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/events.h"

namespace config {

std::array<std::string, kSettingsLineCount> SettingsLines;

namespace {

void ResetSettingsLines() { SettingsLines.fill(std::string()); }
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetSettingsLines);

std::string SettingsPath() { return state::ProgramDirectory + "varomik.cfg"; }

// Characters from..from+count−1 (1-based) of line n (1-based); shorter when the line is.
std::string Field(int n, size_t from, size_t count) {
  const std::string& line = SettingsLines[n - 1];
  return from - 1 < line.size() ? line.substr(from - 1, count) : std::string();
}

bool Checked(int n) { return Field(n, 27, 1) == std::string(1, kCheckMark); }
bool Blank(int n) {
  std::string c = Field(n, 27, 1);
  return c.empty() || c == " ";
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
    platform::IOResult();
    state::FailureFlag = true;
    return;
  }
  state::FailureFlag = false;
  ResetSettingsLines();
  for (int n = 0; n < kSettingsLineCount && !platform::AtEndOfFile(f); ++n)
    SettingsLines[n] = platform::ReadLine(f, kSettingsLineLength);
  platform::CloseText(f);
  platform::IOResult();
}

void WriteSettingsLines() {
  platform::TextFile f;
  if (platform::CreateTextReplacing(f, SettingsPath())) {
    for (int n = 0; n < kSettingsLineCount; ++n) {
      platform::WriteText(f, SettingsLines[n]);
      if (n + 1 < kSettingsLineCount) platform::WriteText(f, "\r\n");
    }
    platform::CloseText(f);
  }
  platform::IOResult();
}

void ApplySettings() {
  auto& s = state::Settings;
  s.MouseRepeatDelay = static_cast<uint16_t>(ParseSettingNumber(Field(1, 26, 10)));
  std::string rate = Field(2, 26, 1);
  s.KeyRepeatRate = !rate.empty() && rate[0] >= '0' && rate[0] <= '9' ? rate[0] - '0' : 0;
  ui::SetKeyRepeat(static_cast<char>('0' + s.KeyRepeatRate));
  s.WideEditorWindow = Checked(3);
  s.PrintMargin = static_cast<uint8_t>(ParseSettingNumber(Field(4, 26, 5)));
  std::string mode = (SettingsLines[4] + "    ");
  mode = mode.size() >= 25 ? mode.substr(25, 5) : std::string();
  mode.resize(5, ' ');
  s.SelectionMode = mode;
  s.WrapOutput = Checked(6);
  s.OutputWidth = static_cast<uint8_t>(ParseSettingNumber(Field(7, 26, 5)));
  s.ParagraphLength =
      s.WrapOutput ? static_cast<uint8_t>(ParseSettingNumber(Field(8, 26, 5))) : uint8_t{255};
  s.FreshUnknownList = Checked(9);
  s.InflectedForms = Checked(10);
  std::string directory = Field(11, 26, 30);
  // Blanks after the name are no part of it, as DOS read such a path.
  while (!directory.empty() && directory.back() == ' ') directory.pop_back();
  if (directory.find(':') == std::string::npos) directory = state::ProgramDirectory + directory;
  directory = state::Cut(directory, 79);
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  s.DictionaryDirectory = directory;
  s.TranslationDirection =
      Blank(12) ? state::Direction::GermanToEnglish : state::Direction::EnglishToGerman;
  s.OfferReverseEntries = Checked(13);
  s.ShowAreaPanel = Checked(14);
}

void LoadSettings() {
  ReadSettingsLines();
  if (!state::FailureFlag) ApplySettings();
}

}  // namespace config
