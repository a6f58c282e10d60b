// translation/main_screen.h — giving the screen back to the shell where a translation
// ends: the shell registers its redraw of the menu bar and the empty work area.
#pragma once

namespace translation {

void SetMainScreenRedraw(void (*redraw)());

// Runs the registered redraw (none: nothing happens).
void RestoreMainScreen();

}  // namespace translation
