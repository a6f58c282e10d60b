#include "ui/file_select_dialog.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace ui {

using platform::literals::operator""_cp;

namespace {

constexpr size_t kViewNames = 24;  // three columns of eight
constexpr size_t kColumnNames = 8;
constexpr int kColumnStep = 15;    // cells from one column of names to the next
constexpr size_t kNameCells = 12;  // a name is shown in 12 cells at least
constexpr int kListCells = 43;     // the list's width
constexpr size_t kNameBoxCells = 13;
constexpr size_t kDirectoryCells = 24;
constexpr size_t kMaxDirectory = 67;
constexpr uint16_t kMaxName = 79;

std::string Repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// Writes at a 1-based screen cell.
void Put(int x, int y, const std::string& text, uint8_t attr = kBarAttr) {
  WriteAt(text, static_cast<int>(text.size()), x - 1, y - 1, attr);
}

// The scrolled view: `top` names lie above it; `selection` (1–24) is the highlighted
// name's place in it, so that the highlighted name is number top + selection.
struct View {
  size_t top = 0;
  size_t selection = 1;
};

// The path of each listed name, in the order of the list: what a choice acts on.
using ListedPaths = std::vector<std::string>;

size_t Count() { return store::SharedLineList.Count(); }
size_t Highlighted(const View& v) { return v.top + v.selection; }

// In the name box from column 19 of row 7, as far as the box holds it.
void ShowName() {
  WriteUtf8At(platform::DisplayPath(state::CurrentFileName), static_cast<int>(kNameBoxCells),
              19 - 1, 7 - 1, kBarAttr);
}

// In the directory box from column 39 of row 7; a long directory shows its first 22
// characters and "..".
void ShowDirectory() {
  const std::string& dir = state::WorkDirectory;
  std::string shown =
      dir.size() > kDirectoryCells ? dir.substr(0, kDirectoryCells - 2) + ".." : dir;
  WriteAt(shown, static_cast<int>(kDirectoryCells), 39 - 1, 7 - 1, kBarAttr);
}

void DrawScrollMarks() {
  bool more = Count() > kViewNames;
  Put(64, 12, more ? std::string(1, 30) : "│"_cp, more ? kHotAttr : kBarAttr);  // ▲
  Put(64, 17, more ? std::string(1, 31) : "│"_cp, more ? kHotAttr : kBarAttr);  // ▼
}

// The keys of the dialog on the status line, or `name` (UTF-8) when it is longer than a
// name's cells.
void ShowKeysOrName(const std::string& name) {
  if (platform::CountUtf8(name) > kNameCells)
    WriteUtf8At(name, 77, 2, 24, kBarAttr);
  else
    ShowStatus("↑/↓: Datei auswählen    ←┘: Bestätigen    ESC: Abbruch"_cp);
}

void DrawDialog() {
  OpenPlainWindow(14, 4, 68, 23, "Dateiauswahl");
  Put(17, 6, "┌─ Name ────────┐   ┌─ Verzeichnis ────────────┐"_cp);
  Put(20, 6, "N", kHotAttr);
  Put(40, 6, "V", kHotAttr);
  Put(17, 7, "│               │   │                          │"_cp);
  Put(17, 8, "└───────────────┘   └──────────────────────────┘"_cp);
  Put(17, 10, "┌─ Dateien "_cp + Repeat("─"_cp, 36) + "┐"_cp);
  for (int y = 11; y <= 18; ++y) Put(17, y, "│"_cp + std::string(46, ' ') + "│"_cp);
  Put(17, 19, "└"_cp + Repeat("─"_cp, 46) + "┘"_cp);
  ShowKeysOrName("");
  Put(22, 20, "    OK    ", kConfirmAttr);
  Put(49, 20, "  Abbruch  ", kCancelAttr);
  ShowName();
  ShowDirectory();
}

// The ordinary files matching CurrentFileName, sorted, and their paths; the view starts
// at the first. Message 5 and false when they do not fit into memory.
bool BuildListing(View& v, ListedPaths& paths) {
  store::SharedLineList.Clear();
  paths.clear();
  // Names that show alike keep the order of the search between them.
  std::map<std::string, std::deque<std::string>> pathsOfName;
  platform::SearchRecord found;
  for (int result = platform::FindFirst(state::CurrentFileName, platform::attr::Archive, found);
       result == 0; result = platform::FindNext(found)) {
    store::SharedLineList.Append(found.name);
    if (state::FailureFlag) {
      ShowError(error::MemoryLimit);
      store::SharedLineList.Clear();
      return false;
    }
    pathsOfName[found.name].push_back(platform::EntryPath("", found.hostName));
  }
  store::SharedLineList.Sort();
  for (; !store::SharedLineList.AtEnd(); store::SharedLineList.GoNext()) {
    std::deque<std::string>& alike = pathsOfName[store::SharedLineList.CurrentString()];
    paths.push_back(std::move(alike.front()));
    alike.pop_front();
  }
  v = View{};
  DrawScrollMarks();
  return true;
}

// Name k of the view (from 1) at column ⌊(k−1)/8⌋ × 15 + 1, row (k−1) mod 8 + 1.
void DrawView(const View& v, const ListedPaths& paths) {
  crt::Window(20, 11, 62, 18);
  SetNormalColors();
  crt::ClrScr();
  // Each name as its file's real name, as far as its cells and the terminal can show it.
  for (size_t k = 1; k <= kViewNames && v.top + k <= paths.size(); ++k) {
    std::string name = platform::DisplayPath(paths[v.top + k - 1]);
    if (k == v.selection)
      SetHighlightColors();
    else
      SetNormalColors();
    int column = static_cast<int>((k - 1) / kColumnNames) * kColumnStep + 1;
    crt::GotoXY(column, static_cast<int>((k - 1) % kColumnNames) + 1);
    // A longer name takes its column up to the blank before the next one, or the list's end.
    size_t columnCells = static_cast<size_t>(std::min(kColumnStep - 1, kListCells - column + 1));
    size_t cells = std::clamp(platform::CountUtf8(name), kNameCells, columnCells);
    ui::WriteUtf8At(name, static_cast<int>(cells), crt::WindowLeft() - 1 + crt::WhereX() - 1,
                    crt::WindowTop() - 1 + crt::WhereY() - 1, crt::TextAttr());
  }
  SetNormalColors();
}

// Clicks on the boxes and buttons become their keys; clicks on the scroll marks and the
// names act at once. Cells are 0-based here.
void TranslateClick(View& v) {
  using namespace platform::key;
  if (MouseIn(16, 32, 5, 7)) {
    EventCode = N;
  } else if (MouseIn(36, 64, 5, 7)) {
    EventCode = V;
  } else if (MouseIn(48, 58, 19, 19)) {
    EventCode = Esc;
  } else if (MouseIn(21, 31, 19, 19)) {
    EventCode = Enter;
  } else if (MouseIn(63, 63, 15, 17)) {
    if (v.top + kViewNames < Count()) ++v.top;
  } else if (MouseIn(63, 63, 10, 12)) {
    if (v.top > 0) --v.top;
  } else if (MouseIn(18, 62, 10, 17)) {
    size_t selection = (MouseColumn - 18) / kColumnStep * kColumnNames + (MouseRow - 9);
    if (v.top + selection <= Count()) v.selection = selection;
  }
}

void MoveSelection(View& v) {
  using namespace platform::key;
  size_t n = Count();
  size_t p = Highlighted(v);
  switch (EventCode) {
    case Up:
      if (p > 1) {
        if (v.selection == 1)
          --v.top;
        else
          --v.selection;
      }
      break;
    case Down:
      if (p < n) {
        if (v.selection == kViewNames)
          ++v.top;
        else
          ++v.selection;
      }
      break;
    case Left:
      if (p > 1) {
        if (v.selection > kColumnNames)
          v.selection -= kColumnNames;
        else if (v.top < kColumnNames)
          v = View{};
        else
          v.top -= kColumnNames;
      }
      break;
    case Right:
      if (p < n) {
        if (v.selection > 2 * kColumnNames) {
          if (v.top + kViewNames < n)
            v.top += kColumnNames;
          else
            v.selection = n - v.top;
        } else {
          v.selection += kColumnNames;
        }
        if (Highlighted(v) > n) v.selection = n - v.top;
      }
      break;
    default:
      break;
  }
}

// The input field over `initial` in the box cells (x1, y)–(x2, y + rows − 1).
std::string AskInBox(int x1, int y, int x2, FieldSettings field, const std::string& initial) {
  crt::Window(x1, y, x2, y + field.rows - 1);
  SetNormalColors();
  field.width = static_cast<uint8_t>(x2 - x1 + 1);
  return InputField(field, initial);
}

// N: a new mask or name in the name box, which scrolls for a long one; the name is the
// user's, in UTF-8. False when the new listing fails.
bool EditName(View& v, ListedPaths& paths) {
  std::string shown = platform::DisplayPath(state::CurrentFileName);
  std::string typed = AskInBox(
      19, 7, 31, {.rows = 1, .maxLength = kMaxName, .utf8 = true, .scrolls = true}, shown);
  bool listed = true;
  if (!typed.empty() && typed != shown) {
    state::CurrentFileName = platform::PathOfTypedName(typed);
    listed = BuildListing(v, paths);
  }
  ShowName();
  return listed;
}

// Changes to `dir`, creating it after a question when it does not exist. True when the
// current directory is now `dir`.
bool ChangeOrCreateDirectory(const std::string& dir) {
  if (platform::ChangeDirectory(dir)) return true;
  platform::IOResult();  // a missing directory is offered for creation
  if (!ConfirmBox("Verzeichnis nicht vorhanden! Neu anlegen?")) return false;
  if (!platform::MakeDirectory(dir) || !platform::ChangeDirectory(dir)) {
    platform::IOResult();  // reported below
    ShowError(error::CannotCreateDirectory);
    return false;
  }
  return true;
}

// V: a new directory, typed in the directory box opened downward to three rows. False
// when the new listing fails.
bool EditDirectory(View& v, ListedPaths& paths) {
  Put(37, 8, "│"_cp + std::string(26, ' ') + "│ "_cp);
  Put(37, 9, "│"_cp + std::string(26, ' ') + "│ "_cp);
  Put(37, 10, "└"_cp + Repeat("─"_cp, 26) + "┘"_cp);
  std::string typed =
      state::Cut(AskInBox(39, 7, 62, {.rows = 3, .maxLength = 71}, state::WorkDirectory),
                 kMaxDirectory);
  Put(37, 8, "└"_cp + Repeat("─"_cp, 26) + "┘"_cp);
  Put(37, 9, std::string(28, ' '));
  Put(37, 10, Repeat("─"_cp, 27) + "┐"_cp);
  bool listed = true;
  if (!typed.empty() && typed != state::WorkDirectory && ChangeOrCreateDirectory(typed)) {
    state::WorkDirectory = typed;
    listed = BuildListing(v, paths);
  }
  ShowDirectory();
  return listed;
}

}  // namespace

bool FileSelectDialog() {
  DrawDialog();
  // The names are read from the list directly, so their texts must be heap copies.
  store::SharedListOnHeap heapLines;
  View v;
  ListedPaths paths;
  bool chosen = false;
  bool listed = BuildListing(v, paths);
  std::string shownName;  // the name the status line shows for the highlighted one
  while (listed) {
    DrawView(v, paths);
    // The highlighted name whole on the status line when its cells cut it, so that two
    // names that begin alike can be told apart; only when the highlight has moved, so
    // that a message there stays.
    std::string name;
    if (!paths.empty()) name = platform::DisplayPath(paths[Highlighted(v) - 1]);
    if (name != shownName) ShowKeysOrName(name);
    shownName = name;
    MouseRepeatArmed = true;  // a held button on a scroll mark repeats
    WaitEvent();
    if (MouseClicked) TranslateClick(v);
    using namespace platform::key;
    if (EventCode == N) {
      listed = EditName(v, paths);
    } else if (EventCode == V) {
      listed = EditDirectory(v, paths);
    } else if (EventCode == Esc) {
      FlushEvents();
      break;
    } else if (EventCode == Enter) {
      if (!store::SharedLineList.IsEmpty()) state::CurrentFileName = paths[Highlighted(v) - 1];
      FlushEvents();
      chosen = true;
      break;
    } else {
      MoveSelection(v);
    }
  }
  return chosen;
}

}  // namespace ui
