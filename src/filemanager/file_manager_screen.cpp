// The file manager's screen: the window, the grid of names, the info line, the help.
#include <algorithm>
#include <string>

#include "filemanager/file_manager_parts.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace filemanager {

using platform::literals::operator""_cp;

namespace {

constexpr uint8_t kButtonAttr = 0x30;     // black on cyan
constexpr uint8_t kFieldAttr = 0x71;      // blue on light grey
constexpr uint8_t kSelectedAttr = 0x21;   // blue on green
constexpr size_t kDirectoryCells = 38, kMaskCells = 12, kNameCells = 12;
// Grid columns start 14 apart, at x 5, 19, 33 and so on, as DrawListing works them out.
constexpr int kCellColumns = 14;
// A longer name takes its cell's column up to the blank before the next one.
constexpr size_t kLongNameCells = kCellColumns - 1;
constexpr size_t kInfoCells = 43;  // up to the time's end, short of the buttons

std::string Repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// A directory too long for its cells shows ".." and its end.
std::string Fitted(const std::string& text, size_t cells) {
  // Counts a byte as a cell, so the text must hold one byte per character, and cells must be at
  // least 2. A path of 45 characters in 38 cells becomes ".." and its last 36.
  return text.size() <= cells ? text : ".." + text.substr(text.size() - (cells - 2));
}

// The cells a name is drawn in: twelve, or as many of the column's as a longer one needs.
int NameCells(const std::string& name) {
  // Names of 5, 13 and 30 characters get 12, 13 and 13 cells, so the 14th column stays free before
  // the neighbour.
  return static_cast<int>(std::clamp(platform::CountUtf8(name), kNameCells, kLongNameCells));
}

// Leaves waiting events alone, unlike ShowKeyLine, so that ShowNameOrKeys can restore the keys
// without flushing input while the user moves the bar.
void WriteKeyLine() {
  std::string keys = "F1: Hilfe  F3: Edit.  F4: Übers.  F5: Kopie  F7: Verz.  F8: Druck  F9: Ausw. "_cp;
  ui::WriteAt(keys, static_cast<int>(keys.size()), 2, 24, ui::kBarAttr);
}

}  // namespace

// Used after prompts and messages: the flush keeps keys pressed meanwhile from acting on the
// listing.
void ShowKeyLine() {
  WriteKeyLine();
  ui::FlushEvents();
}

// The caller keeps `shown` from call to call. Going from one short name to another writes nothing,
// and an empty listing counts as an empty name.
void ShowNameOrKeys(const Browser& b, std::string& shown) {
  const ListingEntry* e = Selected(b);
  std::string name = e ? ShownName(*e) : "";
  if (name == shown) return;
  if (platform::CountUtf8(name) > kLongNameCells)
    ui::WriteUtf8At(name, 77, 2, 24, ui::kBarAttr);
  else if (platform::CountUtf8(shown) > kLongNameCells)
    WriteKeyLine();
  // Short names are remembered too; otherwise the keys would be written again at each later call,
  // over a message there.
  shown = name;
}

void DrawFileManagerScreen() {
  ui::OpenWindow(3, 4, 77, 23, "Dateimanager");
  // GotoXY counts from 1 inside this window, WriteAt from 0 on the whole screen: window row 1 is
  // screen row 5, which ShowDirectoryAndMask reaches as y 4.
  crt::Window(3, 5, 77, 23);
  crt::TextColor(crt::Black);
  crt::GotoXY(3, 1);
  crt::Write("Verz.:");
  crt::GotoXY(49, 1);
  crt::Write("Dateiausw.:");
  std::string separator = "╟"_cp + Repeat("─"_cp, 72) + "╢"_cp;
  for (int y : {2, 16}) {
    crt::GotoXY(1, y);
    crt::Write(separator);
  }
  ui::WriteAt(" erst. ", 7, 53, 20, kButtonAttr);
  ui::WriteAt(" entf. ", 7, 63, 20, kButtonAttr);
  ShowKeyLine();
}

// Also refreshes state::WorkDirectory, which ChangeDirectory offers as its initial answer and
// compares the typed one with.
void ShowDirectoryAndMask() {
  state::WorkDirectory = platform::CurrentDirectory();
  ui::WriteAt(Fitted(state::WorkDirectory, kDirectoryCells), kDirectoryCells, 11, 4, kFieldAttr);
  ui::WriteAt(Fitted(FileMask, kMaskCells), kMaskCells, 62, 4, kFieldAttr);
}

// The pointer leads into DirectoryListing, so it must not be used after the listing is rebuilt or
// an entry erased. CopySelected copies the strings it needs first for that reason.
const ListingEntry* Selected(const Browser& b) {
  return b.selected < DirectoryListing.size() ? &DirectoryListing[b.selected] : nullptr;
}

void DrawListing(const Browser& b) {
  // Goes through the whole grid, not just the entries: cells past the end get an empty name, in
  // place of what an earlier page had there.
  for (size_t cell = 0; cell < kGridCells; ++cell) {
    size_t entry = b.first + cell;
    bool shown = entry < DirectoryListing.size();
    std::string name = shown ? ShownName(DirectoryListing[entry]) : "";
    // Cells run down a column before the next one begins: cell 0 is at x 5, y 6, and cell
    // kGridRows at x 19, y 6.
    int column = 4 + static_cast<int>(cell / kGridRows) * kCellColumns + 1;
    int row = 6 + static_cast<int>(cell % kGridRows);
    // Without `shown`, an empty listing with selection 0 would highlight its first, blank cell.
    ui::WriteUtf8At(name, NameCells(name), column, row,
                    shown && entry == b.selected ? kSelectedAttr : ui::kBarAttr);
  }
  // The info line: name, size or "Verz.", date and time; the buttons beside it stay.
  crt::Window(6, 21, 74, 21);
  crt::TextColor(crt::Blue);
  crt::TextBackground(crt::LightGray);
  crt::GotoXY(1, 1);
  const ListingEntry* e = Selected(b);
  // Blanks the old entry first, since a shorter size or an empty listing would leave parts of it
  // standing.
  crt::Write(std::string(kInfoCells, ' '));
  if (e) {
    crt::GotoXY(1, 1);
    // WriteUtf8At takes screen positions from 0, hence the window's corner less one. The 13 cells
    // end before the size at column 15.
    ui::WriteUtf8At(ShownName(*e), static_cast<int>(kLongNameCells), crt::WindowLeft() - 1,
                    crt::WindowTop() - 1, crt::TextAttr());
    crt::GotoXY(15, 1);
    crt::Write(e->Directory ? "Verz." : std::to_string(e->Size));
    crt::GotoXY(25, 1);
    crt::Write(e->Date);
    crt::GotoXY(36, 1);
    crt::Write(e->Time);
  }
  crt::TextColor(crt::Black);
}

namespace {

// `answer` is overwritten even on Esc, so callers look at the result before using it.
bool Ask(const std::string& prompt, const ui::FieldSettings& field, const std::string& initial,
         std::string& answer) {
  crt::Window(3, 25, 80, 25);
  crt::TextBackground(crt::LightGray);
  crt::ClrScr();
  crt::TextColor(crt::Black);
  crt::Write(prompt);
  crt::TextColor(crt::Red);
  ui::CursorOn();
  answer = ui::InputField(field, initial);
  ui::CursorOff();
  // InputField reports Esc through FailureFlag; it is read at once, before the status line calls
  // that follow.
  bool confirmed = !state::FailureFlag;
  crt::TextColor(crt::Black);
  ui::ShowStatus("");
  ShowKeyLine();
  return confirmed;
}

}  // namespace

bool Prompt(const std::string& prompt, const std::string& initial, std::string& answer) {
  return Ask(prompt, {.width = 78, .rows = 1, .maxLength = 78}, initial, answer);
}

// On Esc `path` keeps its old value. An empty answer still returns true, so callers test for both.
bool PromptName(const std::string& prompt, std::string& path, const std::string& initial) {
  std::string shown = platform::DisplayPath(initial), typed;
  if (!Ask(prompt, {.width = 78, .rows = 1, .maxLength = 78, .utf8 = true}, shown, typed))
    return false;
  if (typed.empty())
    path.clear();
  else
    path = typed == shown ? initial : platform::PathOfTypedName(typed);
  return true;
}

void ShowHelp() {
  static const char* const kLines[] = {
      "  ┌──────────────────────────────────────────────────────────────────┐",
      "  │ F1: Hilfebildschirm aufrufen      F6: Datei umbenennen/verschie. │",
      "  │ F3: Datei bearbeiten              F7: Verzeichnis wechseln/erst. │",
      "  │ F4: Datei übersetzen              F8: Datei auf Drucker ausgeben │",
      "  │ F5: Datei kopieren                F9: Suchmaske für Dateiauswahl │",
      "  └──────────────────────────────────────────────────────────────────┘",
      "",
      "  ENTER: Verzeichnis wechseln/ Textdatei editieren (nur Dateien *.txt)",
      "  ENTF : Datei / leeres Verzeichnis löschen",
      "  EINFG: Datei erstellen",
      "",
      "     D: Datei-Menü aufrufen            E: Ende aufrufen (beendet nur",
      "     Ü: Übersetzen-Menü aufrufen          den Dateimanager)",
      "     W: Wörterbuch-Menü aufrufen     ESC: Dateimanager beenden",
      "",
      "  Cursortasten: Balken bewegen",
  };
  // Covers the file manager's window at the same coordinates and does not draw it again; that is
  // left to the caller.
  ui::OpenPlainWindow(3, 4, 77, 23, "Hilfe zu Dateimanager");
  for (const char* line : kLines) crt::WriteLn(platform::Utf8ToCp437(line));
  ui::ShowStatus("Taste drücken, um zum Dateimanager zurückzukehren"_cp);
  // Any event ends the help and is not looked at; the flush drops what came after it, so it does
  // not reach the file manager.
  ui::WaitEvent();
  ui::FlushEvents();
}

}  // namespace filemanager
