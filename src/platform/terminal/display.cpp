/*
 * Draws the PC screen through curses and remembers what the terminal shows, so that Draw can skip
 * unchanged cells. Show stores the frame, then hands it to Draw or, on a terminal that is too
 * small, to ShowNotice. Resized takes over the new size, marks shown_ as invalid and sends the
 * stored frame through Show again. The colour set-up in the constructor decides whether DrawCell
 * uses colour pairs or falls back on reverse and bold.
 */
#include "platform/terminal/display.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal/ascii_glyphs.h"
#include "platform/terminal/palette.h"

namespace platform::terminal {

TerminalDisplay::TerminalDisplay(int outputFd)
    : outputFd_(outputFd), unicode_(std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
  SetUpColours();
}

void TerminalDisplay::SetUpColours() {
  if (!has_colors() || start_color() == ERR) return;
  sixteenColours_ = COLORS >= 16 && COLOR_PAIRS >= 16 * 8;
  int foregrounds = sixteenColours_ ? 16 : 8;
  // With too few pairs colour_ stays false, and DrawCell works without colours.
  if (COLOR_PAIRS < foregrounds * 8) return;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < foregrounds; ++fg) {
      int pair = ColourPair({fg, bg, false}, foregrounds, COLOR_PAIRS);
      // Pair 0 is the curses default pair, which init_pair cannot redefine.
      if (pair != 0)
        init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
    }
  }
  colour_ = true;
}

void TerminalDisplay::Show(const ScreenState& screen) {
  // The frame is stored before the checks, so one that arrives while the terminal is too small can
  // still be drawn after a resize.
  last_ = screen;
  haveFrame_ = true;
  if (!open_) return;
  if (LINES < kScreenRows || COLS < kScreenColumns) {
    ShowNotice();
    return;
  }
  Draw(screen);
}

void TerminalDisplay::Resized() {
  if (!open_) return;
  winsize size{};
  // When the size cannot be read or is reported as zero, curses keeps the size it had.
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  clear();  // the next refresh repaints the whole terminal
  shownValid_ = false;
  if (haveFrame_) {
    Show(last_);
  } else {
    refresh();
  }
}

void TerminalDisplay::Draw(const ScreenState& screen) {
  // Clears what a notice or an earlier layout left behind, also outside the 80×25 area that the
  // loop covers.
  if (!shownValid_) erase();
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const Cell& shown = shown_[row * kScreenColumns + column];
      if (!shownValid_ || !(cell == shown)) DrawCell(column, row, cell);
    }
  }
  shown_ = screen.cells;
  shownValid_ = true;
  int visible = screen.cursorVisible ? 1 : 0;
  if (visible != cursorShown_) {
    curs_set(visible);
    cursorShown_ = visible;
  }
  // Drawing cells moves the curses cursor, so it is put back to the program's position last, just
  // before the refresh.
  if (visible) move(screen.cursorRow, screen.cursorColumn);
  refresh();
}

namespace {

// What a terminal shows for a cell's character. A UTF-8 terminal shows it as itself when
// it takes one column there; a character that takes two (CJK, emoji) or none (a combining
// mark) would shift the rest of the row, so U+FFFD stands in for it. A terminal without
// Unicode shows the ASCII character closest to its CP437 form, '?' when it has none.
wchar_t Shown(char32_t ch, bool unicode) {
  if (unicode) {
    if ((ch >= 0x20 && ch < 0x7F) || wcwidth(static_cast<wchar_t>(ch)) == 1)
      return static_cast<wchar_t>(ch);
    return L'\uFFFD';
  }
  int cp437 = Cp437OfGlyph(ch);
  if (cp437 < 0) cp437 = NearestCp437(ch);
  if (cp437 < 0) return L'?';
  return static_cast<wchar_t>(AsciiGlyph(static_cast<uint8_t>(cp437)));
}

}  // namespace

void TerminalDisplay::DrawCell(int column, int row, Cell cell) {
  wchar_t text[2] = {Shown(cell.ch, unicode_), L'\0'};
  attr_t attrs = A_NORMAL;
  int pair = 0;
  if (colour_) {
    TerminalColours colours = ColoursOf(cell.attr, sixteenColours_);
    pair = ColourPair(colours, sixteenColours_ ? 16 : 8, COLOR_PAIRS);
    if (colours.bold) attrs |= A_BOLD;
  } else {
    // Without colour, a background other than black becomes reverse and a bright foreground bold:
    // 0x1F gets both, 0x07 neither.
    if (cell.attr & 0x70) attrs |= A_REVERSE;
    if (cell.attr & 0x08) attrs |= A_BOLD;
  }
  cchar_t shape;
  setcchar(&shape, text, attrs, static_cast<short>(pair), nullptr);
  mvadd_wch(row, column, &shape);
}

void TerminalDisplay::ShowNotice() {
  const std::wstring times = unicode_ ? L"\u00D7" : L"x";
  const std::wstring lines[] = {
      L"Varomik braucht ein Terminal",
      L"von mindestens 80" + times + L"25 Zeichen",
      L"(jetzt " + std::to_wstring(COLS) + times + std::to_wstring(LINES) + L").",
  };
  erase();
  int row = 0;
  for (const std::wstring& line : lines) {
    // The terminal may have fewer rows than the notice has lines; COLS limits the width in the
    // same way.
    if (row >= LINES) break;
    mvaddnwstr(row++, 0, line.c_str(), COLS);
  }
  if (cursorShown_ != 0) {
    curs_set(0);
    cursorShown_ = 0;
  }
  refresh();
  // The notice has replaced the frame, so the next Draw must not compare with shown_ but write all
  // cells anew.
  shownValid_ = false;
}

}  // namespace platform::terminal
