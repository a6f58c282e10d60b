// shell/menu_bar.h — the menu bar on screen row 2 and the work area below it.
#pragma once

#ifndef VAROMIK_INTERNAL_SHELL
#error "shell/menu_bar.h is internal to the shell; other parts of the program use its public headers"
#endif

#include <cstdint>

namespace shell {

// The bar with its red hot letters.
void DrawMenuBar();

// The bar, then the work area (rows 3–24) cleared in blue; afterwards light grey
// background and black text are in force.
void RedrawMainScreen();

// The title under a click on the bar row (0-based row 1) as its ui::event code, or 0 for
// a click elsewhere.
uint8_t MenuBarTitleAt(int column, int row);

}  // namespace shell
