/*
 * Draws the installer's text screens and reads its keys directly, outside the event loop.
 * DrawInstallerScreen comes first, because InputLine edits at whatever cursor position and in
 * whatever output window it finds; ShowFinalScreen takes the whole screen back at the end.
 * Positions given to ui::WriteAt count from 0, those given to crt from 1.
 */
#include "installer/installer_screen.h"

#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/devices.h"
#include "platform/keys.h"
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
  // The string has 65 bars and two corners, 67 cells from column 6 to column 72. Its size serves
  // as the width because CP437 uses one byte per cell.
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
  for (const auto& line : lines) crt::WriteLn(line);
  ui::CursorOn();
}

Key ReadInstallerKey(bool cursor) {
  if (cursor) ui::CursorOn();
  platform::KeyEvent key = platform::ReadKey();
  if (cursor) ui::CursorOff();
  return {key.code, key.ch};
}

// Redraws the whole text after each key. An initial text longer than maxLength is cut, and editing
// starts behind its last character.
std::string InputLine(const std::string& initial, size_t maxLength, bool& cancelled) {
  cancelled = false;
  int startColumn = crt::WhereX(), row = crt::WhereY();
  std::string text = initial.substr(0, maxLength);
  size_t cursor = text.size();
  auto draw = [&](size_t blanks) {
    crt::GotoXY(startColumn, row);
    crt::Write(text + std::string(blanks, ' '));
    crt::GotoXY(startColumn + static_cast<int>(cursor), row);
  };
  draw(0);
  for (;;) {
    Key key = ReadInstallerKey(true);
    size_t before = text.size();
    if (key.ch == platform::typed::Enter) {
      draw(0);
      crt::WriteLn();
      return text;
    }
    if (key.ch == platform::typed::Esc) {
      cancelled = true;
      return "";
    }
    // The character is unsigned, so umlauts above 127 count as printable too. In a full field the
    // key is ignored.
    if (key.ch >= ' ') {
      if (text.size() < maxLength) text.insert(cursor++, 1, static_cast<char>(key.ch));
    } else if (key.ch == platform::typed::Backspace) {
      if (cursor > 0) text.erase(--cursor, 1);
    } else if (key.ch == 0) {
      using namespace platform::key;
      switch (key.code) {
        case Del:
          if (cursor < text.size()) text.erase(cursor, 1);
          break;
        case Left:
          if (cursor > 0) --cursor;
          break;
        case Right:
          if (cursor < text.size()) ++cursor;
          break;
        case Home:
          cursor = 0;
          break;
        case End:
          cursor = text.size();
          break;
        default:
          break;
      }
    }
    // One key removes at most one character, so one blank wipes the leftover cell: Backspace after
    // "abc" writes "ab" and a blank.
    draw(before > text.size() ? 1 : 0);
  }
}

}  // namespace installer
