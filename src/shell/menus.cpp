/*
 * Draws the pull-down menus from constant tables and runs the command behind the chosen entry. A
 * main menu goes through RunMainMenu, which draws, waits for a code of the menu's exit set, runs
 * the highlighted entry on Enter and then decides from ui::EventCode whether to stay or leave.
 * Keys, clicks and commands all answer through that variable, so its value at each call matters:
 * DrawMenu itself moves the highlight when it finds Up or Down there. Submenus are commands of
 * main-menu entries and run nested inside them with a simpler loop.
 */
#include "shell/menus.h"

#include <span>
#include <string>

#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/keys.h"
#include "platform/reset.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace shell {

using platform::literals::operator""_cp;
namespace key = platform::key;

std::array<int, 5> MenuSelection = {1, 1, 1, 1, 1};

namespace {

void ResetMenus() { MenuSelection.fill(1); }
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetMenus);

// One row of a menu. `label` and `help` are UTF-8 and converted when drawn, but labelOf has to
// return CP437, since LabelOf passes its text on unconverted. hotPosition counts characters after
// the conversion: the s of " Wörterbuch ansehen" is at 15, although the ö takes two bytes in
// UTF-8.
struct MenuEntry {
  const char* label;          // UTF-8; empty when labelOf gives it
  std::string (*labelOf)();   // labels that show a setting
  int hotPosition;            // of the hot letter in the label, 1-based
  const char* hotLetter;      // drawn in this case over the label's character
  uint8_t hotKey;             // scan code that chooses the entry
  const char* help;
  bool (*disabled)();         // null: never disabled
  void (*command)();
};

// The frame has to fit the entries: y2 is y1 + number of entries + 1, so the 7 entries of "Datei"
// need rows 3 to 11, and the labels fill the x2 − x1 − 1 columns between the sides, there 24. An
// entry added to a table needs y2 raised by one.
struct Menu {
  int number;
  int x1, y1, x2, y2;  // frame, 1-based
  std::span<const MenuEntry> entries;
  uint8_t ownCode;                  // the bar title of a main menu; 0 for a submenu
  std::array<uint8_t, 9> exitSet;   // main menus only
  uint8_t left, right;              // the neighbours Left and Right open
};

bool NoTranslation() { return !state::TranslationExists; }
bool FileManagerRunning() { return state::FileManagerActive; }
bool NotResumable() { return !state::TranslationResumable; }

// The mode is five characters with its blanks, which makes 10 + 5 + 5 = 20, the inner width of the
// frame; with a shorter text the highlight would end before the frame's right side.
std::string SelectionLabel() { return " Auswahl: " + state::Settings.SelectionMode + "     "; }
// 0x1A shows as a right arrow in CP437 and marks an entry that opens a submenu.
std::string TrainerLabel() { return " Vokabeltrainer    \x1A"; }
std::string NewDictionaryLabel() { return " Wörterbuch anlegen "_cp + "\x1A"; }
std::string DirectionLabel() {
  return " Richtung: " + std::string(state::DirectionText(state::Settings.TranslationDirection)) +
         " ";
}

void OpenTrainerMenu() { TrainerMenu(); }
void OpenNewDictionaryMenu() { NewDictionaryMenu(); }

// The place in the table gives the entry's row and its number in MenuSelection. Hot keys have to
// differ within a menu, because EntryOfHotKey takes the first match.
constexpr MenuEntry kFileEntries[] = {
    {" Text erstellen         ", nullptr, 7, "E", key::E,
     "Erstellen bzw. Bearbeiten einer Textdatei im Editor", nullptr, CreateTextCommand},
    {" Übersetzung bearbeiten ", nullptr, 14, "B", key::B,
     "Bearbeiten der übersetzten Textdatei im Editor", NoTranslation, EditTranslationCommand},
    {" Übersetzung speichern  ", nullptr, 14, "S", key::S,
     "Abspeichern der übersetzten Textdatei ohne Bearbeitung", NoTranslation,
     SaveTranslationCommand},
    {" Übersetzung drucken    ", nullptr, 15, "r", key::R, "Übersetzung ausdrucken",
     NoTranslation, PrintTranslationCommand},
    {" Dateimanager           ", nullptr, 7, "m", key::M, "Aufrufen des Dateimanagers",
     FileManagerRunning, FileManagerCommand},
    {" Dokumentation          ", nullptr, 4, "k", key::K, "Dokumentation anzeigen", nullptr,
     DocumentationCommand},
    {" Optionen               ", nullptr, 2, "O", key::O, "Optionen einstellen", nullptr,
     ProgramOptionsCommand},
};

constexpr MenuEntry kTranslateEntries[] = {
    {" Wort übersetzen    ", nullptr, 2, "W", key::W, "übersetzt einzelne Wörter oder Wortgruppen",
     nullptr, TranslateWordsCommand},
    {" Text übersetzen    ", nullptr, 2, "T", key::T, "übersetzt eine gespeicherte Textdatei",
     nullptr, TranslateTextCommand},
    {" Übersetzung forts. ", nullptr, 14, "f", key::F, "setzt begonnene Textübersetzung fort",
     NotResumable, ContinueTranslationCommand},
    {"", SelectionLabel, 2, "A", key::A, "Auswahl-Option einstellen", nullptr,
     CycleSelectionModeCommand},
    {"", TrainerLabel, 2, "V", key::V, "Vokabeltrainer aufrufen", nullptr, OpenTrainerMenu},
    {" Optionen           ", nullptr, 2, "O", key::O, "Übersetzungs-Optionen einstellen", nullptr,
     TranslationOptionsCommand},
};

constexpr MenuEntry kDictionaryEntries[] = {
    {" Einträge bearbeiten ", nullptr, 2, "E", key::E,
     "bearbeitet einzelne Wörterbucheinträge bzw. fügt neue hinzu", nullptr, EditEntriesCommand},
    {" WB-Datei bearbeiten ", nullptr, 11, "B", key::B,
     "bearbeitet eine Wörterbuchdatei im Texteditor", nullptr, EditDictionaryFileCommand},
    {" Erweitern um Liste  ", nullptr, 15, "L", key::L,
     "erweitert das Wörterbuch um neue Einträge aus der Wortliste", nullptr,
     ExtendFromWordListCommand},
    {" Erweitern um Datei  ", nullptr, 15, "D", key::D,
     "erweitert das Wörterbuch um neue Einträge aus einer Textdatei", nullptr,
     ExtendFromTextFileCommand},
    {"", NewDictionaryLabel, 13, "a", key::A,
     "leeres, umgedrehtes, kopiertes oder zusammengefügtes WB erstellen", nullptr,
     OpenNewDictionaryMenu},
    {" Wörterbuch ansehen  ", nullptr, 15, "s", key::S,
     "zeigt Wörterbuch auf dem Bildschirm an und sucht Einträge heraus", nullptr,
     ShowDictionaryCommand},
    {" Informationen       ", nullptr, 2, "I", key::I,
     "zeigt Informationen zum aktuellen Wörterbuch an", nullptr, DictionaryInformationCommand},
    {"", DirectionLabel, 2, "R", key::R, "ändert die Übersetzungsrichtung", nullptr,
     ToggleDirectionCommand},
    {" Optionen            ", nullptr, 2, "O", key::O, "Wörterbuch-Optionen einstellen", nullptr,
     DictionaryOptionsCommand},
    {" Glossar exportieren ", nullptr, 2, "G", key::G,
     "schreibt die eigenen Einträge als Glossar in glossar.txt (UTF-8)", nullptr,
     ExportGlossaryCommand},
};

constexpr MenuEntry kNewDictionaryEntries[] = {
    {" leeres WB   ", nullptr, 2, "l", key::L, "legt ein neues leeres Wörterbuch an", nullptr,
     NewEmptyDictionaryCommand},
    {" WB kopieren ", nullptr, 5, "k", key::K,
     "kopiert das aktuelle Wörterbuch in ein anderes Verzeichnis", nullptr, CopyDictionaryCommand},
    {" WB umdrehen ", nullptr, 5, "u", key::U,
     "legt ein Wörterbuch mit umgedrehter Übersetzungsrichtung an", nullptr,
     ReverseDictionaryCommand},
    {" Verbinden   ", nullptr, 2, "V", key::V,
     "faßt zwei Wörterbucher aus verschiedenen Verzeichnissen zusammen", nullptr,
     JoinDictionariesCommand},
};

constexpr MenuEntry kTrainerEntries[] = {
    {" Wörter aus WB    ", nullptr, 13, "W", key::W,
     "beliebige Wörter aus dem aktuellen Wörterbuch trainieren", nullptr,
     TrainWordsFromDictionaryCommand},
    {" Wörter aus Datei ", nullptr, 13, "D", key::D,
     "Trainieren von Wörtern, die in einer Textdatei vorkommen", nullptr,
     TrainWordsFromTextCommand},
    {" Redewendungen    ", nullptr, 2, "R", key::R, "Redewendungen (Bereich 3) trainieren", nullptr,
     TrainIdiomsCommand},
    {" unregelm. Verben ", nullptr, 2, "U", key::U,
     "Stammformen der unregelmäßige Verben trainiern", nullptr, TrainIrregularVerbsCommand},
};

constexpr uint8_t kCommonExits[] = {key::Esc, key::Enter, ui::event::EndMenu, key::Up,
                                    key::Left, key::Right, key::Down};

// In the order of MenuNumber, as MenuOf indexes with k − 1. The exit set of a main menu leaves out
// its own title, so that code does not close it. The submenu frames start at row 7, which puts
// their first entry on row 8, level with the fifth entry of the parent that opens them.
const Menu kMenus[] = {
    {kFileMenu, 1, 3, 26, 11, kFileEntries, ui::event::FileMenu,
     {kCommonExits[0], kCommonExits[1], kCommonExits[2], kCommonExits[3], kCommonExits[4],
      kCommonExits[5], kCommonExits[6], ui::event::DictionaryMenu, ui::event::TranslateMenu},
     ui::event::EndMenu, ui::event::TranslateMenu},
    {kTranslateMenu, 20, 3, 41, 10, kTranslateEntries, ui::event::TranslateMenu,
     {kCommonExits[0], kCommonExits[1], kCommonExits[2], kCommonExits[3], kCommonExits[4],
      kCommonExits[5], kCommonExits[6], ui::event::DictionaryMenu, ui::event::FileMenu},
     ui::event::FileMenu, ui::event::DictionaryMenu},
    {kDictionaryMenu, 40, 3, 62, 14, kDictionaryEntries, ui::event::DictionaryMenu,
     {kCommonExits[0], kCommonExits[1], kCommonExits[2], kCommonExits[3], kCommonExits[4],
      kCommonExits[5], kCommonExits[6], ui::event::TranslateMenu, ui::event::FileMenu},
     ui::event::TranslateMenu, ui::event::EndMenu},
    {kNewDictionaryMenu, 63, 7, 77, 12, kNewDictionaryEntries, 0, {}, 0, 0},
    {kTrainerMenu, 42, 7, 61, 12, kTrainerEntries, 0, {}, 0, 0},
};

const Menu& MenuOf(int k) { return kMenus[k - 1]; }
int& Selection(int k) { return MenuSelection[k - 1]; }
int EntryCount(const Menu& m) { return static_cast<int>(m.entries.size()); }

std::string LabelOf(const MenuEntry& e) {
  return e.labelOf ? e.labelOf() : platform::Utf8ToCp437(e.label);
}

bool Disabled(const MenuEntry& e) { return e.disabled && e.disabled(); }

bool InExitSet(const Menu& m, uint8_t code) {
  for (uint8_t c : m.exitSet)
    if (c == code) return true;
  return false;
}

// The entry under the click, 1-based; 0 when the click is outside the entries.
int EntryAtClick(const Menu& m) {
  int firstRow = m.y1;  // 0-based row of entry 1
  // The frame is counted from 1 and the mouse from 0, so the inside of "Datei", framed from column
  // 1 to 26, is columns 1 to 24 here. A click on row 4 gives 4 − 3 + 1 = entry 2.
  if (!ui::MouseIn(m.x1, m.x2 - 2, firstRow, firstRow + EntryCount(m) - 1)) return 0;
  return ui::MouseRow - firstRow + 1;
}

int EntryOfHotKey(const Menu& m, uint8_t code) {
  for (int i = 0; i < EntryCount(m); ++i)
    if (m.entries[i].hotKey == code) return i + 1;
  return 0;
}

// Enter is set first because DrawMenu would take an Up or Down in EventCode for another step of
// the highlight. It also ends the caller's wait and leads to RunHighlighted.
void Choose(int k, int entry) {
  ui::EventCode = key::Enter;
  Selection(k) = entry;
  DrawMenu(k);
}

// Runs the highlighted entry's command; a disabled entry runs nothing.
void RunHighlighted(const Menu& m) {
  const MenuEntry& e = m.entries[Selection(m.number) - 1];
  // After a disabled entry the Enter stays in EventCode, so a main menu then closes to the bar.
  if (!Disabled(e)) e.command();
}

// Waits until the user leaves the menu's exit set: hot letters (typed, not with Alt) and
// clicks on entries choose, a click on another bar title leaves for that menu.
void WaitInMainMenu(const Menu& m) {
  do {
    ui::WaitEvent();
    int entry = 0;
    if (ui::MouseClicked) {
      entry = EntryAtClick(m);
      uint8_t title = MenuBarTitleAt(ui::MouseColumn, ui::MouseRow);
      // The title of the menu already open is passed over. For another one the character is
      // cleared too, so that the new code does not pass for a typed letter.
      if (entry == 0 && title != 0 && title != m.ownCode) {
        ui::EventCode = title;
        ui::EventChar = 0;
      }
    } else if (ui::EventChar != 0) {
      entry = EntryOfHotKey(m, ui::EventCode);
    }
    if (entry) Choose(m.number, entry);
  } while (!InExitSet(m, ui::EventCode));
}

// Turns the code that ended a menu into the caller's next step: Left in "Datei" becomes the "Ende"
// title, Esc and Enter become 0, and bar titles pass through unchanged.
uint8_t TranslateExit(const Menu& m, uint8_t code) {
  switch (code) {
    case key::Esc:
    case key::Enter:
      return 0;
    case key::Left:
      return m.left;
    case key::Right:
      return m.right;
    default:
      return code;
  }
}

void RunMainMenu(int k) {
  const Menu& m = MenuOf(k);
  for (;;) {
    RedrawMainScreen();
    bool redrawAll = false;
    while (!redrawAll) {
      DrawMenu(k);
      WaitInMainMenu(m);
      if (ui::EventCode == key::Enter) RunHighlighted(m);
      uint8_t code = ui::EventCode;
      // Comes before the file manager test, so moving the highlight or changing a label keeps the
      // menu open while the file manager runs, too.
      if (code == key::Up || code == key::Down || code == ui::event::Redraw) continue;
      if (k != kFileMenu && state::FileManagerActive) {
        ui::EventCode = TranslateExit(m, ui::EventCode);
        return;
      }
      if (code != 0) {
        ui::EventCode = TranslateExit(m, code);
        return;
      }
      // The code is None after a command, which may have drawn over the screen, so bar, work area
      // and menu are all built again.
      redrawAll = true;
    }
  }
}

// The Enter that opened the submenu is still in EventCode at the first DrawMenu, which leaves the
// highlight alone. Up and Down leave the inner loop just to have DrawMenu move it. Left and Right
// are ignored here, while None ends the wait, unlike in a main menu.
void RunSubmenu(int k) {
  const Menu& m = MenuOf(k);
  do {
    DrawMenu(k);
    do {
      ui::WaitEvent();
      int entry = ui::MouseClicked ? EntryAtClick(m) : EntryOfHotKey(m, ui::EventCode);
      if (entry) Choose(k, entry);
    } while (ui::EventCode != ui::event::None && ui::EventCode != key::Esc &&
             ui::EventCode != key::Enter && ui::EventCode != key::Up && ui::EventCode != key::Down);
  } while (ui::EventCode == key::Up || ui::EventCode == key::Down);
  if (ui::EventCode == key::Enter) RunHighlighted(m);
  ui::FlushEvents();
}

}  // namespace

// The move is a side effect, so a second call with the same Up or Down still in EventCode moves
// the highlight again. The ends wrap: in "Datei", Up on entry 1 goes to 7 and Down on 7 to 1.
void DrawMenu(int k) {
  const Menu& m = MenuOf(k);
  int count = EntryCount(m);
  if (ui::EventCode == key::Up) Selection(k) = Selection(k) == 1 ? count : Selection(k) - 1;
  if (ui::EventCode == key::Down) Selection(k) = Selection(k) == count ? 1 : Selection(k) + 1;
  ui::SetNormalColors();
  ui::DrawFrame(m.x1, m.y1, m.x2, m.y2);
  for (int i = 1; i <= count; ++i) {
    const MenuEntry& e = m.entries[i - 1];
    uint8_t background = i == Selection(k) ? crt::Green : crt::LightGray;
    uint8_t text = Disabled(e) ? crt::DarkGray : crt::Black;
    std::string label = LabelOf(e);
    int row = m.y1 + i - 1;  // 0-based
    ui::WriteAt(label, static_cast<int>(label.size()), m.x1, row, background << 4 | text);
    // In " Text erstellen" the hot position is 7 and the label starts at 0-based column 1, so E is
    // written over the small e at column 1 + 7 − 1 = 7. A disabled entry gets no red letter,
    // though the highlight can still rest on it.
    if (!Disabled(e))
      ui::WriteAt(platform::Utf8ToCp437(e.hotLetter), 1, m.x1 + e.hotPosition - 1, row,
                  background << 4 | crt::Red);
  }
  ui::SetNormalColors();
  ui::ShowStatus(platform::Utf8ToCp437(m.entries[Selection(k) - 1].help));
}

void FileMenu() { RunMainMenu(kFileMenu); }
void TranslateMenu() { RunMainMenu(kTranslateMenu); }
void DictionaryMenu() {
  // Done once for each opening and not inside RunMainMenu's loop, so commands run one after
  // another in the open menu do not have the masks emptied between them.
  ClearSelectionMasks();
  RunMainMenu(kDictionaryMenu);
}
void NewDictionaryMenu() { RunSubmenu(kNewDictionaryMenu); }
void TrainerMenu() { RunSubmenu(kTrainerMenu); }

// Any code but Up and Down ends the pass, even the None after a command that would keep
// RunMainMenu open, so the file manager gets control back after each choice.
void FileManagerFileMenu() {
  const Menu& m = MenuOf(kFileMenu);
  RedrawMainScreen();
  do {
    DrawMenu(kFileMenu);
    WaitInMainMenu(m);
    if (ui::EventCode == key::Enter) RunHighlighted(m);
  } while (ui::EventCode == key::Up || ui::EventCode == key::Down);
  ui::EventCode = TranslateExit(m, ui::EventCode);
}

}  // namespace shell
