#include "shell/menus.h"

#include "ui/events.h"

namespace shell {

void FileMenu() { ui::EventCode = 0; }
void TranslateMenu() { ui::EventCode = 0; }
void DictionaryMenu() { ui::EventCode = 0; }

}  // namespace shell
