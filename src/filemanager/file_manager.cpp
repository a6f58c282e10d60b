// The file manager's loop: the keys and clicks on the grid, and the menus on top of it.
#include "filemanager/file_manager.h"

#include <string>

#include "filemanager/file_manager_parts.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "platform/termination.h"
#include "state/run_state.h"
#include "state/translation_file.h"
#include "translation/text_translation.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace filemanager {

using platform::literals::operator""_cp;
namespace key = platform::key;

namespace {

ShellHooks shell;

void ResetHooks() {}
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetHooks);


bool IsMenuCode(uint8_t code) {
  return code == ui::event::FileMenu || code == ui::event::TranslateMenu ||
         code == ui::event::DictionaryMenu || code == ui::event::EndMenu;
}

// Clicks become the keys they stand for; a click on the grid selects (a second click on
// the selected entry is Enter).
struct ClickArea {
  int columnFrom, columnTo, rowFrom, rowTo;
  uint8_t code;
};
constexpr ClickArea kClickAreas[] = {
    {4, 6, 3, 3, key::Esc},         {4, 73, 5, 5, key::Up},       {4, 73, 19, 19, key::Down},
    {0, 3, 5, 19, key::Left},       {74, 79, 5, 19, key::Right},  {7, 15, 1, 1, ui::event::FileMenu},
    {23, 36, 1, 1, ui::event::TranslateMenu}, {44, 57, 1, 1, ui::event::DictionaryMenu},
    {65, 72, 1, 1, ui::event::EndMenu},       {53, 59, 20, 20, key::Ins},
    {63, 69, 20, 20, key::Del},     {2, 10, 24, 24, key::F1},     {13, 21, 24, 24, key::F3},
    {24, 33, 24, 24, key::F4},      {36, 44, 24, 24, key::F5},    {58, 66, 24, 24, key::F8},
    {4, 10, 4, 4, key::F7},         {47, 55, 24, 24, key::F7},    {50, 60, 4, 4, key::F9},
    {69, 77, 24, 24, key::F9},
};

// Only the separators and side strips repeat while the button is held.
bool RepeatingArea(uint8_t code) {
  return code == key::Up || code == key::Down || code == key::Left || code == key::Right;
}

// `repeat` tells whether a held button may repeat this click.
void ClickToKey(Browser& b, bool& repeat) {
  repeat = false;
  for (const ClickArea& a : kClickAreas) {
    if (ui::MouseIn(a.columnFrom, a.columnTo, a.rowFrom, a.rowTo)) {
      ui::EventCode = a.code;
      repeat = RepeatingArea(a.code);
      return;
    }
  }
  ui::EventCode = ui::event::None;
  if (DirectoryListing.empty() || !ui::MouseIn(4, 73, 6, 18)) return;
  size_t cell = static_cast<size_t>((ui::MouseColumn - 4) / 14) * kGridRows + (ui::MouseRow - 6);
  size_t entry = b.EntryInCell(cell, DirectoryListing.size());
  if (entry == b.selected)
    ui::EventCode = key::Enter;
  else
    b.selected = entry;
}

bool EndsInTextSuffix(const std::string& name) {
  std::string lower = ui::LowerCaseName(name);
  return lower.ends_with(".txt") || lower.ends_with(".doc");
}

void Translate(const Browser& b, bool& redraw) {
  const ListingEntry* e = Selected(b);
  if (!e || e->Directory || e->Size == 0) return;
  // Translating the translation file would replace it by its own translation.
  if (platform::SameFile(e->Path, state::TranslationFilePath()))
    return ShowNotice("Die Übersetzungsdatei kann nicht übersetzt werden !"_cp);
  state::CurrentFileName = e->Path;
  std::optional<translation::EntryRequest> request = translation::TranslateText(e->Path, {});
  if (shell.takeEntryRequest) shell.takeEntryRequest(request);
  redraw = true;
}

void EnterSelected(Browser& b, bool& redraw) {
  const ListingEntry* e = Selected(b);
  if (!e) return;
  if (e->Directory) {
    if (!platform::ChangeDirectory(e->Path)) {
      platform::IOResult();  // answered by the message
      ui::ShowError(ui::error::DirectoryMissing);
      return ShowKeyLine();
    }
    state::WorkDirectory = platform::CurrentDirectory();
    state::ListingOutdated = true;
    return;
  }
  if (EndsInTextSuffix(e->Name)) {
    state::CurrentFileName = e->Path;
    EditSelected(b, redraw);
  }
}

// Carries out the command of EventCode.
void Command(Browser& b, bool& redraw) {
  size_t count = DirectoryListing.size();
  switch (ui::EventCode) {
    case key::Down: b.Down(count); break;
    case key::Up: b.Up(); break;
    case key::Right: b.Right(count); break;
    case key::Left: b.Left(); break;
    case key::F1: ShowHelp(); redraw = true; break;
    case key::F3: EditSelected(b, redraw); break;
    case key::F4: Translate(b, redraw); break;
    case key::F5: CopySelected(b); break;
    case key::F6: RenameSelected(b); break;
    case key::F7: ChangeDirectory(); break;
    case key::F8: PrintSelected(b); break;
    case key::F9: ChangeMask(); break;
    case key::Ins: CreateTextFile(); break;
    case key::Del: DeleteSelected(b); break;
    case key::Enter: EnterSelected(b, redraw); break;
    case ui::event::Quit: ui::EventCode = key::Esc; break;
    default: break;
  }
}

// The menus the user opens from the file manager, one after the other as they hand over.
void RunMenus(bool& redraw) {
  while (IsMenuCode(ui::EventCode)) {
    if (shell.runMenu) shell.runMenu(ui::EventCode); else ui::EventCode = ui::event::None;
    redraw = true;
    if (ui::EventCode == ui::event::Quit) {
      ui::EventCode = key::Esc;
      break;
    }
  }
}

// The current directory's stamp: when it changed while the user looked at the grid,
// another program changed the directory and the listing is read again.
bool DirectoryChanged(platform::FileStamp& last) {
  platform::FileStamp now;
  if (!platform::StampOfPath(platform::CurrentDirectory(), now)) return false;
  bool changed = !(now == last);
  last = now;
  return changed;
}

}  // namespace

void SetShellHooks(const ShellHooks& hooks) { shell = hooks; }

void RunFileManager() {
  state::FileManagerActive = true;
  FileMask = "*.*";
  state::ListingOutdated = true;
  Browser b;
  platform::FileStamp directoryStamp;
  bool redraw = true;
  std::string nameOnStatus;
  for (;;) {
    if (redraw) {
      if (shell.redrawMainScreen) shell.redrawMainScreen();
      DrawFileManagerScreen();
      nameOnStatus.clear();
      redraw = false;
    }
    ShowDirectoryAndMask();
    if (state::ListingOutdated) {
      BuildListing();
      state::ListingOutdated = false;
      b = Browser{};
      DirectoryChanged(directoryStamp);
    }
    bool repeat = false;
    do {
      b.Clamp(DirectoryListing.size());
      DrawListing(b);
      ShowNameOrKeys(b, nameOnStatus);
      const ListingEntry* e = Selected(b);
      state::CurrentFileName = e && !e->Directory ? e->Path : "";
      ui::MouseRepeatArmed = repeat;
      ui::WaitEvent();
      if (ui::MouseClicked) ClickToKey(b, repeat);
      Command(b, redraw);
      RunMenus(redraw);
      if (platform::TerminationRequested()) ui::EventCode = key::Esc;
      // What this pass did to the directory is in the listing already; a change from
      // outside shows at the next pass.
      DirectoryChanged(directoryStamp);
    } while (ui::EventCode != key::Esc && !state::ListingOutdated && !redraw &&
             !DirectoryChanged(directoryStamp));
    if (ui::EventCode == key::Esc) break;
  }
  FreeListing();
  ui::FlushEvents();
  state::EditorTitle.clear();
  state::FileManagerActive = false;
}

}  // namespace filemanager
