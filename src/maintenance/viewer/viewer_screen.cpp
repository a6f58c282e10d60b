// The viewer's screen: its frame with the letter bar, the scroll buttons, the start page,
// the list area, the summary on the status line and the help window.
#include <string>

#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "maintenance/viewer/view_lines.h"
#include "maintenance/viewer/viewer_state.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace maintenance {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

constexpr uint8_t kButtonAttr = 0x30;  // black on cyan
constexpr uint8_t kStartAttr = 0x71;   // blue on light grey
constexpr uint8_t kDimAttr = 0x78;     // dark grey on light grey
// 0-based cells of the list area.
constexpr int kListColumn = 3, kListRow = 5;
// The letter bar: screen rows 3 to 5 from column 3 (0-based 2 to 4 and 2).
constexpr int kBarColumn = 2, kBarRow = 2;
constexpr int kFirstLetterColumn = 6;  // 0-based column of A; each letter two further
constexpr int kSummaryLength = 76;

// The capitals of the letter table in its order: A–Z, Ü, Ä, Ö.
std::string Capitals() { return std::string(dictionary::LetterTable + 30, 29); }

void Put(const std::string& text, int column, int row, uint8_t attr) {
  ui::WriteAt(text, static_cast<int>(text.size()), column, row, attr);
}

std::string MaskOrAll(const std::string& mask) { return mask.empty() ? "alle" : mask; }

}  // namespace

void DrawViewerScreen() {
  crt::Window(1, 2, 80, 5);
  crt::TextBackground(crt::Blue);
  crt::ClrScr();
  ui::OpenWindow(3, 3, 77, 23, "Wörterbuch anzeigen"_cp);
  DrawLetterBar(0);
  Put("B\x18", 78, 3, kButtonAttr);
  Put(" \x18", 78, 5, kButtonAttr);
  Put(" \x19", 78, 18, kButtonAttr);
  Put("B\x19", 78, 20, kButtonAttr);
  Put("V A R O M I K", 32, 8, ui::kBarAttr);
  Put("W Ö R T E R B U C H"_cp, 29, 11, kStartAttr);
  Put("Englisch - Deutsch ", 29, 13, kStartAttr);
  Put("Deutsch  - Englisch", 29, 14, kStartAttr);
  ui::ShowStatus("F1: Hilfe   ESC: Abbruch   A-Z: Seite   F7: Suche   F8: Druck   F9: Auswahl");
}

// The chosen letter is the first boxed one: the letters before it are dimmed and the box
// line runs from below it.
void DrawLetterBar(char letter) {
  Put("╔═[─]╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═╤═══════════╗"_cp, kBarColumn,
      kBarRow, ui::kBarAttr);
  Put("║   A│B│C│D│E│F│G│H│I│J│K│L│M│N│O│P│Q│R│S│T│U│V│W│X│Y│Z│Ü│Ä│Ö│           ║"_cp, kBarColumn,
      kBarRow + 1, ui::kBarAttr);
  Put("║    └─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴───────────╢"_cp, kBarColumn,
      kBarRow + 2, ui::kBarAttr);
  Put(state::GermanToEnglish() ? "deu \x1A eng" : "eng \x1A deu", 65, kBarRow + 1, ui::kBarAttr);
  if (letter == 0) {
    Put("╟────┴"_cp, kBarColumn, kBarRow + 2, ui::kBarAttr);
    return;
  }
  int before = dictionary::LetterIndex(static_cast<uint8_t>(letter)) - 1;
  if (before < 1) return;
  Put(std::string(2 * before, "═"_cp[0]), kFirstLetterColumn + 1, kBarRow, ui::kBarAttr);
  std::string dimmed;
  for (char c : Capitals().substr(0, before)) dimmed += std::string{c, ' '};
  Put(dimmed, kFirstLetterColumn, kBarRow + 1, kDimAttr);
  Put(std::string(2 * before, ' ') + "└"_cp, kFirstLetterColumn + 1, kBarRow + 2, ui::kBarAttr);
}

void DrawListArea(size_t offset) {
  size_t count = SharedLineList.Count();
  if (offset < count) SharedLineList.GoTo(offset + 1);
  for (size_t r = 0; r < kVisibleRows; ++r) {
    int row = kListRow + static_cast<int>(r);
    if (offset + r < count) {
      DrawDisplayLine(SharedLineList.CurrentText(), kListColumn, row);
      SharedLineList.GoNext();
    } else {
      ui::WriteAt("", kViewColumns, kListColumn, row, ui::kBarAttr);
    }
  }
}

void ShowSummary(size_t entryCount) {
  std::string summary = "Einträge: "_cp + MaskOrAll(dictionary::SearchMask) + "    " +
                        "Wortarten: " + MaskOrAll(dictionary::TypeMask) + "    " +
                        "Bereiche: " + MaskOrAll(dictionary::AreaMask) + "   " +
                        "Anzahl: " + std::to_string(entryCount) + std::string(20, ' ');
  ui::WriteAt(summary, kSummaryLength, 2, 24, ui::kBarAttr);
}

void ShowViewerHelp() {
  ui::OpenPlainWindow(10, 7, 70, 21, "Hilfe zu Wörterbuch ansehen"_cp);
  static const char* const kLines[] = {
      "  ┌────────────────────────────────────────────────────┐",
      "  │ F1: Hilfebildschirm aufrufen                       │",
      "  │ F6: Text im ganzen Wörterbuch suchen               │",
      "  │ F7: Eintrag suchen                                 │",
      "  │ F8: ausgewählte Einträge ausdrucken                │",
      "  │ F9: Suchmaske für Einträge, Wortarten und Bereiche │",
      "  │     angeben sowie Übersetzungsrichtung festlegen   │",
      "  └────────────────────────────────────────────────────┘",
      "  Bild hoch/runter  ......  Seite umblättern",
      "  Cursor hoch/runter  ....  Seite scrollen",
      "",
      "  A-Z : Anfangsbuchstaben für Anzeige wählen",
  };
  // The window has exactly as many rows as the text: no line end after the last line.
  int row = 1;
  for (const char* line : kLines) {
    crt::GotoXY(1, row++);
    crt::Write(platform::Utf8ToCp437(line));
  }
  ui::ShowStatus("Taste drücken, um zum Editor zurückzukehren"_cp);
  ui::WaitEvent();
  ui::FlushEvents();
}

}  // namespace maintenance
