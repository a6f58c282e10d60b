#include "maintenance/entries/entry_screen.h"

#include <vector>

#include "maintenance/user_text.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace maintenance {

using platform::literals::operator""_cp;

namespace {

constexpr int kAreaCaptions = 9;
constexpr int kDialogWidth = 70;
// The last column of the window's inside, where a caption is clipped (from 1).
constexpr int kInsideRight = 75;

const std::string kDot = "\xFA";  // the middle dot of code page 437

// The last screen row of the dialog area: the panel, when shown, lies below it.
int DialogLastRow() { return state::Settings.ShowAreaPanel ? 15 : 21; }

std::string Padded(const std::string& word) {
  std::string label = word;
  while (label.size() < 14) label += kDot;
  return label;
}

// The nine captions of "bereiche.def"; blank where the file has fewer lines or is missing.
std::vector<std::string> AreaCaptions() {
  std::vector<std::string> captions(kAreaCaptions);
  std::string bytes;
  if (!platform::ReadFileContents(state::ProgramDirectory + "bereiche.def", bytes)) {
    platform::IOResult();  // a missing file leaves the panel without captions
    return captions;
  }
  std::vector<std::string> lines = TextLines(bytes);
  for (size_t i = 0; i < captions.size() && i < lines.size(); ++i) captions[i] = lines[i];
  return captions;
}

// Rows 16 to 21 of the screen (from 1): the separator, the captions in three columns of
// three, the legend of the word types.
void DrawAreaPanel() {
  std::string separator = "╟"_cp;
  std::string title = " Bereiche & Wortarten "_cp;
  size_t before = (72 - title.size()) / 2;
  for (size_t i = 0; i < before; ++i) separator += "─"_cp;
  separator += title;
  while (separator.size() < 73) separator += "─"_cp;
  separator += "╢"_cp;
  ui::WriteAt(separator, 74, 3 - 1, 16 - 1, ui::kBarAttr);
  std::vector<std::string> captions = AreaCaptions();
  for (int i = 0; i < kAreaCaptions; ++i) {
    int column = 5 + 23 * (i / 3), row = 17 + i % 3;
    int room = kInsideRight - column + 1;
    int length = std::min(static_cast<int>(captions[i].size()), room);
    ui::WriteAt(captions[i], length, column - 1, row - 1, ui::kBarAttr);
  }
  ui::WriteAt("a: Adjektiv  d: Adverb  b: Adj./Adv.  t: Artikel  j: Interj.  k: Konj.", 70, 5 - 1,
              20 - 1, ui::kBarAttr);
  ui::WriteAt("i/e: Part. I/II  r: Präp.  p: Pron.  o: Pron./Adv.  s: Subst.  v: Verb"_cp, 70,
              5 - 1, 21 - 1, ui::kBarAttr);
}

}  // namespace

void ShowEntryDialogStatus() {
  ui::ShowStatus("\x1b┘: Eingabe bestätigen    ESC: Abbruch    Strg+Z: rückgängig  Strg+R: wieder"_cp);
}

void DrawEntryDialog() {
  ShowEntryDialogStatus();
  ui::OpenWindow(3, 4, 77, 23, "Wörterbuch erweitern"_cp);
  if (state::Settings.ShowAreaPanel) DrawAreaPanel();
  crt::Window(5, 5, 74, DialogLastRow());
  crt::ClrScr();
}

ui::FieldSettings EntryField() {
  return {.width = kDialogWidth,
          .rows = static_cast<uint8_t>(DialogLastRow() - 5 + 1),
          .maxLength = 255,
          .cancelColumn = 4,
          .cancelRow = 3};
}

std::string KeyLabel() { return Padded(state::GermanToEnglish() ? "deutsch" : "englisch"); }
std::string TranslationsLabel() {
  return Padded(state::GermanToEnglish() ? "englisch" : "deutsch");
}
std::string CodesLabel() { return Padded("Ber.+Wortart"); }

}  // namespace maintenance
