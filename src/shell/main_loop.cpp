/*
 * Runs the program from the menu bar by handing one value, ui::EventCode, back and forth. MainLoop
 * waits for an event only when that code is None, turns a click on the bar into a title code and
 * lets Dispatch open the menu that belongs to it. Each menu leaves the next step in the same
 * variable, so going from one menu to its neighbour takes no wait at the bar.
 */
#include "shell/main_loop.h"

#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/keys.h"
#include "platform/termination.h"
#include "shell/menu_bar.h"
#include "shell/menus.h"
#include "state/run_state.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace shell {

using platform::literals::operator""_cp;
namespace key = platform::key;

namespace {

// The open "Ende" title: black on green with its hot letter red, like a chosen menu entry.
constexpr uint8_t kOpenTitleAttr = crt::Green << 4 | crt::Black;
constexpr uint8_t kOpenTitleHotAttr = crt::Green << 4 | crt::Red;

// What the bar does for each code left in EventCode.
struct BarAction {
  uint8_t code;
  void (*run)();
};

constexpr BarAction kBarActions[] = {
    {ui::event::FileMenu, FileMenu},       {key::F10, FileMenu},
    {ui::event::TranslateMenu, TranslateMenu}, {ui::event::DictionaryMenu, DictionaryMenu},
    {ui::event::EndMenu, EndMenu},
};

bool IsQuitRequest(uint8_t code) { return code == key::Esc || code == ui::event::Quit; }

void Dispatch() {
  // Stops at the first match: by then the menu has put its own result in EventCode, and comparing
  // the remaining rows with it could open a second menu before MainLoop redraws or sees a
  // termination request.
  for (const BarAction& a : kBarActions) {
    if (a.code == ui::EventCode) {
      a.run();
      return;
    }
  }
  // A code without a menu has to become None, as MainLoop does not wait while the code is anything
  // else.
  if (!IsQuitRequest(ui::EventCode)) ui::EventCode = ui::event::None;
}

}  // namespace

void MainLoop() {
  do {
    RedrawMainScreen();
    if (ui::EventCode == ui::event::None) {
      ui::ShowStatus("Anfangsbuchst. des gew. Menüpunktes dr.    ESC: zurück zur Menüleiste"_cp);
      ui::WaitEvent();
    }
    if (ui::MouseClicked) {
      uint8_t title = MenuBarTitleAt(ui::MouseColumn, ui::MouseRow);
      if (title) ui::EventCode = title;
    }
    Dispatch();
    // A signal ends the program without the question: the translation is kept instead.
    if (platform::TerminationRequested()) break;
    if (IsQuitRequest(ui::EventCode) && state::TranslationExists &&
        !state::TranslationResumable && !state::TranslationSaved) {
      // A refusal leaves 0, so the loop goes on and waits at the bar.
      ui::EventCode =
          ui::ConfirmBox("Übersetzung wurde nicht gespeichert. Trotzdem beenden ?"_cp) ? ui::event::Quit : 0;
    }
  } while (!IsQuitRequest(ui::EventCode));
}

void EndMenu() {
  RedrawMainScreen();
  ui::WriteAt(" E", 2, 66, 1, kOpenTitleHotAttr);
  ui::WriteAt("nde ", 4, 68, 1, kOpenTitleAttr);
  ui::ShowStatus(state::FileManagerActive ? "Dateimanager beenden" : "Varomik beenden");
  ui::WaitEvent();
  if (ui::MouseClicked) {
    uint8_t title = MenuBarTitleAt(ui::MouseColumn, ui::MouseRow);
    if (title == ui::event::EndMenu) {
      ui::EventCode = key::Enter;
    } else if (title != 0) {
      ui::EventCode = title;
      ui::EventChar = 0;
    }
  }
  switch (ui::EventCode) {
    case key::Enter:
    case ui::event::Quit:
      ui::EventCode = ui::event::Quit;
      break;
    case key::Esc:
      ui::EventCode = ui::event::None;
      break;
    case key::Left:
      ui::EventCode = ui::event::DictionaryMenu;
      break;
    case key::Right:
      ui::EventCode = ui::event::FileMenu;
      break;
    default:
      break;
  }
}

}  // namespace shell
