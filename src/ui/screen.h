// ui/screen.h — direct screen writing, the status line, the text cursor and colours.
//
// Cells written directly are 0-based and ignore the CRT window; fixed layouts (bar,
// status line, frames, buttons) go through WriteAt, one call per string, so the CRT
// cursor stays where the running dialog left it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// Attributes of the fixed layout: background × 16 + foreground.
constexpr uint8_t kTitleAttr = 0x2F;      // white on green
constexpr uint8_t kBarAttr = 0x70;        // black on light grey
constexpr uint8_t kHotAttr = 0x74;        // red on light grey
constexpr uint8_t kConfirmAttr = 0x20;    // black on green
constexpr uint8_t kCancelAttr = 0x40;     // black on red

// Writes exactly `count` characters of `text` (blanks beyond its end) at the cell.
void WriteAt(const std::string& text, int count, int column, int row, uint8_t attr);
// The same for the user's UTF-8 text (a file's real name): one character a cell.
void WriteUtf8At(std::string_view text, int count, int column, int row, uint8_t attr);

// The status line: the text padded with blanks to 77 characters, at column 2 of row 24.
void ShowStatus(const std::string& text);
// The same for a text in UTF-8 (a translation), cut to the line.
void ShowUtf8Status(std::string_view text);

void CursorOff();
void CursorOn();

// Blue on green, the colours of a selected list entry.
void SetHighlightColors();
// Black on light grey.
void SetNormalColors();

// At the cursor: the text without its "~" in black with the letter after the "~" in red,
// then a line end; text colour black afterwards.
void ShowHotkeyText(const std::string& text);

// A–Z and Ä, Ö, Ü in lower case; every other character kept.
std::string LowerCaseName(const std::string& name);

}  // namespace ui
