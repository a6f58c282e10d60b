// A small program on the terminal backend for the end-to-end tests: it shows the last key
// event (scan code and character) and the cell of the last click, and ends on Esc
// (a terminating signal arrives as Esc, and the probe then ends by that signal).
#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/screen.h"
#include "platform/termination.h"
#include "platform/terminal/terminal.h"

namespace {

constexpr uint8_t kTitle = 0x1F;   // white on blue
constexpr uint8_t kSample = 0x4E;  // yellow on red
constexpr uint8_t kStatus = 0x70;  // black on light grey
constexpr uint8_t kPlain = 0x07;

void Line(int row, const std::string& utf8, uint8_t attr) {
  platform::PutText(platform::Utf8ToCp437(utf8), platform::kScreenColumns, 0, row, attr);
}

std::string Format(const char* format, int a, int b, int c) {
  char text[80];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

}  // namespace

int main() {
  if (!platform::terminal::Start()) return 1;
  Line(0, "╔═ Varomik Tastenprobe ═╗", kTitle);
  Line(1, "Umlaute: äöüß ÄÖÜ  Rahmen: ─│┌┐└┘ ░▒▓█", kSample);
  Line(3, "Taste: -", kPlain);
  Line(4, "Klick: -", kPlain);
  Line(5, platform::DetectMouse() ? "Maus: ja" : "Maus: nein", kPlain);
  Line(24, "  Esc beendet", kStatus);
  platform::SetHardwareCursor(0, 6);
  int keys = 0;
  int clicks = 0;
  for (;;) {
    platform::WaitForInput(-1);
    while (platform::KeyAvailable()) {
      platform::KeyEvent k = platform::ReadKey();
      if (k.code == platform::key::Esc && k.ch == 27) {
        platform::terminal::Stop();
        platform::FinishTermination();  // a signal's Esc: end by that signal
        return 0;
      }
      Line(3, Format("Taste %d: %d/0x%02X", ++keys, k.code, k.ch), kPlain);
    }
    platform::MouseState mouse = platform::PollMouse();
    if (mouse.buttonDown) {
      Line(4, Format("Klick %d: %d,%d", ++clicks, mouse.pressColumn, mouse.pressRow), kPlain);
    }
  }
}
