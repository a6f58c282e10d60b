// editor/editor_screen.h — the editor's screen: its frame in either window size, the
// markers around the text, the status line and the text window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace editor {

// A found word while the user is asked about it: light grey on black, as a selected text.
constexpr uint8_t kHitAttr = 0x07;

// 0-based screen cell of the text window's first column and row.
int TextLeft();
int TextTop();

// The frame of the current size, then the status line and the text. A cursor outside
// the 72-column window is brought into it first.
void DrawEditorScreen();
// The status line of the current mode, with "on " or "off" for InsertMode.
void ShowStatusLine();
void ShowInsertMode();
// The cursor's column and line in the status line.
void ShowPosition();
// The cursor line alone, and the whole window.
void DrawLine();
void DrawText();
// Puts the hardware cursor on the cursor's cell.
void PlaceCursor();
// Gives the cells of `count` text columns from `column` on (1-based) in window row `row`
// the attribute, as far as they show in the window.
void ColorColumns(int row, size_t column, size_t count, uint8_t attr);

// The title as the frame shows it: a title longer than the room between the close box
// and the right corner keeps its end, after "...".
std::string FittedTitle(const std::string& title);

}  // namespace editor
