#include "translation/suggestion_choice.h"

#include <algorithm>

#include "dictionary/entry.h"
#include "dictionary/letter_files.h"
#include "dictionary/lookup.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "translation/choice_list.h"
#include "translation/choice_rows.h"
#include "translation/dictionary_shown.h"
#include "translation/engine_state.h"
#include "translation/look_ahead.h"
#include "translation/text_translation.h"
#include "translation/translation_screen.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"

namespace translation {

namespace {

constexpr uint8_t kRowAttr = 0x70;        // black on light grey
constexpr uint8_t kHighlightAttr = 0x21;  // blue on green, as in the choice of translations

struct Cursor {
  size_t top = 0;  // the first row shown, from 0
  size_t row = 0;
  size_t column = 0;
};

// The rows at `place`, the key under the cursor highlighted unless `highlight` is off.
void Draw(const std::vector<std::string>& rows, const ChoicePlace& place, const Cursor& c,
          bool highlight = true) {
  auto width = static_cast<int>(place.width);
  for (size_t r = 0; r < place.rows; ++r) {
    size_t shown = c.top + r;
    int screenRow = place.row + static_cast<int>(r);
    ui::WriteAt(shown < rows.size() ? rows[shown] : "", width, place.column, screenRow, kRowAttr);
    if (!highlight || shown != c.row) continue;
    const std::string& line = rows[shown];
    size_t start = AlternativeStart(line, c.column);
    size_t end = std::min(AlternativeEnd(line, c.column), place.width);
    if (start < end)
      ui::WriteAt(line.substr(start, end - start), static_cast<int>(end - start),
                  place.column + static_cast<int>(start), screenRow, kHighlightAttr);
  }
}

// Up and Down keep the column within the row they go to; the rows shown follow.
void MoveRow(const std::vector<std::string>& rows, const ChoicePlace& place, Cursor& c, bool up) {
  if (up ? c.row == 0 : c.row + 1 >= rows.size()) return;
  c.row = up ? c.row - 1 : c.row + 1;
  c.column = std::min(c.column, rows[c.row].size() - 1);
  if (c.row < c.top) c.top = c.row;
  if (c.row >= c.top + place.rows) c.top = c.row + 1 - place.rows;
}

}  // namespace

bool ChooseSuggestion(const std::vector<std::string>& keys, const ChoicePlace& place,
                      std::string& chosen) {
  namespace key = platform::key;
  std::vector<std::string> rows = PackChoiceRows(keys, place.width);
  Cursor c;
  c.column = 1;  // on the first key, after the blank that opens the row
  for (;;) {
    Draw(rows, place, c);
    ui::WaitEvent();
    if (ui::MouseClicked) {
      int row = ui::MouseRow - place.row;
      int column = ui::MouseColumn - place.column;
      if (row < 0 || row >= static_cast<int>(place.rows) || column < 0 ||
          column >= static_cast<int>(place.width) ||
          c.top + static_cast<size_t>(row) >= rows.size())
        return false;
      size_t clickedRow = c.top + static_cast<size_t>(row);
      size_t clickedColumn = std::min(static_cast<size_t>(column), rows[clickedRow].size() - 1);
      bool same = clickedRow == c.row && AlternativeStart(rows[c.row], clickedColumn) ==
                                             AlternativeStart(rows[c.row], c.column);
      c.row = clickedRow;
      c.column = clickedColumn;
      if (!same) continue;
    } else if (ui::EventChar != platform::typed::Enter) {
      if (ui::EventChar != 0) return false;
      const std::string& line = rows[c.row];
      switch (ui::EventCode) {
        case key::Left:
          if (AlternativeStart(line, c.column) > 0) c.column = AlternativeStart(line, c.column) - 2;
          break;
        case key::Right:
          if (AlternativeEnd(line, c.column) < line.size())
            c.column = AlternativeEnd(line, c.column) + 2;
          break;
        case key::Up:
        case key::Down:
          MoveRow(rows, place, c, ui::EventCode == key::Up);
          break;
        default:
          return false;
      }
      continue;
    }
    chosen = AlternativeAt(rows[c.row], c.column);
    return true;
  }
}

namespace {

// The entry of a suggested key looked up again: its translations, or empty when it is
// no longer there. CurrentEntry is left as it was.
std::string TranslationsOfKey(const std::string& key) {
  if (key.empty() || !platform::FileExists(dictionary::LetterFilePath(key[0])) ||
      !OpenLetterFileOrShowError(key[0]))
    return "";
  dictionary::DictionaryEntry kept = dictionary::CurrentEntry;
  std::string translations;
  if (dictionary::LookupEntry(key)) translations = dictionary::CurrentEntry.EntryTranslations;
  dictionary::CurrentEntry = kept;
  return translations;
}

// The translation of a suggested key, the user's choice when it has several; false when
// there is none or the choice is cancelled.
bool TranslationOfSuggestion(const std::string& key, std::string& answer) {
  std::string translations = TranslationsOfKey(key);
  if (translations.empty()) return false;
  if (translations.find('/') == std::string::npos) {
    answer = WithoutRemarks(translations);
    return true;
  }
  ShowTranslationStatus();  // the keys of the choice, instead of the prompt
  if (ChooseTranslation(translations, answer) == ChoiceOutcome::Chosen) return true;
  // Cancelled, or left for a menu, which the prompt does not follow: back to the prompt,
  // with the screen as it was.
  state::FailureFlag = false;
  ClearChoiceArea();
  ClearChoicePreview();
  return false;
}

}  // namespace

std::string PromptWithSuggestions(const std::vector<std::string>& keys,
                                  const std::function<void()>& startPrompt) {
  // The choice area: screen columns 4 to 75 of rows 12 and 13.
  const ChoicePlace place{4 - 1, 12 - 1, kAreaWidth, 2};
  for (;;) {
    if (!keys.empty()) Draw(PackChoiceRows(keys, place.width), place, Cursor{}, false);
    startPrompt();
    bool toSuggestions = false;
    std::string answer = ui::InputField(
        kPromptField, "", keys.empty() ? ui::event::None : platform::key::Down, toSuggestions);
    if (!toSuggestions) {
      if (!keys.empty()) ClearChoiceArea();
      return answer;
    }
    std::string key;
    if (ChooseSuggestion(keys, place, key) && TranslationOfSuggestion(key, answer)) {
      ClearChoiceArea();
      return answer;
    }
  }
}

}  // namespace translation
