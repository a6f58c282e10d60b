#include "translation/word_translation.h"

#include <algorithm>
#include <string>

#include "dictionary/base_forms.h"
#include "dictionary/compound_words.h"
#include "dictionary/dictionary_search.h"
#include "dictionary/entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "dictionary/suggestions.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/choice_rows.h"
#include "translation/dictionary_shown.h"
#include "translation/suggestion_choice.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace translation {

using platform::literals::operator""_cp;

namespace {

// The output area, screen columns 5–74 and rows 9–21: its columns count from 1 to 70.
void OpenOutputArea() {
  crt::Window(5, 9, 74, 21);
  crt::ClrScr();
}

void NewLineUnlessAtLineStart() {
  if (crt::WhereX() > 1) crt::WriteLn();
}

// `text` in `colour` on a line of its own; blue again afterwards.
void WriteOwnLine(const std::string& text, int colour) {
  NewLineUnlessAtLineStart();
  crt::TextColor(colour);
  crt::WriteLn(text);
  crt::TextColor(crt::Blue);
}

// One translation, with its remark after "#" in dark grey, on the current line when it
// fits there.
void WriteTranslation(const std::string& translation) {
  auto hash = translation.find('#');
  if (hash == std::string::npos) {
    if (crt::WhereX() + static_cast<int>(translation.size()) > 70) crt::WriteLn();
    crt::Write(translation);
    return;
  }
  int f = static_cast<int>(hash) + 1;  // the position of "#", from 1
  std::string remark = translation.substr(hash + 1);
  if (crt::WhereX() + f > 71) crt::WriteLn();
  crt::Write(translation.substr(0, hash));
  crt::TextColor(crt::DarkGray);
  if (crt::WhereX() + static_cast<int>(remark.size()) > 69)
    crt::WriteLn();
  else
    crt::Write(" ");
  crt::Write(remark);
  crt::TextColor(crt::Blue);
}

// The translations of CurrentEntry, separated by commas, wrapped within the output area.
void ShowTranslations() {
  std::string rest = dictionary::CurrentEntry.EntryTranslations + "/";
  for (auto slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
    WriteTranslation(rest.substr(0, slash));
    rest.erase(0, slash + 1);
    if (rest.empty()) break;
    if (crt::WhereX() > 1) crt::Write(",");
    if (crt::WhereX() > 1) crt::Write(" ");
  }
  NewLineUnlessAtLineStart();
}

// Looks up the beginning of `input` and shows what was found, then removes the words
// it covered; an unknown word goes to `unknown` when that is still empty. False when the
// word's letter file is missing.
bool TranslateFirstWords(std::string& input, bool& found, std::string& unknown) {
  auto initial = static_cast<uint8_t>(input[0]);
  // A missing letter file (an English word beginning with ü, a German one with ß) ends
  // the dialog; the dictionary's own message is not wanted here.
  if (!platform::FileExists(dictionary::LetterFilePath(static_cast<char>(initial))) ||
      !OpenLetterFileOrShowError(static_cast<char>(dictionary::FoldLetter(initial))))
    return false;
  if (dictionary::LookupEntry(input) || dictionary::LookupBaseForms(input, ShowDictionaryFault) ||
      dictionary::LookupCompound(input, ShowDictionaryFault)) {
    std::string& key = dictionary::CurrentEntry.EntryKey;
    // The English possessive goes with its key: father's car is father's, then car.
    if (!state::GermanToEnglish() && key.size() <= input.size() &&
        input.compare(key.size(), 2, "'s") == 0)
      key = state::Cut(key + "'s", dictionary::kMaxKeyLength);
    // At least one character, so that a damaged entry without a key cannot stall the loop.
    input.erase(0, std::max<size_t>(key.size(), 1));
    found = true;
    ShowTranslations();
    if (!dictionary::CurrentEntry.EntryNote.empty())
      WriteOwnLine(dictionary::CurrentEntry.EntryNote, crt::DarkGray);
  } else {
    auto blank = input.find(' ');
    WriteOwnLine(input.substr(0, blank), crt::Red);
    if (unknown.empty()) unknown = input.substr(0, blank);
    input.erase(0, blank == std::string::npos ? input.size() : blank + 1);
  }
  return true;
}

// Shows the translations of everything in `input`; the first unknown word goes to
// `unknown`. False when a letter file is missing.
bool TranslateInput(std::string input, std::string& unknown) {
  OpenOutputArea();
  bool found = false;
  while (!input.empty()) {
    if (!dictionary::IsLetter(static_cast<uint8_t>(input[0]))) {
      input.erase(0, 1);
      continue;
    }
    crt::WriteLn();  // an empty line before each word's output
    if (!TranslateFirstWords(input, found, unknown)) return false;
  }
  if (!found) WriteOwnLine("Keine Übersetzungen gefunden."_cp, crt::Blue);
  return true;
}

void ShowDialogStatus() {
  ui::ShowStatus(
      "Wort eingeben und mit ←┘ abschließen    ESC: zurück   bel. Taste: neues Wort "_cp);
}

// The output area's width, and the rows of it that suggestions show at most.
constexpr size_t kOutputWidth = 70, kSuggestionRows = 2;

// The nearest keys to the unknown word below the output, for the user to take one with
// Enter (true, with it in `taken`); without any, waits for an event. Any other event is
// left for the caller.
bool OfferSuggestions(const std::string& unknown, std::string& taken) {
  std::vector<std::string> keys = dictionary::SuggestKeys(unknown, ShowDictionaryFault);
  if (keys.empty()) {
    ui::WaitEvent();
    return false;
  }
  WriteOwnLine("Vorschläge (←┘: nachschlagen):"_cp, crt::DarkGray);
  size_t rows = std::min(PackChoiceRows(keys, kOutputWidth).size(), kSuggestionRows);
  if (rows > 1) crt::WriteLn();
  // The output window's rows count from 1 at screen row 9; cells here from 0.
  ChoicePlace place{5 - 1, 9 - 1 + crt::WhereY() - 1 - static_cast<int>(rows - 1), kOutputWidth,
                    rows};
  return ChooseSuggestion(keys, place, taken);
}

// The entries whose translations hold `typed` (without blanks around it) as whole words,
// exact translations first, as many as the output area shows; Esc ends the search.
void ShowReverseLookup(const std::string& typed) {
  size_t first = typed.find_first_not_of(' ');
  std::string words = first == std::string::npos
                          ? ""
                          : typed.substr(first, typed.find_last_not_of(' ') + 1 - first);
  constexpr size_t kShown = 11;  // and a line of what is left, in the 13 rows
  OpenOutputArea();
  ui::ShowStatus("Suche in den Übersetzungen ...   ESC: Abbruch"_cp);
  std::vector<std::string> exact, other;
  size_t count = 0;
  auto hit = [&](std::string_view line) {
    ++count;
    std::vector<std::string>& list = dictionary::HasTranslation(line, words) ? exact : other;
    if (list.size() < kShown) list.emplace_back(line);
    return true;
  };
  std::string error;
  dictionary::SearchRequest request{words, dictionary::SearchKind::Word,
                                    dictionary::SearchField::Translations};
  dictionary::SearchEnd end =
      dictionary::SearchDictionary(request, hit, ui::EscWaiting, ShowDictionaryFault, error);
  ShowDialogStatus();
  exact.insert(exact.end(), other.begin(), other.end());
  exact.resize(std::min(exact.size(), kShown));
  dictionary::DictionaryEntry entry;
  for (const std::string& line : exact) {
    dictionary::ParseEntryLine(line, entry);
    NewLineUnlessAtLineStart();
    crt::Write(state::Cut(entry.EntryKey, kOutputWidth - 1));
    crt::TextColor(crt::DarkGray);
    size_t room = kOutputWidth - static_cast<size_t>(crt::WhereX());
    crt::Write(state::Cut(" " + entry.EntryTranslations, room));
    crt::TextColor(crt::Blue);
  }
  if (end == dictionary::SearchEnd::Stopped)
    WriteOwnLine("Suche abgebrochen."_cp, crt::DarkGray);
  else if (count > exact.size())
    WriteOwnLine("... und " + std::to_string(count - exact.size()) + " weitere", crt::DarkGray);
  else if (count == 0)
    WriteOwnLine("Keine Übersetzungen gefunden."_cp, crt::Blue);
}

void DrawDialog() {
  ShowDialogStatus();
  ui::OpenWindow(3, 4, 77, 23, "Wort übersetzen"_cp);
  std::string separator = "╟"_cp;
  for (int i = 0; i < 72; ++i) separator += "─"_cp;
  separator += "╢"_cp;
  // Screen columns and rows from 1: the separator across the frame at row 7, the labels
  // at column 5 of rows 5 and 8.
  ui::WriteAt(separator, 74, 3 - 1, 7 - 1, ui::kBarAttr);
  ui::WriteAt("Wort oder Wortgruppe:", 21, 5 - 1, 5 - 1, ui::kBarAttr);
  ui::WriteAt("Übersetzungen:"_cp, 14, 5 - 1, 8 - 1, ui::kBarAttr);
  crt::TextColor(crt::Blue);
}

// The input row, screen columns 5–75 of row 6, cleared; the typed text (beginning with
// `typed`), empty when the user left. F6 instead of Enter asks for the reverse look-up.
// A click on the window's close box "[─]", columns 5–7 of row 4, cancels.
std::string AskForWords(const std::string& typed, bool& reverse) {
  crt::Window(5, 6, 75, 7);
  crt::ClrEol();
  const ui::FieldSettings field{
      .width = 71, .rows = 1, .maxLength = 71, .cancelColumn = 4, .cancelRow = 3};
  return ui::InputField(field, typed, platform::key::F6, reverse);
}

// A suggestion taken is shown in the input row, as if typed.
void ShowTaken(const std::string& taken) {
  crt::Window(5, 6, 75, 7);
  crt::ClrEol();
  crt::Write(taken);
}

}  // namespace

void WordTranslationDialogOffering(const std::string& offered) {
  if (!LoadIndexOrShowError()) return;
  DrawDialog();
  std::string typed = offered, taken;
  for (;;) {
    bool reverse = false;
    std::string input = taken;
    if (taken.empty())
      input = AskForWords(typed, reverse);
    else
      ShowTaken(taken);
    taken.clear();
    if (input.empty() || state::FailureFlag) break;
    std::string unknown;
    if (reverse) {
      ShowReverseLookup(input);
      ui::WaitEvent();
    } else {
      if (!TranslateInput(input, unknown)) break;
      if (!unknown.empty() && OfferSuggestions(unknown, taken)) continue;
      if (unknown.empty()) ui::WaitEvent();
    }
    if (ui::MouseClicked && ui::MouseIn(4, 6, 3, 3)) ui::EventChar = platform::typed::Esc;
    if (ui::EventChar == platform::typed::Esc) break;
    // A character typed after the result begins the next word.
    auto c = static_cast<uint8_t>(ui::EventChar);
    bool printable = !ui::MouseClicked && c >= ' ' && c != 127 && c != ui::event::NoChar;
    typed = printable ? std::string(1, static_cast<char>(c)) : std::string();
  }
  ui::FlushEvents();
}

void WordTranslationDialog() { WordTranslationDialogOffering(std::string()); }

}  // namespace translation
