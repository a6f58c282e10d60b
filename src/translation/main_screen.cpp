/*
 * Keeps one redraw callback; each registration replaces the last, and a null one disables it.
 */
#include "translation/main_screen.h"

namespace translation {

namespace {

void (*mainScreenRedraw)() = nullptr;

}  // namespace

void SetMainScreenRedraw(void (*redraw)()) { mainScreenRedraw = redraw; }

void RestoreMainScreen() {
  if (mainScreenRedraw) mainScreenRedraw();
}

}  // namespace translation
