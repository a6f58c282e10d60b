// The viewer's search in the whole dictionary (F6): every letter file of the direction is
// searched for a text in its keys and translations; the entries found are listed in the
// list area, and the one chosen is shown in its letter.
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_search.h"
#include "dictionary/entry.h"
#include "dictionary/lookup.h"
#include "maintenance/viewer/view_lines.h"
#include "maintenance/viewer/viewer_state.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "translation/dictionary_shown.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace maintenance {

using platform::literals::operator""_cp;

namespace {

namespace key = platform::key;

// More entries than a list shows with patience; the first of them are listed.
constexpr size_t kMostHits = 1000;
constexpr uint8_t kHighlightAttr = 0x21;  // blue on green: the selected entry
// 0-based cells of the list area.
constexpr int kListColumn = 3, kListRow = 5;

struct Hit {
  std::string key;
  std::string line;  // the display line: the blue key, then the translations in black
};

struct HitList {
  std::vector<Hit> hits;
  size_t total = 0;          // entries found, also those beyond kMostHits
  size_t top = 0;            // the first one shown
  size_t chosen = 0;         // the highlighted one
  bool interrupted = false;  // Esc ended the search: the letters after it were not searched
};

Hit HitOf(std::string_view entryLine) {
  dictionary::DictionaryEntry entry;
  dictionary::ParseEntryLine(entryLine, entry);
  std::string key = " " + entry.EntryKey + " ";
  // The translations as far as the line holds them, after a second blank.
  size_t room = kViewLineWidth > key.size() + 1 ? kViewLineWidth - key.size() - 1 : 0;
  std::string line = std::string{kSegmentMark, '1'} + key.substr(0, kViewLineWidth) + kSegmentMark +
                     "0 " + entry.EntryTranslations.substr(0, room);
  return {entry.EntryKey, line};
}

void DrawHits(const HitList& list) {
  for (size_t r = 0; r < kVisibleRows; ++r) {
    size_t n = list.top + r;
    int row = kListRow + static_cast<int>(r);
    if (n >= list.hits.size()) {
      ui::WriteAt("", kViewColumns, kListColumn, row, ui::kBarAttr);
    } else if (n == list.chosen) {
      std::string text = PlainText(list.hits[n].line).substr(0, kViewLineWidth);
      ui::WriteAt(text, kViewColumns, kListColumn, row, kHighlightAttr);
    } else {
      DrawDisplayLine(list.hits[n].line, kListColumn, row);
    }
  }
}

void ShowHitStatus(const HitList& list) {
  std::string count =
      list.total > list.hits.size()
          ? "die ersten " + std::to_string(list.hits.size()) + " von " + std::to_string(list.total)
          : std::to_string(list.total) + " Einträge"_cp;
  if (list.interrupted) count += " (abgebrochen)";
  ui::ShowStatus(count + "   ↑↓: wählen   ←┘: anzeigen   ESC: zurück"_cp);
}

// A click becomes the key it stands for; on an entry it highlights it, and a second click
// on the highlighted one shows it (Enter).
void TranslateClick(HitList& list) {
  using ui::MouseIn;
  auto set = [](uint8_t code, uint8_t ch) {
    ui::EventCode = code;
    ui::EventChar = ch;
  };
  if (MouseIn(4, 6, 2, 2)) return set(key::Esc, platform::typed::Esc);
  if (MouseIn(78, 79, 3, 3)) return set(key::PgUp, 0);
  if (MouseIn(78, 79, 5, 5)) return set(key::Up, 0);
  if (MouseIn(78, 79, 18, 18)) return set(key::Down, 0);
  if (MouseIn(78, 79, 20, 20)) return set(key::PgDn, 0);
  if (MouseIn(kListColumn, kListColumn + kViewColumns - 1, kListRow,
              kListRow + static_cast<int>(kVisibleRows) - 1)) {
    size_t n = list.top + static_cast<size_t>(ui::MouseRow - kListRow);
    if (n < list.hits.size()) {
      if (n == list.chosen) return set(key::Enter, platform::typed::Enter);
      list.chosen = n;
    }
  }
  set(ui::event::None, 0);
}

void Move(HitList& list, uint8_t code) {
  size_t last = list.hits.size() - 1, rows = kVisibleRows;
  switch (code) {
    case key::Up:
      if (list.chosen > 0) --list.chosen;
      break;
    case key::Down:
      if (list.chosen < last) ++list.chosen;
      break;
    case key::PgUp:
      list.chosen = list.chosen > rows ? list.chosen - rows : 0;
      break;
    case key::PgDn:
      list.chosen = std::min(list.chosen + rows, last);
      break;
    case key::Home:
    case key::CtrlPgUp:
      list.chosen = 0;
      break;
    case key::End:
    case key::CtrlPgDn:
      list.chosen = last;
      break;
    default:
      break;
  }
  if (list.chosen < list.top) list.top = list.chosen;
  if (list.chosen >= list.top + rows) list.top = list.chosen + 1 - rows;
}

// The list until Enter (true, the highlighted entry chosen) or Esc (false).
bool ChooseHit(HitList& list) {
  for (;;) {
    DrawHits(list);
    ShowHitStatus(list);
    ui::MouseRepeatArmed = true;
    ui::WaitEvent();
    if (ui::MouseClicked) TranslateClick(list);
    if (ui::EventChar == platform::typed::Esc || ui::EventCode == key::Esc) return false;
    if (ui::EventChar == platform::typed::Enter) return true;
    if (ui::EventChar == 0) Move(list, ui::EventCode);
  }
}

// The letter of the entry's key shown from that entry on, with every mask emptied so
// that nothing hides it.
bool ShowEntry(ViewerState& v, const std::string& key) {
  dictionary::SearchMask.clear();
  dictionary::TypeMask.clear();
  dictionary::AreaMask.clear();
  if (!ChooseLetter(v, static_cast<uint8_t>(key[0]))) return false;
  size_t found = FindKeyLine(0, key);
  if (found != SIZE_MAX) v.offset = found;
  return true;
}

}  // namespace

bool SearchWholeDictionary(ViewerState& v) {
  v.dictionarySearch = AskSearchText("Suche im Wörterbuch: "_cp, v.dictionarySearch);
  if (v.dictionarySearch.empty()) return true;
  ui::ShowStatus("Suche im ganzen Wörterbuch ...   ESC: Abbruch"_cp);
  HitList list;
  auto hit = [&](std::string_view line) {
    if (++list.total <= kMostHits) list.hits.push_back(HitOf(line));
    return true;
  };
  std::string error;
  dictionary::SearchRequest request{v.dictionarySearch, dictionary::SearchKind::Text,
                                    dictionary::SearchField::All};
  dictionary::SearchEnd end = dictionary::SearchDictionary(request, hit, ui::EscWaiting,
                                                           translation::ShowDictionaryFault, error);
  ui::FlushEvents();
  list.interrupted = end == dictionary::SearchEnd::Stopped;
  if (list.interrupted && list.hits.empty()) return true;
  if (list.hits.empty()) {
    ui::ShowStatus("Keinen Eintrag mit diesem String gefunden.");
    platform::Delay(kNotFoundPauseMs);
    return true;
  }
  bool chosen = ChooseHit(list);
  ui::FlushEvents();
  return !chosen || ShowEntry(v, list.hits[list.chosen].key);
}

}  // namespace maintenance
