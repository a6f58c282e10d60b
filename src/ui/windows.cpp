/*
 * Draws boxes on the screen and asks yes/no questions in one. The plain window is the normal one
 * with its close box painted over, and the question box builds on the plain window, waits for
 * events until one decides, then puts back the rows it saved. Borders and shadow of a window are
 * written directly to cells before the CRT window shrinks to the inside, so clearing it spares
 * them.
 */
#include "ui/windows.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace ui {

using platform::literals::operator""_cp;

namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// Writes at a 1-based screen cell with the current CRT attribute.
void Put(int x, int y, const std::string& text) {
  WriteAt(text, static_cast<int>(text.size()), x - 1, y - 1, crt::TextAttr());
}

}  // namespace

void DrawFrame(int x1, int y1, int x2, int y2) {
  crt::Window(x1, y1, x2, std::min(y2 + 1, platform::kScreenRows));
  int inner = x2 - x1 - 1;
  crt::GotoXY(1, 1);
  crt::Write("┌"_cp + Repeat("─"_cp, inner) + "┐"_cp);
  // Rows count from the top of the box: for y1 = 3 and y2 = 6 the sides fill rows 2 and 3, the
  // bottom is row 4.
  for (int y = 2; y <= y2 - y1; ++y) {
    crt::GotoXY(1, y);
    crt::Write("│"_cp);
    crt::GotoXY(x2 - x1 + 1, y);
    crt::Write("│"_cp);
  }
  crt::GotoXY(1, y2 - y1 + 1);
  crt::Write("└"_cp + Repeat("─"_cp, inner) + "┘"_cp);
}

void OpenWindow(int x1, int y1, int x2, int y2, const std::string& title, TitleText form) {
  crt::Window(x1, y1, std::min(x2 + 3, platform::kScreenColumns),
              std::min(y2 + 1, platform::kScreenRows));
  crt::TextBackground(crt::LightGray);
  crt::TextColor(crt::Black);
  // The border ends at x2 - 1, leaving x2 to the shadow: from 10 to 30 it is 5 + 14 + 1 = 20
  // cells, columns 10 to 29.
  Put(x1, y1, "╔═[─]"_cp + Repeat("═"_cp, std::max(0, x2 - x1 - 6)) + "╗"_cp);
  for (int y = y1 + 1; y <= y2 - 2; ++y) {
    Put(x1, y, "║"_cp);
    Put(x2 - 1, y, "║"_cp);
  }
  Put(x1, y2 - 1, "╚"_cp + Repeat("═"_cp, x2 - x1 - 2) + "╝"_cp);
  // The shadow, black on black.
  crt::TextBackground(crt::Black);
  Put(x1 + 2, y2, std::string(std::max(0, x2 - x1 - 2), ' '));
  for (int y = y1 + 1; y <= y2; ++y) Put(x2, y, "  ");
  crt::TextBackground(crt::LightGray);
  if (form == TitleText::Cp437) {
    std::string framed = " " + title.substr(0, 80) + " ";
    int length = static_cast<int>(framed.size());
    Put(x1 + (x2 - x1 - length) / 2, y1, framed);
  } else {
    // Width is counted in characters, since an umlaut takes two bytes in UTF-8 but one cell.
    int length = static_cast<int>(std::min<size_t>(platform::CountUtf8(title), 80)) + 2;
    WriteUtf8At(" " + title + " ", length, x1 + (x2 - x1 - length) / 2 - 1, y1 - 1,
                crt::TextAttr());
  }
  crt::Window(x1 + 1, y1 + 1, x2 - 2, y2 - 2);
  crt::ClrScr();
  crt::TextColor(crt::Black);
}

void OpenPlainWindow(int x1, int y1, int x2, int y2, const std::string& title) {
  OpenWindow(x1, y1, x2, y2, title);
  WriteAt("═══"_cp, 3, x1 + 1, y1 - 1, kBarAttr);
}

bool ConfirmBox(const std::string& question) {
  auto saved = platform::SaveRows(8, 15);
  std::string text = question.substr(0, 80);
  // Half the box width: 20 characters give h = 12 and an inside of 24 columns, two blanks on
  // either side of the text.
  int h = static_cast<int>(text.size()) / 2 + 2;
  OpenPlainWindow(40 - h, 9, 42 + h, 16, "");
  // The empty title still left its two framing blanks in the top border; this closes the gap.
  WriteAt("═══"_cp, 3, 38, 8, kBarAttr);
  crt::WriteLn();
  crt::Write("  " + text);
  crt::WriteLn();
  crt::GotoXY(3, 4);
  crt::TextBackground(crt::Green);
  crt::TextColor(crt::Red);
  crt::Write("   J");
  crt::TextColor(crt::Black);
  crt::Write("a   ");
  crt::GotoXY(14, 4);
  crt::TextBackground(crt::Red);
  crt::TextColor(crt::LightRed);
  crt::Write("  N");
  crt::TextColor(crt::Black);
  crt::Write("ein  ");
  FlushEvents();
  using namespace platform::key;
  do {
    WaitEvent();
    // A click on a button becomes that button's key, so the loop has one end condition for both.
    // The ranges are the 0-based cells of the buttons: with h = 12, columns 30 to 37 and 41 to 48.
    if (MouseClicked) {
      if (MouseIn(42 - h, 49 - h, 12, 12))
        EventCode = J;
      else if (MouseIn(53 - h, 60 - h, 12, 12))
        EventCode = N;
    }
  } while (EventCode != Esc && EventCode != Enter && EventCode != J && EventCode != N);
  bool yes = EventCode == Enter || EventCode == J;
  crt::TextBackground(crt::LightGray);
  platform::RestoreRows(8, saved);
  // The click that answered must not reach the caller as a new one.
  MouseClicked = false;
  MouseRepeatArmed = false;
  return yes;
}

}  // namespace ui
