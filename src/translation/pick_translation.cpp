#include "translation/pick_translation.h"

#include <algorithm>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/letters.h"
#include "platform/cp437.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/context_rules.h"
#include "translation/engine.h"
#include "translation/engine_state.h"
#include "translation/look_ahead.h"
#include "translation/memory_segments.h"
#include "translation/output_line.h"
#include "translation/utf8_text.h"

namespace translation {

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

bool IsCapital(char c) {
  auto u = static_cast<uint8_t>(c);
  return dictionary::IsLetter(u) && dictionary::FoldLetter(u) != u;
}

// The source's word group from `start` is written in capitals ("DATEI", "GRÖSSE"): two
// letters or more and no small one.
bool InCapitals(const std::string& line, size_t start, size_t length) {
  size_t letters = 0;
  for (size_t i = start; i < std::min(start + length, line.size()); ++i) {
    auto u = static_cast<uint8_t>(line[i]);
    if (!dictionary::IsLetter(u)) continue;
    if (!IsCapital(line[i])) return false;
    ++letters;
  }
  return letters >= 2;
}

// A translation in capitals, as its source stands; ß, which has no capital, as "SS".
std::string InCapitals(const std::string& text) {
  std::string result;
  result.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '\xE1')
      result += "SS";
    else
      result += Capital(c);
  }
  return result;
}

// The previous word of the output is "to": an English infinitive after it ("to explain")
// does not repeat it.
bool AfterTo(const std::string& line) {
  size_t n = line.size();
  return n >= 3 && line.compare(n - 2, 2, "o ") == 0 && (line[n - 3] == 't' || line[n - 3] == 'T') &&
         (n == 3 || line[n - 4] == ' ');
}

// Shows the chosen text T (CP437, as the dictionary gives it) and appends it to OutputLine
// in UTF-8. `capital`: T begins a sentence.
void OutputTranslation(std::string text, bool chosenFromList, bool capital) {
  EngineState& e = Engine;
  text = WithoutPlaceholders(text);
  if (text.compare(0, 3, "to ") == 0 && text.size() > 3 && AfterTo(e.OutputLine)) text.erase(0, 3);
  Front().MakeRoomForOutput(text.size());
  if (e.JoinNext && !text.empty())  // joined to "Kinder-": "garten", without a capital
    text[0] = static_cast<char>(dictionary::FoldLetter(static_cast<uint8_t>(text[0])));
  else if (capital && !text.empty())
    text[0] = Capital(text[0]);
  bool joins = !text.empty() && text.back() == '-';
  if (joins) {
    // A translation that combines with the next one: the blank between them goes.
    if (!e.LineRest.empty() && e.LineRest[0] == ' ') {
      e.LineRest.Take(1);
      ++e.LinePosition;
    }
  }
  Front().ShowOutputText(FromDictionary(joins ? text.substr(0, text.size() - 1) : text), false);
  if (chosenFromList)
    WrapBeforeChosenWord(text.size());
  else
    WrapBeforeWord(text.size());
  // The "-" of the translation before goes when this one is joined to it; a wrap between
  // them has kept it at the end of the written line.
  if (e.JoinNext && !e.OutputLine.empty() && e.OutputLine.back() == '-') e.OutputLine.pop_back();
  e.JoinNext = joins;
  e.OutputLine += FromDictionary(text);
  if (chosenFromList) Front().DiscardInput();
}

// An English "a" or "an" as the word after it sounds: that word's first translation, or
// the word itself where it is unknown and stays as it is.
std::string WithArticleFitting(std::string chosen) {
  if (!state::GermanToEnglish() || (chosen != "a" && chosen != "an")) return chosen;
  const WordSlot& next = Engine.NextWord;
  std::string_view following =
      next.translations.empty() ? std::string_view(next.key) : std::string_view(next.translations);
  following = following.substr(0, following.find('/'));
  if (following.compare(0, 3, "to ") == 0) following.remove_prefix(3);
  if (following.empty() || !dictionary::IsLetter(static_cast<uint8_t>(following[0]))) return chosen;
  return std::string(IndefiniteArticleBefore(following));
}

}  // namespace

void PickTranslation(const WordSlot& word) {
  EngineState& e = Engine;
  state::FailureFlag = false;
  if (word.translations == kSilentTranslation) return;
  const std::string& mode = state::Settings.SelectionMode;
  std::string translations = word.translations;
  size_t keyLength = word.key.size();
  size_t start = WordGroupStart(keyLength);
  // The source's word group as the dictionary's letters tell capitals.
  std::string source = ToDictionary(std::string_view(e.CurrentLine).substr(
      std::min(start, e.CurrentLine.size()), keyLength));
  bool asking = mode == state::selection::Ask;
  if (asking) Front().MarkSourceWord(start, keyLength, e.CarriedText, true);

  size_t slash = translations.find('/');
  if (mode == state::selection::First && slash != std::string::npos) {
    translations.resize(slash);
  } else if (mode == state::selection::All && slash != std::string::npos) {
    translations = "[" + translations + "]";
  }

  std::string chosen;
  bool fromList = asking && translations.find('/') != std::string::npos;
  if (fromList) {
    ChoiceOutcome outcome = Front().ChooseTranslation(translations, chosen);
    if (outcome == ChoiceOutcome::LeftForEntry)
      e.RequestedEntry = EntryRequest{state::Cut(word.key, dictionary::kMaxKeyLength),
                                      state::Settings.TranslationDirection};
    if (outcome == ChoiceOutcome::FromMemory) {
      AcceptOffer();  // OutputKnownWord puts the segment in
      Front().MarkSourceWord(start, keyLength, e.CarriedText, false);
      return;
    }
    if (outcome != ChoiceOutcome::Chosen) {
      state::FailureFlag = true;
      return;
    }
  }
  if (!fromList) chosen = WithArticleFitting(translations);
  if (InCapitals(source, 0, source.size())) chosen = InCapitals(chosen);
  if (asking) Front().MarkSourceWord(start, keyLength, e.CarriedText, false);
  // A capital where the source begins a sentence with one (or handed on by a word left
  // out); a bracket never gets one.
  bool capital = e.SentenceStart && !translations.empty() && translations[0] != '[' &&
                 !source.empty() && (IsCapital(source[0]) || e.CapitalHandedOn);
  e.CapitalHandedOn = false;
  OutputTranslation(chosen, fromList, capital);
}

bool OutputAwaitsJoin() {
  const EngineState& e = Engine;
  if (e.OutputLine.empty() || e.OutputLine.back() != '-') return false;
  // Stopped after a word: the output ends with that word's translation.
  if (e.CurrentWord.translations.empty()) return true;
  // Stopped in the choice for a word: the output ends with what stands before it.
  size_t start = WordGroupStart(e.CurrentWord.key.size());
  return start == 0 || start > e.CurrentLine.size() || e.CurrentLine[start - 1] != '-';
}

}  // namespace translation
