#include "config/settings_file.h"

#include <algorithm>
#include <string_view>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/errors.h"
#include "ui/events.h"

namespace config {

std::array<std::string, kSettingsLineCount> SettingsLines;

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
    switch (n) {
      case 1:
        s.MouseRepeatDelay = static_cast<uint16_t>(ParseSettingNumber(Field(1, 26, 10)));
        break;
      case 2: {
        std::string rate = Field(2, 26, 1);
        s.KeyRepeatRate = !rate.empty() && rate[0] >= '0' && rate[0] <= '9' ? rate[0] - '0' : 0;
        ui::SetKeyRepeat(static_cast<char>('0' + s.KeyRepeatRate));
        break;
      }
      case 3:
        s.WideEditorWindow = Checked(3);
        break;
      case 4:
        s.PrintMargin = static_cast<uint8_t>(ParseSettingNumber(Field(4, 26, 5)));
        break;
      case 5: {
        std::string mode = SettingsLines[4] + "    ";
        mode = mode.size() >= 25 ? mode.substr(25, 5) : std::string();
        mode.resize(5, ' ');
        s.SelectionMode = mode;
        break;
      }
      case 6:
        s.WrapOutput = Checked(6);
        break;
      case 7:
        s.OutputWidth = static_cast<uint8_t>(ParseSettingNumber(Field(7, 26, 5)));
        break;
      case 8:
        s.ParagraphLength =
            s.WrapOutput ? static_cast<uint8_t>(ParseSettingNumber(Field(8, 26, 5))) : uint8_t{255};
        break;
      case 9:
        s.FreshUnknownList = Checked(9);
        break;
      case 10:
        s.InflectedForms = Checked(10);
        break;
      case 11: {
        std::string directory = Field(11, 26, 30);
        // Blanks after the name are no part of it, as DOS read such a path.
        while (!directory.empty() && directory.back() == ' ') directory.pop_back();
        if (directory.find(':') == std::string::npos)
          directory = state::ProgramDirectory + directory;
        directory = state::Cut(directory, 79);
        if (directory.empty() || directory.back() != '\\') directory += '\\';
        s.DictionaryDirectory = directory;
        break;
      }
      case 12:
        s.TranslationDirection =
            Blank(12) ? state::Direction::GermanToEnglish : state::Direction::EnglishToGerman;
        break;
      case 13:
        s.OfferReverseEntries = Checked(13);
        break;
      case 14:
        s.ShowAreaPanel = Checked(14);
        break;
    }
  }
}

void ApplySettings() { ApplySettingsLines(1, kSettingsLineCount); }

void LoadSettings() {
  ReadSettingsLines();
  if (!state::FailureFlag) ApplySettings();
}

}  // namespace config
