// Ctrl+F8 and Alt+F8: the text's spelling checked with Hunspell, in the target language of
// a translation or the language the user gives a plain text. Nothing of it goes into the
// file.
#include "editor/editor_spelling.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/editor_modes.h"
#include "editor/editor_screen.h"
#include "editor/editor_search.h"
#include "editor/editor_state.h"
#include "editor/translation_commands.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/keys.h"
#include "platform/morphology.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "translation/choice_rows.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace editor {

using platform::MorphologyLanguage;
using platform::literals::operator""_cp;
using store::SharedLineList;

namespace {

// Lines and words checked so far, by their text; each dropped as a whole when it grows
// beyond its limit. A changed line asks Hunspell only about its new words.
constexpr size_t kMostCachedLines = 4096, kMostCachedWords = 65536;

struct Checked {
  MorphologyLanguage language = MorphologyLanguage::German;
  std::unordered_map<std::string, std::vector<MisspeltWord>> lines;
  std::unordered_map<std::string, bool> words;  // spelt right or not
};
Checked checked;

[[maybe_unused]] const bool registered = platform::RegisterStateReset([] { checked = Checked{}; });

bool IsDigit(char32_t u) { return u >= '0' && u <= '9'; }
bool JoinsLetters(char32_t u) { return u == '\'' || u == '-'; }

bool SpeltRight(MorphologyLanguage language, const std::string& utf8) {
  auto known = checked.words.find(utf8);
  if (known != checked.words.end()) return known->second;
  if (checked.words.size() >= kMostCachedWords) checked.words.clear();
  return checked.words.emplace(utf8, platform::SpeltRight(language, utf8)).first->second;
}

bool Accepted(MorphologyLanguage language, std::string_view utf8, std::string_view after) {
  std::string word(utf8);
  if (SpeltRight(language, word)) return true;
  // An abbreviation: "usw.", "etc."
  return !after.empty() && after[0] == '.' && SpeltRight(language, word + ".");
}

std::vector<MisspeltWord> Check(MorphologyLanguage language, const std::string& line) {
  std::string utf8 = Utf8Lines() ? line : platform::Cp437ToUtf8(line);
  struct Character {
    char32_t u;
    size_t byte;
  };
  std::vector<Character> characters;
  for (size_t pos = 0; pos < utf8.size();) {
    size_t byte = pos;
    characters.push_back({platform::TakeUtf8(utf8, pos), byte});
  }
  size_t n = characters.size();
  characters.push_back({0, utf8.size()});
  std::vector<MisspeltWord> words;
  for (size_t i = 0; i < n;) {
    if (!IsWordLetter(characters[i].u)) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < n && (IsWordLetter(characters[j].u) ||
                     (JoinsLetters(characters[j].u) && IsWordLetter(characters[j + 1].u))))
      ++j;
    bool nearDigit = (i > 0 && IsDigit(characters[i - 1].u)) || IsDigit(characters[j].u);
    size_t from = characters[i].byte, to = characters[j].byte;
    std::string_view word = std::string_view(utf8).substr(from, to - from);
    if (!nearDigit && !Accepted(language, word, std::string_view(utf8).substr(to)))
      words.push_back({i + 1, j - i, std::string(word)});
    i = j;
  }
  return words;
}

// The language of the text, once known; a plain text's the user gives once per text.
// False when the user cancelled.
bool KnowLanguage() {
  if (Editor.SpellingLanguage) return true;
  if (CurrentMode() == EditorMode::Translation) {
    Editor.SpellingLanguage =
        state::GermanToEnglish() ? MorphologyLanguage::English : MorphologyLanguage::German;
  } else {
    ui::ShowStatus("Sprache des Textes ?  D: Deutsch   E: Englisch   Esc: Abbruch");
    for (;;) {
      ui::WaitEvent();
      uint8_t c = ui::MouseClicked ? 0 : ui::EventChar;
      if (c == 'd' || c == 'D') Editor.SpellingLanguage = MorphologyLanguage::German;
      if (c == 'e' || c == 'E') Editor.SpellingLanguage = MorphologyLanguage::English;
      if (Editor.SpellingLanguage || c == platform::typed::Esc) break;
    }
    ShowStatusLine();
    if (!Editor.SpellingLanguage) {
      ui::FlushEvents();  // Esc answered the question; the editor goes on
      return false;
    }
  }
  checked = Checked{*Editor.SpellingLanguage, {}, {}};
  return true;
}

// The text's language known and its dictionary installed; otherwise said.
bool ReadyToCheck() {
  if (CurrentMode() == EditorMode::LetterFile || !KnowLanguage()) return false;
  if (platform::MorphologyAvailable(*Editor.SpellingLanguage)) return true;
  ui::ShowErrorText(*Editor.SpellingLanguage == MorphologyLanguage::German
                        ? "Kein Hunspell-Wörterbuch für Deutsch installiert"_cp
                        : "Kein Hunspell-Wörterbuch für Englisch installiert"_cp);
  ShowStatusLine();
  return false;
}

void Notice(const std::string& text) {
  ui::ShowStatus(text);
  Editor.StatusRestorePending = true;
}

// The first misspelt word at or behind the cursor: its line and the word, or false.
bool NextMisspelt(size_t& line, MisspeltWord& found) {
  size_t from = CursorColumn();
  for (line = CursorLine(); line <= SharedLineList.Count(); ++line, from = 1) {
    SharedLineList.GoTo(line);
    for (const MisspeltWord& word : MisspeltWords(SharedLineList.CurrentText())) {
      if (word.column >= from) {
        found = word;
        return true;
      }
    }
  }
  return false;
}

// Hunspell's suggestions in the lines' form, with their CP437 form for the window; in CP437
// lines only those CP437 can hold.
struct Suggestions {
  std::vector<std::string> shown, inLines;
};
Suggestions SuggestionsFor(const std::string& utf8Word) {
  Suggestions s;
  for (const std::string& utf8 :
       platform::SpellingSuggestions(*Editor.SpellingLanguage, utf8Word)) {
    std::string cp437 = platform::Utf8ToCp437(utf8);
    bool exact = platform::Cp437ToUtf8(cp437) == utf8;
    if (!exact && !Utf8Lines()) continue;
    s.shown.push_back(cp437);
    s.inLines.push_back(Utf8Lines() ? utf8 : cp437);
  }
  return s;
}

// The word at `column` of the cursor line replaced by `replacement`; the cursor behind it.
void ReplaceWord(const MisspeltWord& word, const std::string& replacement) {
  std::string text = CursorLineText();
  size_t from = ByteOfColumn(text, word.column);
  text.replace(from, ByteOfColumn(text, word.column + word.count) - from, replacement);
  if (ColumnCount(text) > EditorLineLimit) {
    ReportLineTooLong();
    return;
  }
  if (ReplaceCursorLine(text)) MoveCursorToColumn(word.column + ColumnCount(replacement));
}

}  // namespace

bool MisspeltShown() { return Editor.MarkMisspelt && Editor.SpellingLanguage.has_value(); }

const std::vector<MisspeltWord>& MisspeltWords(const std::string& line) {
  auto known = checked.lines.find(line);
  if (known != checked.lines.end()) return known->second;
  if (checked.lines.size() >= kMostCachedLines) checked.lines.clear();
  return checked.lines.emplace(line, Check(checked.language, line)).first->second;
}

void ToggleSpellingMarks() {
  if (Editor.MarkMisspelt) {
    Editor.MarkMisspelt = false;
    DrawText();
    Notice("Rechtschreibfehler werden nicht markiert");
  } else if (ReadyToCheck()) {
    Editor.MarkMisspelt = true;
    DrawText();
    Notice("Rechtschreibfehler werden markiert");
  }
}

void CorrectNextMisspelt() {
  if (!ReadyToCheck()) return;
  size_t line = 0;
  MisspeltWord word;
  if (!NextMisspelt(line, word)) {
    GoToCursorLine();
    Notice("Keine weiteren Rechtschreibfehler");
    return;
  }
  ShowHitAt(line, word.column);
  GoToCursorLine();
  DrawText();
  ColorColumns(Editor.WindowRow, word.column, word.count, kHitAttr);
  std::string shownWord = platform::Utf8ToCp437(word.utf8);
  Suggestions suggestions = SuggestionsFor(word.utf8);
  if (suggestions.shown.empty()) {
    // The cursor behind the word, so that Alt+F8 goes on to the next one.
    MoveCursorToColumn(word.column + word.count);
    DrawText();
    Notice("Keine Vorschläge für "_cp + shownWord);
    return;
  }
  std::string chosen;
  bool taken = ChooseInWindow(
      "Vorschläge"_cp, shownWord,
      translation::PackChoiceRows(suggestions.shown, translation::kChoiceRowWidth), chosen);
  bool closeBox = state::FailureFlag;
  state::FailureFlag = false;
  auto at = std::find(suggestions.shown.begin(), suggestions.shown.end(), chosen);
  if (taken && at != suggestions.shown.end()) {
    ReplaceWord(word, suggestions.inLines[static_cast<size_t>(at - suggestions.shown.begin())]);
  } else {
    MoveCursorToColumn(word.column + word.count);
  }
  ReturnFromChoiceWindow(closeBox);
}

}  // namespace editor
