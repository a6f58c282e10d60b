/*
 * Keeps a text window, a cursor and a colour attribute, and turns writes into cells of the
 * platform's screen. Bytes go through Put and UTF-8 characters straight to a cell; both then use
 * Advance, which wraps at the right edge and scrolls through LineFeed at the bottom. These helpers
 * move only the cursor held here, so each public function that may move it ends with SyncCursor,
 * once per call and not once per character.
 */
#include "platform/crt.h"

#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/reset.h"
#include "platform/screen.h"

namespace crt {
namespace {

// Window in 0-based screen cells, inclusive; cursor 0-based relative to the window.
struct CrtState {
  int left = 0, top = 0, right = platform::kScreenColumns - 1, bottom = platform::kScreenRows - 1;
  int x = 0, y = 0;
  uint8_t attr = 0x07;
};
CrtState crt;

void SyncCursor() { platform::SetHardwareCursor(crt.left + crt.x, crt.top + crt.y); }

// Takes screen columns, both inclusive, unlike the cursor, which counts from the window's corner.
void FillRow(int row, int fromColumn, int toColumn) {
  platform::FillCells(fromColumn, row, toColumn - fromColumn + 1, {' ', crt.attr});
}

void CopyRow(int fromRow, int toRow) {
  if (fromRow < 0 || fromRow >= platform::kScreenRows) return;
  platform::PutCells(crt.left, toRow, &platform::Screen().At(crt.left, fromRow),
                     crt.right - crt.left + 1);
}

void ScrollUp(int fromRow) {
  // From the top down, so that each row is read before it is overwritten.
  for (int r = fromRow; r < crt.bottom; ++r) CopyRow(r + 1, r);
  FillRow(crt.bottom, crt.left, crt.right);
}

// Keeps the column; on the window's last row the text moves up and the cursor stays.
void LineFeed() {
  if (crt.top + crt.y < crt.bottom) {
    ++crt.y;
  } else {
    ScrollUp(crt.top);
  }
}

// The cursor to the next cell, at the window's right edge to the next row.
void Advance() {
  if (crt.left + crt.x < crt.right) {
    ++crt.x;
  } else {
    crt.x = 0;
    LineFeed();
  }
}

void Put(uint8_t ch) {
  switch (ch) {
    case 7:
      // Tone presents the screen first, so text written before the BEL is visible while it sounds.
      platform::Tone(800, 100);
      return;
    case 8:
      if (crt.x > 0) --crt.x;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      crt.x = 0;
      return;
    default:
      break;
  }
  platform::PutCell(crt.left + crt.x, crt.top + crt.y, ch, crt.attr);
  Advance();
}

// The variable exists only so that its initialiser registers ResetCrt at program start.
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetCrt);

}  // namespace

void Window(int x1, int y1, int x2, int y2) {
  // A rectangle that does not fit is ignored whole, and the old window and cursor stay.
  if (x1 < 1 || y1 < 1 || x2 > platform::kScreenColumns || y2 > platform::kScreenRows || x1 > x2 ||
      y1 > y2)
    return;
  crt.left = x1 - 1;
  crt.top = y1 - 1;
  crt.right = x2 - 1;
  crt.bottom = y2 - 1;
  crt.x = crt.y = 0;
  SyncCursor();
}

int WindowLeft() { return crt.left + 1; }
int WindowTop() { return crt.top + 1; }
int WindowWidth() { return crt.right - crt.left + 1; }
int WindowHeight() { return crt.bottom - crt.top + 1; }

void GotoXY(int x, int y) {
  // With columns 10 to 20 as the window, x = 11 is the last accepted: 9 + 11 - 1 = 19, which
  // equals `right`.
  if (x < 1 || y < 1 || crt.left + x - 1 > crt.right || crt.top + y - 1 > crt.bottom) return;
  crt.x = x - 1;
  crt.y = y - 1;
  SyncCursor();
}

int WhereX() { return crt.x + 1; }
int WhereY() { return crt.y + 1; }

void TextColor(int colour) {
  // Keeps the background bits and takes bit 7 from `colour`, so 0x17 with colour 14 becomes 0x1E.
  crt.attr = static_cast<uint8_t>((crt.attr & 0x70) | (colour & 0x0F) | (colour & 0x80));
}
void TextBackground(int colour) {
  crt.attr = static_cast<uint8_t>((crt.attr & 0x8F) | ((colour & 0x07) << 4));
}
uint8_t TextAttr() { return crt.attr; }
void SetTextAttr(uint8_t attr) { crt.attr = attr; }

void ClrScr() {
  for (int r = crt.top; r <= crt.bottom; ++r) FillRow(r, crt.left, crt.right);
  crt.x = crt.y = 0;
  SyncCursor();
}

void ClrEol() {
  FillRow(crt.top + crt.y, crt.left + crt.x, crt.right);
  SyncCursor();
}

void Write(std::string_view text) {
  for (char ch : text) Put(static_cast<uint8_t>(ch));
  SyncCursor();
}

void WriteUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    char32_t ch = platform::TakeUtf8(text, pos);
    // A control code shows as the glyph the PC screen has at its place, as in Write.
    if (ch < 0x20) ch = platform::Cp437Glyph(static_cast<uint8_t>(ch));
    platform::PutChar(crt.left + crt.x, crt.top + crt.y, ch, crt.attr);
    Advance();
  }
  SyncCursor();
}

void WriteChar(uint8_t ch) {
  Put(ch);
  SyncCursor();
}

void WriteLn(std::string_view text) {
  for (char ch : text) Put(static_cast<uint8_t>(ch));
  // Text that exactly fills the row has already wrapped, so this line end then leaves an empty row
  // behind it.
  Put(13);
  Put(10);
  SyncCursor();
}

void InsLine() {
  // From the bottom up, the reverse of ScrollUp, as the rows move down; the window's last row is
  // lost.
  for (int r = crt.bottom; r > crt.top + crt.y; --r) CopyRow(r - 1, r);
  FillRow(crt.top + crt.y, crt.left, crt.right);
  SyncCursor();
}

void DelLine() {
  ScrollUp(crt.top + crt.y);
  SyncCursor();
}

void ResetCrt() {
  crt = CrtState{};
  SyncCursor();
}

}  // namespace crt
