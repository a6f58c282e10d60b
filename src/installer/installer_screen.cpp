/*
 * Draws the installer's text screen and reads its keys and typed target. RunInstaller calls
 * DrawInstallerScreen first; after that, messages go to the status row until ShowFinalScreen
 * clears everything for the closing lines. Positions passed to crt count from 1, those passed to
 * the ui write functions from 0, so the same cell differs by one between them.
 */
#include "installer/installer_screen.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "state/run_state.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace installer {

using platform::literals::operator""_cp;

namespace {

constexpr int kStatusRow = 24;

std::string Repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

}  // namespace

void DrawInstallerScreen() {
  ui::CursorOff();
  crt::Window(1, 1, 80, 25);
  crt::TextBackground(crt::Blue);
  crt::ClrScr();
  ui::WriteAt("", 80, 0, kStatusRow, ui::kBarAttr);
  ui::WriteAt("  Installation  Varomik  2.2", 80, 0, 0, ui::kTitleAttr);
  // The frame of a window, with a plain top border: no close box and no title.
  constexpr int x1 = 6, y1 = 5, x2 = 73, y2 = 23;
  ui::OpenWindow(x1, y1, x2, y2, "");
  // 73 - 6 - 2 = 65 bars and two corners give 67 bytes, one per cell in CP437, so the size serves
  // as the width.
  std::string top = "╔"_cp + Repeat("═"_cp, x2 - x1 - 2) + "╗"_cp;
  ui::WriteAt(top, static_cast<int>(top.size()), x1 - 1, y1 - 1, ui::kBarAttr);
}

void Status(const std::string& text) { ui::ShowStatus(text); }

void ShowFailure(const std::string& message) {
  Status(message);
  platform::Tone(2000, 100);
  platform::Delay(2400);
}

void ShowFinalScreen(const std::vector<std::string>& lines) {
  crt::Window(1, 1, 80, 25);
  crt::TextColor(crt::LightGray);
  crt::TextBackground(crt::Black);
  crt::ClrScr();
  // Each line from the start of a row, a long one on over the following rows.
  int row = 0;
  for (const auto& line : lines) {
    int cells = static_cast<int>(platform::CountUtf8(line));
    ui::WriteUtf8At(line, cells, 0, row, crt::TextAttr());
    // Rounds up to whole rows: on 80 columns, 81 cells take 2. An empty line has 0 cells but still
    // takes one row.
    row += std::max(1, (cells + platform::kScreenColumns - 1) / platform::kScreenColumns);
  }
  // When the lines fill the screen, the cursor stays on the last row.
  crt::GotoXY(1, std::min(row, platform::kScreenRows - 1) + 1);
  ui::CursorOn();
}

Key ReadInstallerKey(bool cursor) {
  if (cursor) ui::CursorOn();
  platform::KeyEvent key = platform::ReadKey();
  if (cursor) ui::CursorOff();
  return {key.code, key.ch};
}

std::string InputLine(const std::string& initial, size_t maxLength, bool& cancelled) {
  const ui::FieldSettings field{.width = static_cast<uint8_t>(crt::WindowWidth()),
                                .rows = 1,
                                .maxLength = static_cast<uint16_t>(maxLength),
                                .utf8 = true};
  std::string text = ui::InputField(field, initial);
  // InputField reports Esc through this shared flag, so it is read before another call can change
  // it.
  cancelled = state::FailureFlag;
  return text;
}

}  // namespace installer
