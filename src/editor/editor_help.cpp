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

// Builds and shows the help screen for the editor's current mode. The rows are put together as
// UTF-8 text, a framed box of function keys first and the editing keys below it, and are converted
// to CP437 in one go at the end. The mode picks the box, and a few lower rows vary with the mode
// and the selection setting. The screen is built anew on each call, written into a window, and
// stays until an event arrives.
std::vector<std::string> HelpRows(EditorMode mode) {
  const std::string top = "  ┌──────────────────────────────────────────────────────────────────┐";
  const std::string bottom =
      "  └──────────────────────────────────────────────────────────────────┘";
  std::vector<std::string> rows;
  // A letter file's box has four rows instead of six. This blank row and the one after the box
  // make up for it, so the list comes to 17 rows in each mode.
  if (mode == EditorMode::LetterFile) rows.push_back("");
  rows.push_back(top);
  // There is no default: a new mode needs its own case, or its box stays empty. Text between the
  // side bars must fill 66 columns, counted in characters, not bytes.
  switch (mode) {
    case EditorMode::PlainText:
      rows.insert(rows.end(),
                  {"  │ F1: Hilfebildschirm aufrufen    F5: Wort unter Cursor übersetzen │",
                   "  │ F2: Text speichern              F6: Wörter vertauschen           │",
                   "  │ F3: Fenstergröße (72 / 80 Sp.)  F7: suchen  Alt+F7: ersetzen     │",
                   "  │ F4: Text übersetzen             F8: Text ausdrucken              │",
                   "  │ Umsch.+F5: Wort eingeben und übersetzen  Strg+F8: Fehler an/aus  │",
                   "  │ Umsch.+F7: rückwärts suchen     Strg+F7: Groß/klein an/aus       │"});
      break;
    case EditorMode::Translation:
      rows.insert(rows.end(),
                  {"  │ F1: Hilfebildschirm aufrufen       F6: Wörter vertauschen        │",
                   "  │ F2: Übersetzungstext speichern     F7: suchen  Alt+F7: ersetzen  │",
                   "  │ F3: Fenstergröße (72 / 80 Sp.)     F8: Übersetzung ausdrucken    │",
                   "  │ Umsch.+F5: Wort eingeben und übersetzen  Strg+T: aus Speicher    │",
                   "  │ Umsch.+F7: rückwärts suchen        Strg+F7: Groß/klein an/aus    │",
                   "  │ Alt+F8: Rechtschreibprüfung        Strg+F8: Fehler an/aus        │"});
      break;
    case EditorMode::LetterFile:
      rows.insert(rows.end(),
                  {"  │ F1: Hilfebildschirm aufrufen       F6: Übersetzungen vertauschen │",
                   "  │ F2: WB-Datei sort. und speichern   F7: suchen  Alt+F7: ersetzen  │",
                   "  │ F3: Fenstergröße (72 / 80 Sp.)     F9: Einträge auswählen        │",
                   "  │ Umsch.+F7: rückwärts suchen        Strg+F7: Groß/klein an/aus    │"});
      break;
  }
  rows.push_back(bottom);
  if (mode == EditorMode::LetterFile) rows.push_back("");
  rows.push_back("  ENTER: neue Zeile einfügen               Strg+Y: Zeile löschen");
  rows.push_back("  ENTF:  Zeichen löschen                   Strg+W: Wort löschen");
  rows.push_back("  EINFG: Einfügemodus an/aus               Strg+L: Block löschen ");
  rows.push_back("  RÜCKTASTE:  Zeichen vor Cursor löschen   Pos1: Zeilenanfang");
  if (mode == EditorMode::LetterFile) {
    // 43 blanks put "Ende:" in the same column as in the other modes, where the Strg+ENTER text
    // fills those 43 columns.
    rows.push_back(std::string(43, ' ') + "Ende: Zeilenende");
  } else {
    rows.push_back("  Strg+ENTER: Seitenumbruch setzen         Ende: Zeilenende");
  }
  // The free half of the paging row: the spelling check of a plain text (a translation's
  // has a row in the box), the choice of alternatives in a translation.
  std::string paging = "  Bild hoch/runter:  Seite umblättern      ";
  if (mode == EditorMode::PlainText) {
    // The text before it is padded to 43 columns, so what is appended lines up with the right-hand
    // entries above.
    paging += "Alt+F8: Rechtschreibprüfung";
  } else if (mode == EditorMode::Translation &&
             state::Settings.SelectionMode == state::selection::All) {
    // Offered under the same condition that ChooseAlternative tests, so the help does not name a
    // key that would do nothing.
    paging += "Strg+A: Wort auswählen";
  }
  rows.push_back(paging);
  rows.push_back(mode == EditorMode::LetterFile
                     ? "  Strg+Links/Rechts: Sprung zum nächsten Trennzeichen"
                     : "  Strg+Links/Rechts: Sprung zum nächsten Leerzeichen");
  rows.push_back("  Strg+B/E: Blockbeginn/-ende   Strg+K/V: Block kopieren/verschieben");
  rows.push_back("  Strg+Z: Änderung rückgängig   Strg+R: wiederherstellen");
  // Converted once, after the last row is added: a row pushed later would stay UTF-8, and one
  // converted earlier would be converted twice.
  for (std::string& row : rows) row = platform::Utf8ToCp437(row);
  return rows;
}

}  // namespace

void ShowHelp() {
  ui::OpenPlainWindow(3, 4, 77, 23, "Hilfe zu Texteditor");
  std::vector<std::string> rows = HelpRows(CurrentMode());
  for (size_t i = 0; i < rows.size(); ++i) {
    crt::Write(rows[i]);
    // No line break follows the last row, so 17 rows get 16 breaks and the cursor stays on the
    // last one.
    if (i + 1 < rows.size()) crt::WriteLn();
  }
  ui::ShowStatus("Taste drücken, um zum Editor zurückzukehren"_cp);
  ui::WaitEvent();
  // Drops what is still waiting, so that it does not reach the text as typing.
  ui::FlushEvents();
}

}  // namespace editor
