// The lookup of a word by its base forms: the morphology dictionary of the direction's
// language gives them, and each is looked up alone, without the inflection allowance,
// until one is a key of its own.
#include "dictionary/base_forms.h"

#include "dictionary/entry.h"
#include "dictionary/letter_files.h"
#include "dictionary/letter_text.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/morphology.h"
#include "state/settings.h"

namespace dictionary {
namespace {

// Hunspell stems shorter words badly ("is" to "i"); the word lists have those anyway.
constexpr size_t kShortestWord = 3;

// The base form alone, without the inflection allowance: found only as an exact key.
bool IsExactKey(const std::string& base) {
  auto initial = static_cast<char>(FoldLetter(static_cast<uint8_t>(base[0])));
  // A base form whose initial has no letter file cannot be a key; no message is wanted.
  if (!IsInitialLetter(static_cast<uint8_t>(initial)) ||
      !platform::FileExists(LetterFilePath(initial)) || !OpenLetterFile(initial))
    return false;
  bool inflected = state::Settings.InflectedForms;
  state::Settings.InflectedForms = false;
  bool found = LookupEntry(base);
  state::Settings.InflectedForms = inflected;
  return found && CompareFoldedText(CurrentEntry.EntryKey, base) == 0;
}

// Hunspell also gives a part of a compound as its stem ("buch" for Handbuchseite); a base
// form keeps the word's initial and at least half its letters (Häusern: Haus).
bool IsBaseFormOf(const std::string& base, const std::string& word) {
  return !base.empty() && CompareFoldedText(base, word) != 0 &&
         FoldLetter(static_cast<uint8_t>(base[0])) == FoldLetter(static_cast<uint8_t>(word[0])) &&
         2 * base.size() >= word.size();
}

}  // namespace

bool LookupBaseForms(const std::string& text) {
  if (!state::Settings.InflectedForms) return false;
  size_t run = 0;
  while (run < text.size() && IsLetter(static_cast<uint8_t>(text[run]))) ++run;
  if (run < kShortestWord) return false;
  std::string word = text.substr(0, run);
  auto language = state::GermanToEnglish() ? platform::MorphologyLanguage::German
                                           : platform::MorphologyLanguage::English;
  DictionaryEntry kept = CurrentEntry;
  for (const std::string& utf8 : platform::BaseForms(language, platform::Cp437ToUtf8(word))) {
    std::string base = platform::Utf8ToCp437(utf8, 0);
    if (!IsBaseFormOf(base, word)) continue;
    if (IsExactKey(base)) {
      CurrentEntry.EntryKey = word;
      return true;
    }
  }
  CurrentEntry = kept;
  return false;
}

}  // namespace dictionary
