// The viewer's event loop: letters, selection, search, printing and scrolling.
#include "maintenance/viewer/viewer.h"

#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "maintenance/selection_dialog.h"
#include "maintenance/viewer/viewer_state.h"
#include "platform/keys.h"
#include "store/line_list.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace maintenance {

namespace key = platform::key;
using store::SharedLineList;

namespace {

// The upper-case partner of a folded letter; other characters unchanged.
uint8_t CapitalOf(uint8_t letter) {
  for (int i = 0; i < 29; ++i)
    if (static_cast<uint8_t>(dictionary::LetterTable[i]) == letter)
      return static_cast<uint8_t>(dictionary::LetterTable[30 + i]);
  return letter;
}

bool IsCapital(uint8_t c) { return dictionary::IsLetter(c) && dictionary::FoldLetter(c) != c; }

// A mask that begins with a wildcard selects from every letter; one that begins otherwise
// belongs to the letter it begins with.
bool MaskNamesLetter() {
  const std::string& mask = dictionary::SearchMask;
  return !mask.empty() && mask[0] != '*' && mask[0] != '?';
}

void SetEvent(uint8_t code, uint8_t ch) {
  ui::EventCode = code;
  ui::EventChar = ch;
}

// A click becomes the key it stands for (0-based cells).
void TranslateClick() {
  using ui::MouseIn;
  if (MouseIn(4, 6, 2, 2)) return SetEvent(key::Esc, 27);
  if (ui::MouseRow == 3) {
    int column = ui::MouseColumn;
    int letters = dictionary::InitialCount();
    if (column >= 6 && column % 2 == 0 && (column - 4) / 2 <= letters) {
      uint8_t ch = static_cast<uint8_t>(dictionary::LetterTable[30 + (column - 4) / 2 - 1]);
      return SetEvent(platform::GermanScanCode(ch), ch);
    }
    if (MouseIn(78, 79, 3, 3)) return SetEvent(key::PgUp, 0);
    return;
  }
  if (MouseIn(4, 76, 13, 21) || MouseIn(78, 79, 18, 18)) return SetEvent(key::Down, 0);
  if (MouseIn(4, 76, 5, 12) || MouseIn(78, 79, 5, 5)) return SetEvent(key::Up, 0);
  if (MouseIn(78, 79, 20, 20)) return SetEvent(key::PgDn, 0);
}

void Scroll(ViewerState& v, uint8_t code) {
  const size_t rows = kVisibleRows, count = SharedLineList.Count();
  switch (code) {
    case key::Down:
      if (rows + v.offset < count) ++v.offset;
      break;
    case key::PgDn:
      if (rows + v.offset < count)
        v.offset += rows + v.offset + rows > count ? count - v.offset - rows : rows;
      break;
    case key::End:
    case key::CtrlPgDn:
      if (rows + v.offset < count) v.offset = count - rows;
      break;
    case key::Up:
      if (v.offset > 0) --v.offset;
      break;
    case key::PgUp:
      v.offset = v.offset > rows ? v.offset - rows : 0;
      break;
    case key::Home:
    case key::CtrlPgUp:
      v.offset = 0;
      break;
    default:
      break;
  }
}

// F9: the letter follows a mask that names one of the direction's initials.
void SelectAndLoad(ViewerState& v) {
  SelectEntriesWithDirection();
  auto first = MaskNamesLetter() ? static_cast<uint8_t>(dictionary::SearchMask[0]) : uint8_t{0};
  if (first != 0 && dictionary::IsInitialLetter(first))
    v.letter = static_cast<char>(dictionary::FoldLetter(first));
  else if (v.letter == 0 || !dictionary::IsInitialLetter(static_cast<uint8_t>(v.letter)))
    v.letter = 'a';
  LoadLetter(v);
}

// The keys without a character; false when the viewer is to end.
bool FunctionKey(ViewerState& v) {
  switch (ui::EventCode) {
    case key::F1:
      ShowViewerHelp();
      break;
    case key::F9:
      SelectAndLoad(v);
      break;
    case key::F8:
      if (!SharedLineList.IsEmpty()) PrintEntries(v);
      break;
    case key::F7:
      if (!SearchEntry(v)) return false;
      break;
    case key::F6:
      if (!SearchWholeDictionary(v)) return false;
      break;
    default:
      break;
  }
  ShowSummary(v.entryCount);
  if (!SharedLineList.IsEmpty()) Scroll(v, ui::EventCode);
  return true;
}

}  // namespace

ViewLoad LoadLetter(ViewerState& v) {
  ViewLoad result = LoadViewLetter(v.letter, v.entryCount);
  v.offset = 0;
  v.loadedSinceSearch = true;
  if (result == ViewLoad::Missing) return result;  // message 2 stays on the status line
  DrawLetterBar(v.letter);
  ShowSummary(v.entryCount);
  return result;
}

bool ChooseLetter(ViewerState& v, uint8_t ch) {
  v.letter = static_cast<char>(dictionary::FoldLetter(ch));
  std::string& mask = dictionary::SearchMask;
  if (MaskNamesLetter()) {
    // The mask keeps the case of its first character: "Bau*" and D give "Dau*".
    bool capital = IsCapital(static_cast<uint8_t>(mask[0]));
    mask[0] = static_cast<char>(capital ? CapitalOf(static_cast<uint8_t>(v.letter)) : v.letter);
    if (mask.find_first_of("?*") == std::string::npos) mask.clear();
  }
  return LoadLetter(v) != ViewLoad::Missing;
}

void ShowDictionary() {
  dictionary::SearchMask.clear();
  dictionary::TypeMask.clear();
  dictionary::AreaMask.clear();
  SharedLineList.Clear();
  ViewerState v;
  DrawViewerScreen();
  bool running = true;
  while (running) {
    ui::MouseRepeatArmed = true;
    ui::WaitEvent();
    if (ui::MouseClicked) TranslateClick();
    if (ui::EventCode == key::Esc) break;
    if (ui::EventChar == 0) {
      running = FunctionKey(v);
    } else if (ui::EventChar != ui::event::NoChar && dictionary::IsInitialLetter(ui::EventChar)) {
      running = ChooseLetter(v, ui::EventChar);
    }
    if (running) DrawListArea(v.offset);
  }
  SharedLineList.Clear();
  dictionary::SearchMask.clear();
  dictionary::TypeMask.clear();
  dictionary::AreaMask.clear();
  ui::FlushEvents();
}

}  // namespace maintenance
