// shell/main_loop.h — the menu-bar loop and the "Ende" menu.
//
// Control passes through ui::EventCode: a menu returns 0 (wait at the bar), a menu code
// 32/26/17/45 (open that menu next, without waiting) or 18 (quit).
#pragma once

#ifndef VAROMIK_INTERNAL_SHELL
#error "shell/main_loop.h is internal to the shell; other parts of the program use its public headers"
#endif

namespace shell {

// Runs the bar until the user quits (EventCode 18 or 1 at its end).
void MainLoop();

// The "Ende" menu: Enter, E or a click on "Ende" quit (18); Esc returns 0; Left opens
// "Wörterbuch" and Right "Datei" next; any other code is returned as it is.
void EndMenu();

}  // namespace shell
