// shell/menus.h — the pull-down menus behind the bar and their commands.
//
// Each menu is called with its opening key in ui::EventCode and returns with the next
// step in it: 0 (back to the bar), or 32/26/17/45 (open that menu next).
#pragma once

#include <cstdint>

namespace shell {

void FileMenu();
void TranslateMenu();
void DictionaryMenu();

}  // namespace shell
