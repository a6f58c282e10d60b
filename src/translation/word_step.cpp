#include "translation/word_step.h"

#include <algorithm>

#include "dictionary/entry.h"
#include "dictionary/letters.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/engine.h"
#include "translation/engine_state.h"
#include "translation/look_ahead.h"
#include "translation/output_line.h"
#include "translation/pick_translation.h"
#include "translation/translation_error.h"
#include "translation/unknown_words.h"
#include "translation/utf8_text.h"

namespace translation {

namespace {

// An unknown word of fewer letters passes through unchanged and is not collected.
constexpr size_t kShortestCollected = 3;

bool IsNoWord(const WordSlot& slot) { return slot.key.size() == 1 && slot.key[0] == kNoWordMark; }

// A letter file cannot be used: the translation stops as at an interruption, but cannot
// be continued.
bool StopForMissingLetterFile() {
  Front().ReportError(FaultOfDictionary(Engine.LetterFileFault));
  Engine.CurrentWord.translations.clear();
  EndInterrupted(false);
  return false;
}

// CurrentWord from the look-ahead, NextWord and ThirdWord looked up after it.
bool TakeNextWord() {
  EngineState& e = Engine;
  if (!e.WordPending) {
    if (!TranslateNextWord()) return false;
    // The output has reached a word the look-ahead was waiting with: take it as it is.
    if (IsNoWord(e.ThirdWord) && !TranslateNextWord(LookAhead::TakeAsItIs)) return false;
    if (!IsNoWord(e.ThirdWord)) {
      e.WordPending = true;
      e.CurrentWord = e.ThirdWord;
      if (!TranslateNextWord()) return false;
    } else {
      e.CurrentWord = {};  // nothing left to look up: the word counts as unknown
    }
  } else {
    e.CurrentWord = e.NextWord;
  }
  e.NextWord = e.ThirdWord;
  if (IsNoWord(e.ThirdWord))
    e.WordPending = false;
  else if (!TranslateNextWord())
    return false;
  return true;
}

// The key has been found: it is taken from LineRest, running on into NextLine when it is
// longer than the rest of the line.
void ConsumeKey(size_t keyLength) {
  EngineState& e = Engine;
  size_t rest = e.LineRest.size();
  if (rest > keyLength) {
    e.LineRest.Take(keyLength);
    e.LinePosition += keyLength;
    return;
  }
  if (rest < keyLength) {
    // The key ran on after the next line's indentation, which is carried with it.
    size_t carried = keyLength - rest - std::min(keyLength - rest, e.LineJoin.size());
    if (carried > 0) carried += IndentationSize(e.NextLine);
    e.CarriedText = e.NextLine.substr(0, carried);
  }
  e.LineRest.clear();
}

// The bytes of the punctuation marks at `pos` of `line` ("). " of "ler). Das").
size_t MarksSize(const std::string& line, size_t pos) {
  size_t end = pos;
  while (size_t size = PunctuationSize(line, end)) end += size;
  return end - pos;
}

// An indented line is layout (a manual page, a list): it keeps its line of the draft. A
// word divided at the end of CurrentLine, or a word group running over it, that takes all
// of an indented NextLine but for a punctuation mark ("Hierar-" / "   chie.") goes there:
// the output line so far is written, and the translation begins the next one after the
// indentation. A wrapped output has no such lines.
void MoveWordOfWholeNextLine() {
  EngineState& e = Engine;
  if (state::Settings.WrapOutput || e.CarriedText.empty() || IndentationSize(e.NextLine) == 0 ||
      e.OutputLine.find_first_not_of(' ') == std::string::npos)
    return;
  // A hyphen after the rest divides the word again, at the end of NextLine.
  size_t carried = e.CarriedText.size();
  if (carried < e.NextLine.size() &&
      (e.NextLine[carried] == '-' || carried + MarksSize(e.NextLine, carried) != e.NextLine.size()))
    return;
  EndJoin(true);
  if (e.OutputLine.back() == ' ') e.OutputLine.pop_back();
  WriteOutputLine();
  Front().StartOutputRow();
  BeginIndentedOutputLine(e.NextLine);
}

void OutputUnknownWord() {
  EngineState& e = Engine;
  // The word: letters up to the first non-letter; a word split at the line end goes on
  // with the letters at the start of NextLine, which are then carried.
  size_t run = LetterRunSize(e.LineRest.view());
  std::string word(e.LineRest.view().substr(0, run));
  // Divided by a hyphen at the line end, which the rest of the line has lost.
  bool divided = run == e.LineRest.size() && e.LineJoin.empty();
  std::string_view rest;  // the word's letters on NextLine, after its indentation
  if (divided) {
    size_t indentation = IndentationSize(e.NextLine);
    rest = std::string_view(e.NextLine).substr(indentation);
    rest = rest.substr(0, LetterRunSize(rest));
    e.CarriedText = e.NextLine.substr(0, indentation + rest.size());
    word += rest;
    MoveWordOfWholeNextLine();
  }
  // The list holds words as the dictionary can take them; one with a letter its
  // alphabet lacks ("Dvořák") can never be entered: it is copied, shown as unknown.
  bool enterable = DictionaryCanHold(word);
  std::string listWord =
      enterable ? state::Cut(ToDictionary(word), dictionary::kMaxKeyLength) : std::string();

  WordLanguage language = SourceLanguage(state::Settings.TranslationDirection);
  UnknownWord* element = enterable ? FindUnknownWord(listWord, language) : nullptr;
  bool listed = element != nullptr;
  std::string translation;
  if (element) {
    size_t star = element->text.find('*');
    if (star != std::string::npos) translation = element->text.substr(star + 1);
  }

  // As it stands in the text: on this line with its hyphen, and as the whole word.
  size_t start = e.LinePosition - 1;
  std::string sourceForm = e.CurrentLine.substr(std::min(start, e.CurrentLine.size()),
                                                divided ? std::string::npos : word.size());
  std::string wholeForm = sourceForm;
  if (size_t hyphen = divided ? HyphenAtEnd(wholeForm) : 0) {
    wholeForm.resize(wholeForm.size() - hyphen);
    wholeForm += rest;
  }
  if (CharacterCount(word) < kShortestCollected) {
    translation = wholeForm;
    listed = true;
  } else if (!enterable) {
    listed = true;  // unknown and copied, but never asked about nor collected
  }
  if (translation.empty() && enterable && state::Settings.SelectionMode == state::selection::Ask) {
    // The typed translation is the dictionary's kind of text, as the list keeps it.
    std::string answer = Front().AskUnknownTranslation(start, sourceForm);
    if (element && !answer.empty()) SetUnknownWordText(element, listWord + "*" + answer);
    translation = FromDictionary(answer);
  }

  bool unknown = translation.empty();
  std::string elementText = listWord;
  if (unknown)
    translation = wholeForm;
  else if (enterable)
    elementText = state::Cut(listWord + "*" + ToDictionary(translation), dictionary::kMaxKeyLength);
  if (!listed) AppendUnknownWord(elementText, language);

  size_t width = CharacterCount(translation);
  Front().MakeRoomForOutput(width);
  Front().ShowOutputText(translation, unknown);
  e.SentenceStart = false;
  WrapBeforeWord(width);
  EndJoin(false);  // after "Kinder-" an unknown word is joined too
  e.OutputLine += translation;

  // The whole run of letters goes, as in the look-ahead.
  if (e.LineRest.size() >= word.size()) {
    e.LineRest.Take(word.size());
    e.LinePosition += word.size();
  } else {
    e.LineRest.clear();
  }
  CarryPunctuation();
}

// A key that is a whole sentence ("Wie die Mutter, so die Tochter.", "Wie geht's?") ends
// one with its punctuation; an abbreviation ("usw.", "z. B.", "et al.") does not.
bool KeyEndsSentence(const std::string& key) {
  if (key.empty() || !EndsSentence(key.back())) return false;
  if (key.back() != '.') return true;
  size_t blank = key.rfind(' ');
  if (blank == std::string::npos) return false;
  std::string_view last = std::string_view(key).substr(blank + 1, key.size() - blank - 2);
  size_t letters = 0;
  for (size_t i = 0; i < last.size(); i += CharacterSize(last, i))
    letters += IsWordLetterAt(last, i) ? 1 : 0;
  return letters >= 4;
}

}  // namespace

bool WordStep() {
  EngineState& e = Engine;
  if (!TakeNextWord()) return StopForMissingLetterFile();
  if (e.CurrentWord.translations.empty()) {
    OutputUnknownWord();
    return true;
  }
  if (e.CurrentWord.translations == kSilentTranslation && e.SentenceStart) {
    size_t at = e.LinePosition - 1;
    e.CapitalHandedOn = at < e.CurrentLine.size() && e.CurrentLine[at] >= 'A' &&
                        e.CurrentLine[at] <= 'Z';
  }
  ConsumeKey(e.CurrentWord.key.size());
  MoveWordOfWholeNextLine();
  return OutputKnownWord();
}

bool OutputKnownWord() {
  PickTranslation(Engine.CurrentWord);
  if (state::FailureFlag) {
    EndInterrupted(true);
    return false;
  }
  if (TookOfferedSegment()) return true;
  // A word left out ("Um … zu") hands the start of the sentence, and its capital, on to
  // the next one.
  if (Engine.CurrentWord.translations != kSilentTranslation)
    Engine.SentenceStart = KeyEndsSentence(Engine.CurrentWord.key);
  CarryPunctuation();
  return true;
}

void BeginIndentedOutputLine(const std::string& line) {
  size_t indentation = IndentationSize(line);
  if (indentation == 0) return;
  Engine.OutputLine.assign(indentation, ' ');
  Front().ShowOutputText(Engine.OutputLine, false);
}

void CarryPunctuation() {
  EngineState& e = Engine;
  if (e.CarriedText.empty()) return;
  // All the marks go ("ler)," of "Feh-" / "ler), welche"): none is left to begin the next
  // output line after a blank.
  for (size_t size; (size = PunctuationSize(e.NextLine, e.CarriedText.size())) > 0;) {
    std::string p = e.NextLine.substr(e.CarriedText.size(), size);
    // It goes into the output line like any character there, with the same wrap.
    EndJoin(false);
    WrapBeforeCharacter(p);
    e.CarriedText += p;
    Front().ShowOutputChar(p);
    e.OutputLine += p;
    if (EndsSentence(p[0]) || (p == ":" && e.CarriedText.size() == e.NextLine.size()))
      e.SentenceStart = true;
  }
}

}  // namespace translation
