#include "translation/pick_translation.h"

#include "dictionary/entry.h"
#include "dictionary/letters.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/choice_list.h"
#include "translation/engine_state.h"
#include "translation/output_line.h"
#include "translation/translation_screen.h"
#include "ui/events.h"
#include "ui/input_field.h"

namespace translation {

using platform::literals::operator""_cp;

namespace {

// The upper-case partner of a lower-case letter of the letter table (ß has none).
char Capital(char c) { return static_cast<char>(platform::UpperLetter(static_cast<uint8_t>(c))); }

// Where the word group being output begins in CurrentLine (0-based): the key has already
// been taken from LineRest, which is empty when the key reached the line's end.
size_t WordGroupStart(size_t keyLength) {
  const EngineState& e = Engine;
  size_t position = e.LinePosition - 1;
  if (e.LineRest.empty()) return position;
  return position >= keyLength ? position - keyLength : 0;
}

bool JoinedToPrevious() {
  const std::string& line = Engine.OutputLine;
  return !line.empty() && dictionary::IsLetter(static_cast<uint8_t>(line.back()));
}

// Shows the chosen text T and appends it to OutputLine.
void OutputTranslation(std::string text, bool chosenFromList) {
  EngineState& e = Engine;
  MakeRoomForOutput(text.size());
  if (e.SentenceStart && !text.empty()) text[0] = Capital(text[0]);
  if (!text.empty() && text.back() == '-') {
    // A translation that combines with the next one: the blank between them goes.
    text.pop_back();
    if (!e.LineRest.empty() && e.LineRest[0] == ' ') {
      e.LineRest.erase(0, 1);
      ++e.LinePosition;
    }
  }
  ShowOutputText(text, kBlueText);
  if (chosenFromList)
    WrapBeforeChosenWord(text.size());
  else
    WrapBeforeWord(text.size());
  e.OutputLine += text;
  if (chosenFromList) ui::FlushEvents();
}

}  // namespace

void PickTranslation() {
  EngineState& e = Engine;
  state::FailureFlag = false;
  const std::string& mode = state::Settings.SelectionMode;
  std::string translations = dictionary::CurrentEntry.EntryTranslations;
  // Joined to a translation ending in "-" ("Kinder-" and "Garten"): no capital. The output
  // line then ends in a letter, which it does after nothing else.
  if (JoinedToPrevious() && !translations.empty())
    translations[0] =
        static_cast<char>(dictionary::FoldLetter(static_cast<uint8_t>(translations[0])));
  size_t keyLength = dictionary::CurrentEntry.EntryKey.size();
  size_t start = WordGroupStart(keyLength);
  bool asking = mode == state::selection::Ask;
  if (asking) ShowSourceWord(start, keyLength, e.CarriedText, kRedText);

  size_t slash = translations.find('/');
  if (mode == state::selection::First && slash != std::string::npos) {
    translations.resize(slash);
  } else if (mode == state::selection::All && slash != std::string::npos) {
    translations = "[" + translations + "]";
    e.SentenceStart = false;  // a bracket is never capitalised
  }

  std::string chosen;
  bool fromList = asking && translations.find('/') != std::string::npos;
  if (fromList && !ChooseTranslation(translations, chosen)) return;
  if (!fromList) chosen = translations;
  if (asking) ShowSourceWord(start, keyLength, e.CarriedText, kBlueText);
  OutputTranslation(chosen, fromList);
}

std::string AskUnknownTranslation(size_t start, const std::string& sourceForm) {
  const std::string& carried = Engine.CarriedText;
  ShowSourceWord(start, sourceForm.size(), carried, kRedText);
  StartPrompt("  Übersetzung: "_cp);
  std::string answer = ui::InputField("");
  state::FailureFlag = false;
  ShowTranslationStatus();
  ShowSourceWord(start, sourceForm.size(), carried, kBlueText);
  return answer;
}

}  // namespace translation
