// shell/menus.h — the pull-down menus behind the bar, their submenus and the dispatch of
// their commands.
//
// A main menu is called with its opening key in ui::EventCode and returns with the next
// step in it: event::None (back to the bar) or a menu-bar title of ui::event (open that
// menu next). A command run from a menu leaves in EventCode what happens next:
// event::None keeps the menu open, Esc or Enter close it, a menu-bar title opens that
// menu, event::Redraw only redraws the menu (a changed label).
// While the file manager runs, "Übersetzen" and "Wörterbuch" return after one pass and
// the file manager uses FileManagerFileMenu.
#pragma once

#ifndef VAROMIK_INTERNAL_SHELL
#error "shell/menus.h is internal to the shell; other parts of the program use its public headers"
#endif

#include <array>
#include <cstdint>

namespace shell {

// Menus by number: 1 "Datei", 2 "Übersetzen", 3 "Wörterbuch", 4 "Wörterbuch anlegen",
// 5 "Vokabeltrainer".
enum MenuNumber { kFileMenu = 1, kTranslateMenu, kDictionaryMenu, kNewDictionaryMenu, kTrainerMenu };

// The highlighted entry of each menu (1-based), kept for the whole run; index = number − 1.
extern std::array<int, 5> MenuSelection;

// Redraws menu k, first moving its highlight when EventCode is Up or Down.
void DrawMenu(int k);

void FileMenu();
void TranslateMenu();
void DictionaryMenu();
void NewDictionaryMenu();
void TrainerMenu();

// The "Datei" menu as the file manager opens it: one pass, its "Dateimanager" disabled.
void FileManagerFileMenu();

}  // namespace shell
