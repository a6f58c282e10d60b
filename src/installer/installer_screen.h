// installer/installer_screen.h — the installer's screen: title line, framed window,
// status line, messages, and the input line for the target directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace installer {

// Blue screen, title line, the framed window without close box or title, status line;
// leaves the window's inside as the output window, in black on light grey.
void DrawInstallerScreen();

// The status line: the text padded to 77 characters.
void Status(const std::string& text);

// A failure: the message on the status line, a tone of 2000 Hz for 100 ms, a pause of
// 2.4 s.
void ShowFailure(const std::string& message);

// The last screen: the whole screen light grey on black with `lines` (UTF-8), cursor
// shown below them.
void ShowFinalScreen(const std::vector<std::string>& lines);

// One key, read directly (no mouse); the cursor is shown while it waits when `cursor`.
struct Key {
  uint8_t code, ch;
};
Key ReadInstallerKey(bool cursor);

// The input line at the cursor, initially `initial`, at most `maxLength` characters on
// the cursor's row, in UTF-8. Enter gives the text; Esc gives an empty text and sets
// `cancelled`.
std::string InputLine(const std::string& initial, size_t maxLength, bool& cancelled);

}  // namespace installer
