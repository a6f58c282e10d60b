// A small program on the terminal backend for the end-to-end tests: it shows the last key
// event (scan code, character and the text of a character CP437 lacks), a row of UTF-8
// text and the cell of the last click, and ends on Esc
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
  platform::PutUtf8Text("Text: \u201E10 \u20AC \u2013 Dvo\u0159\u00E1k\u201C \u2026 \u4E2D!",
                        platform::kScreenColumns, 0, 2, kPlain);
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
      std::string shown = Format("Taste %d: %d/0x%02X", ++keys, k.code, k.ch);
      if (k.text != 0) shown += Format(" U+%04X", static_cast<int>(k.text), 0, 0);
      Line(3, shown, kPlain);
    }
    platform::MouseState mouse = platform::PollMouse();
    if (mouse.buttonDown) {
      Line(4, Format("Klick %d: %d,%d", ++clicks, mouse.pressColumn, mouse.pressRow), kPlain);
    }
  }
}
