// F1: the help screen of the current mode.
#include <string>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/editor_modes.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "state/settings.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace editor {

using platform::literals::operator""_cp;

namespace {

std::vector<std::string> HelpRows(EditorMode mode) {
  const std::string top = "  ┌──────────────────────────────────────────────────────────────────┐";
  const std::string bottom =
      "  └──────────────────────────────────────────────────────────────────┘";
  std::vector<std::string> rows;
  if (mode == EditorMode::LetterFile) rows.push_back("");
  rows.push_back(top);
  switch (mode) {
    case EditorMode::PlainText:
      rows.insert(rows.end(),
                  {"  │ F1: Hilfebildschirm aufrufen    F5: Wort unter Cursor übersetzen │",
                   "  │ F2: Text speichern              F6: Wörter vertauschen           │",
                   "  │ F3: Fenstergröße (72 / 80 Sp.)  F7: Zeichenkette suchen          │",
                   "  │ F4: Text übersetzen             F8: Text ausdrucken              │",
                   "  │ Umsch.+F5: Wort eingeben und übersetzen                          │",
                   "  │ Umsch.+F7: rückwärts suchen     Strg+F7: Groß/klein an/aus       │"});
      break;
    case EditorMode::Translation:
      rows.insert(rows.end(),
                  {"  │ F1: Hilfebildschirm aufrufen       F6: Wörter vertauschen        │",
                   "  │ F2: Übersetzungstext speichern     F7: Zeichenkette suchen       │",
                   "  │ F3: Fenstergröße (72 / 80 Sp.)     F8: Übersetzung ausdrucken    │",
                   "  │ Umsch.+F5: Wort eingeben und übersetzen                          │",
                   "  │ Umsch.+F7: rückwärts suchen        Strg+F7: Groß/klein an/aus    │"});
      break;
    case EditorMode::LetterFile:
      rows.insert(rows.end(),
                  {"  │ F1: Hilfebildschirm aufrufen       F6: Übersetzungen vertauschen │",
                   "  │ F2: WB-Datei sort. und speichern   F7: Zeichenkette suchen       │",
                   "  │ F3: Fenstergröße (72 / 80 Sp.)     F9: Einträge auswählen        │",
                   "  │ Umsch.+F7: rückwärts suchen        Strg+F7: Groß/klein an/aus    │"});
      break;
  }
  rows.push_back(bottom);
  if (mode == EditorMode::LetterFile) rows.push_back("");
  rows.push_back("  ENTER: neue Zeile einfügen               Strg+Y: Zeile löschen");
  rows.push_back("  ENTF:  Zeichen löschen                   Strg+W: Wort löschen");
  rows.push_back("  EINFG: Einfügemodus an/aus               Strg+L: Block löschen ");
  // The choice of alternatives does not fit on the EINFG row; it takes the row that
  // follows it, beside the offer of the translation memory.
  if (mode == EditorMode::Translation)
    rows.push_back(state::Settings.SelectionMode == state::selection::All
                       ? "  Strg+T: Ähnliches aus dem Speicher       Strg+A: Wort auswählen"
                       : "  Strg+T: Ähnliches aus dem Speicher");
  rows.push_back("  RÜCKTASTE:  Zeichen vor Cursor löschen   Pos1: Zeilenanfang");
  if (mode == EditorMode::LetterFile) {
    rows.push_back(std::string(43, ' ') + "Ende: Zeilenende");
  } else {
    rows.push_back("  Strg+ENTER: Seitenumbruch setzen         Ende: Zeilenende");
  }
  rows.push_back("  Bild hoch/runter:  Seite umblättern");
  rows.push_back(mode == EditorMode::LetterFile
                     ? "  Strg+Links/Rechts: Sprung zum nächsten Trennzeichen"
                     : "  Strg+Links/Rechts: Sprung zum nächsten Leerzeichen");
  rows.push_back("  Strg+B: markiere Blockbeginn   Strg+E: markiere Blockende");
  rows.push_back("  Strg+K: Block kopieren         Strg+V: Block verschieben");
  for (std::string& row : rows) row = platform::Utf8ToCp437(row);
  return rows;
}

}  // namespace

void ShowHelp() {
  ui::OpenPlainWindow(3, 4, 77, 23, "Hilfe zu Texteditor");
  std::vector<std::string> rows = HelpRows(CurrentMode());
  for (size_t i = 0; i < rows.size(); ++i) {
    crt::Write(rows[i]);
    if (i + 1 < rows.size()) crt::WriteLn();
  }
  ui::ShowStatus("Taste drücken, um zum Editor zurückzukehren"_cp);
  ui::WaitEvent();
  ui::FlushEvents();
}

}  // namespace editor
