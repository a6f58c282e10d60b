// platform/crt.h — CRT-style text output: a current window, a cursor relative to it,
// current colours, clearing, and writing with wrap at the right edge and scrolling at
// the bottom, as on the PC text screen.
//
// Window coordinates and cursor positions are 1-based; the window is given in screen
// columns and rows. Writing a character into the last column moves the cursor to the
// next row at once (and scrolls when that row is below the window), which is why frame
// routines set a window one row taller than the box they draw.
#pragma once

#include <cstdint>
#include <string_view>

namespace crt {

// Colours of the PC palette.
enum Colour : uint8_t {
  Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGray = 7,
  DarkGray = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12,
  LightMagenta = 13, Yellow = 14, White = 15
};

void Window(int x1, int y1, int x2, int y2);
int WindowLeft();  // 1-based screen column of the window's first column
int WindowTop();
int WindowWidth();
int WindowHeight();

void GotoXY(int x, int y);  // ignored when outside the window
int WhereX();
int WhereY();

void TextColor(int colour);       // foreground 0-15
void TextBackground(int colour);  // background 0-7
uint8_t TextAttr();
void SetTextAttr(uint8_t attr);

void ClrScr();  // the window in the current background, cursor to (1,1)
void ClrEol();  // from the cursor to the end of its window row

// Writes at the cursor with the current attribute. BEL sounds, BS moves left, LF moves
// down, CR moves to column 1; every other byte is a character.
void Write(std::string_view text);
// The user's UTF-8 text at the cursor, one character a cell, every one as itself (a
// control code as its PC glyph), with the same wrap and scrolling.
void WriteUtf8(std::string_view text);
void WriteChar(uint8_t ch);
void WriteLn(std::string_view text = {});

void InsLine();  // inserts an empty row at the cursor's row, rows below move down
void DelLine();  // deletes the cursor's row, rows below move up

// The window, colours and cursor at start: whole screen, light grey on black, (1,1).
void ResetCrt();

}  // namespace crt
