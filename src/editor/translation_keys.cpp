// F5 (the word under the cursor looked up and a translation of it inserted), Shift+F5 (the
// word translation dialog, offering the word under the cursor), Ctrl+A (one alternative
// of a bracketed group kept) and Ctrl+T (the translation of a similar segment from the
// translation memory).
#include <algorithm>
#include <optional>
#include <string>

#include "dictionary/entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/translation_commands.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "translation/dictionary_shown.h"
#include "translation/finished_translation.h"
#include "translation/word_translation.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

// The text looked up holds at most this many characters.
constexpr size_t kWorkTextLimit = 255;
constexpr uint8_t kNotFoundAttr = 0x70;

bool IsLetter(char c) { return dictionary::IsLetter(static_cast<uint8_t>(c)); }

// The first column (from 1) of the word the cursor is in or right behind, in `line` (the
// cursor line in CP437); the cursor column itself when no letter is there.
size_t WordStartAtCursor(const std::string& line) {
  size_t p = std::min(CursorColumn(), line.size() + 1);
  while (p > 1 && IsLetter(line[p - 2])) --p;
  return p;
}

void ShowNotFound() {
  ui::WriteAt("Wort nicht gefunden." + std::string(25, ' '), 45, 2, 24, kNotFoundAttr);
  Editor.StatusRestorePending = true;
}

// The word at the cursor and what follows it, run on into the next line.
struct WorkText {
  std::string text;
  size_t start = 1;  // the word's first column in the cursor line
  // Where the next line's text begins in `text` (0-based), and how many blanks it has
  // before that text in its own line; npos without a next line.
  size_t joinedAt = std::string::npos;
  size_t nextIndent = 0;
};

WorkText TakeWorkText() {
  WorkText w;
  // The dictionary holds CP437: a character it lacks ends the word.
  std::string line = Cp437Columns(CursorLineText());
  size_t p = WordStartAtCursor(line);
  w.start = p;
  std::string rest = line.substr(p - 1);
  w.text = rest.substr(0, kWorkTextLimit);
  if (w.text.empty()) w.text = " ";
  // A word divided at the line end, or a word group going on in the next line, is
  // looked up whole; not when the cursor line alone fills the work text.
  if (CursorLine() < SharedLineList.Count() && rest.size() < kWorkTextLimit) {
    if (w.text.back() == '-')
      w.text.pop_back();
    else
      w.text += ' ';
    SharedLineList.GoTo(CursorLine() + 1);
    std::string next = Cp437Columns(SharedLineList.CurrentText());
    GoToCursorLine();
    size_t indent = next.find_first_not_of(' ');
    w.nextIndent = indent == std::string::npos ? next.size() : indent;
    w.joinedAt = w.text.size();
    w.text = state::Cut(w.text + next.substr(w.nextIndent), kWorkTextLimit);
  }
  return w;
}

// Looks the work text up; false, with a message where one is due, when nothing is found.
bool LookUp(const std::string& text) {
  auto initial = static_cast<uint8_t>(text[0]);
  // No letter file exists for such an initial (an English word on "ü", a German one on
  // "ß"): the word cannot be in the dictionary.
  if (!dictionary::IsInitialLetter(dictionary::FoldLetter(initial))) {
    ShowNotFound();
    return false;
  }
  if (!translation::LoadIndexOrShowError() ||
      !translation::OpenLetterFileOrShowError(static_cast<char>(initial))) {
    ShowStatusLine();  // after the dictionary's message 13 or 2
    return false;
  }
  if (!dictionary::LookupEntry(text)) {
    ShowNotFound();
    return false;
  }
  return true;
}

// Inserts the dictionary's `chosen` into line `number` behind `at` columns, when the line
// stays within the editor's limit. True when the text changed.
bool InsertInto(size_t number, size_t at, const std::string& chosen) {
  SharedLineList.GoTo(number);
  std::string line = SharedLineList.CurrentText();
  GoToCursorLine();
  size_t columns = ColumnCount(line);
  if (columns + chosen.size() > EditorLineLimit || at > columns) return false;
  line.insert(ByteOfColumn(line, at + 1), InLinesForm(chosen));
  if (number == CursorLine()) return ReplaceCursorLine(line);
  SharedLineList.GoTo(number);
  SharedLineList.ReplaceCurrent(line);
  bool refused = state::FailureFlag;
  GoToCursorLine();
  if (refused) {
    ReportMemoryLimit();
    return false;
  }
  state::TextModified = true;
  return true;
}

// The choice goes right behind the matched text: in the cursor line, or, when the match
// ran on into the next line, behind its part there.
void InsertChoice(const WorkText& w, const std::string& chosen) {
  size_t matched = dictionary::CurrentEntry.EntryKey.size();
  size_t q = w.start + matched;  // 1-based, just behind the match
  size_t length = ColumnCount(CursorLineText());
  bool inserted;
  if (q <= length + 1 || w.joinedAt == std::string::npos) {
    inserted = q <= length + 1 && InsertInto(CursorLine(), q - 1, chosen);
  } else {
    size_t inNext = matched > w.joinedAt ? matched - w.joinedAt : 0;
    inserted = InsertInto(CursorLine() + 1, w.nextIndent + inNext, chosen);
  }
  if (inserted) Editor.BlockMarked = false;
}

// The word the cursor is in or right behind, in CP437; empty when there is none.
std::string WordAtCursor() {
  std::string line = Cp437Columns(CursorLineText());
  size_t first = WordStartAtCursor(line) - 1;  // 0-based
  size_t end = first;
  while (end < line.size() && IsLetter(line[end])) ++end;
  return line.substr(first, end - first);
}

}  // namespace

void TranslateWordAtCursor() {
  WorkText w = TakeWorkText();
  if (!IsLetter(w.text[0])) return;
  if (!LookUp(w.text)) return;
  std::string chosen;
  bool confirmed = ChooseTranslation(chosen);
  bool closeBox = state::FailureFlag;
  if (confirmed) InsertChoice(w, chosen);
  ReturnFromChoiceWindow(closeBox);
}

void OfferFromMemory() {
  std::optional<translation::SimilarOffer> offer =
      translation::SimilarTranslationOf(CursorLine() - 1, SharedLineList.Count());
  if (!offer) {
    ui::WriteAt("Nichts Ähnliches im Übersetzungsspeicher."_cp, 45, 2, 24, kNotFoundAttr);
    Editor.StatusRestorePending = true;
    return;
  }
  std::string shown = "Speicher " + std::to_string(offer->percent) + " %: " + offer->translation;
  ui::ShowUtf8Status(shown);
  bool take = ui::ConfirmBox(offer->wholeLine ? "Zeile damit ersetzen ?"_cp
                                              : "An der Schreibmarke einfügen ?"_cp);
  bool changed = take && (offer->wholeLine
                              ? ReplaceCursorLine(offer->translation)
                              : InsertInto(CursorLine(), CursorColumn() - 1, offer->translation));
  if (changed && offer->wholeLine) MoveCursorToColumn(1);
  ui::FlushEvents();
  DrawEditorScreen();
}

void EnterWordToTranslate() {
  translation::WordTranslationDialogOffering(WordAtCursor());
  GoToCursorLine();
  DrawEditorScreen();
}

void ChooseAlternativeAtCursor() {
  std::string line = CursorLineText();
  // The 1-based byte position of the cursor's character: brackets and "/" are ASCII.
  size_t column = ByteOfColumn(line, CursorColumn()) + 1;
  if (CursorColumn() <= 1 || column > line.size()) return;
  char under = line[column - 1];
  if (under == '/' || under == '[' || under == ']') return;
  // a: the bracket before the cursor; s: the "/" before the cursor's alternative.
  size_t a = column, s = 0;
  while (a > 1 && line[a - 1] != '[' && line[a - 1] != ']') {
    --a;
    if (line[a - 1] == '/' && s == 0) s = a;
  }
  if (line[a - 1] != '[') return;
  if (s == 0 || line[s - 1] != '/') s = a;
  // The alternative: behind position s up to the next "/" or "]" (0-based from s).
  size_t end = line.find_first_of("/]", s);
  if (end == std::string::npos || end == s) return;
  size_t close = line.find_first_of("[]", end);
  if (close == std::string::npos || line[close] == '[') return;
  std::string chosen = line.substr(s, end - s);
  std::string changed = line.substr(0, a - 1) + chosen + line.substr(close + 1);
  if (!ReplaceCursorLine(changed)) return;
  MoveCursorToColumn(ColumnOfByte(changed, a - 1));  // onto the alternative's first character
  DrawText();
}

}  // namespace editor
