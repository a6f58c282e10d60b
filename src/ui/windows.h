// ui/windows.h — frames, dialog windows and the yes/no box.
//
// Coordinates are 1-based screen columns and rows. Each routine leaves a CRT output
// window set for the caller to write into.
#pragma once

#include <string>

namespace ui {

// A single-line box over columns x1–x2 and rows y1–y2; the inside is not cleared. Leaves
// the window (x1, y1)–(x2, y2+1): the spare row takes the cursor after the last corner.
void DrawFrame(int x1, int y1, int x2, int y2);

// A double-line light-grey window with the close box "[─]" at columns x1+2 to x1+4 of
// row y1, the title centred on the top border, and a black shadow in row y2 and columns
// x2, x2+1. Leaves the inside (x1+1, y1+1)–(x2−2, y2−2) as the window, cleared, black text.
// The title is CP437 unless it is said to be UTF-8 (a title that names a file).
enum class TitleText { Cp437, Utf8 };
void OpenWindow(int x1, int y1, int x2, int y2, const std::string& title,
                TitleText form = TitleText::Cp437);

// The same window without the close box.
void OpenPlainWindow(int x1, int y1, int x2, int y2, const std::string& title);

// Asks a yes/no question in a box over rows 9–16: J, Enter or a click on "Ja" mean
// yes; N, Esc or a click on "Nein" mean no. The screen under the box comes back cell for
// cell; EventCode keeps the deciding key.
bool ConfirmBox(const std::string& question);

}  // namespace ui
