/*
 * Paints the menu bar and the empty work area, and turns a click on the bar into the code of the
 * menu to open; one table of titles serves both the drawing and the click test.
 */
#include "shell/menu_bar.h"

#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace shell {

using platform::literals::operator""_cp;

namespace {

struct BarTitle {
  uint8_t code;
  int firstColumn, lastColumn;  // click area, 0-based, inclusive
  int hotColumn;
  const char* hotLetter;
};

constexpr BarTitle kBarTitles[] = {
    {ui::event::FileMenu, 7, 15, 9, "D"},
    {ui::event::TranslateMenu, 23, 36, 25, "Ü"},
    {ui::event::DictionaryMenu, 44, 57, 46, "W"},
    {ui::event::EndMenu, 65, 72, 67, "E"},
};

}  // namespace

void DrawMenuBar() {
  ui::WriteAt(
      "         Datei           Übersetzen           Wörterbuch           Ende         "_cp, 80,
      0, 1, ui::kBarAttr);
  // Painted after the bar text, which would otherwise cover the red letters.
  for (const BarTitle& t : kBarTitles)
    ui::WriteAt(platform::Utf8ToCp437(t.hotLetter), 1, t.hotColumn, 1, ui::kHotAttr);
}

void RedrawMainScreen() {
  DrawMenuBar();
  crt::TextBackground(crt::Blue);
  // ClrScr clears just this window, so the title, bar and status rows stay.
  crt::Window(1, 3, 80, 24);
  crt::ClrScr();
  crt::TextBackground(crt::LightGray);
  crt::TextColor(crt::Black);
}

uint8_t MenuBarTitleAt(int column, int row) {
  if (row != 1) return 0;
  // Column 25 gives TranslateMenu; column 20 lies between two titles and gives 0.
  for (const BarTitle& t : kBarTitles)
    if (column >= t.firstColumn && column <= t.lastColumn) return t.code;
  return 0;
}

}  // namespace shell
