#include "translation/look_ahead.h"

#include "dictionary/entry.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/engine_state.h"
#include "translation/source_reader.h"

namespace translation {

namespace {

// The longest key, a genitive "'s" after it and the character that ends it.
constexpr size_t kWaitingDistance = dictionary::kMaxKeyLength + 3;

bool IsLetterAt(const std::string& text, size_t i) {
  return i < text.size() && dictionary::IsLetter(static_cast<uint8_t>(text[i]));
}

// The English possessive after a key: "father's" is the genitive of father.
bool GenitiveFollows(const std::string& text, size_t keyLength) {
  return !state::GermanToEnglish() && text.size() >= keyLength + 2 &&
         text.compare(keyLength, 2, "'s") == 0;
}

// Looks the start of `text` up; `found` with the entry's translations, without their
// remarks, when it has any. False when the letter file is missing.
bool FindEntry(const std::string& text, bool& found, std::string& translations) {
  found = false;
  auto initial = dictionary::FoldLetter(static_cast<uint8_t>(text[0]));
  // No letter file is kept for this initial: the word cannot be in the dictionary.
  if (!dictionary::IsInitialLetter(initial)) return true;
  if (!dictionary::OpenLetterFile(static_cast<char>(initial))) return false;
  if (dictionary::LookupEntry(state::Cut(text, dictionary::kMaxTextLength))) {
    translations = WithoutRemarks(dictionary::CurrentEntry.EntryTranslations);
    found = HasTranslation(translations);
  }
  return true;
}

}  // namespace

std::string WithoutRemarks(const std::string& translations) {
  std::string result;
  result.reserve(translations.size());
  bool inRemark = false;
  for (char c : translations) {
    if (c == '#') inRemark = true;
    if (c == '/') inRemark = false;
    if (!inRemark) result += c;
  }
  return result;
}

bool HasTranslation(const std::string& translations) {
  return translations.find_first_not_of("/ ") != std::string::npos;
}

bool TranslateNextWord(LookAhead mode) {
  EngineState& e = Engine;
  std::string& text = e.LookAheadText;
  size_t letter = 0;
  while (letter < text.size() && !IsLetterAt(text, letter)) ++letter;
  text.erase(0, letter);
  if (text.empty()) {
    e.ThirdWord = {std::string(1, kNoWordMark), ""};
    return true;
  }
  // Near the end of the look-ahead text a longer key, or the rest of a split word, may
  // follow in the line not yet read: the word waits for it.
  bool waitable = mode == LookAhead::WaitForNextLine && !e.NextLine.empty() && !SourceAtEnd();
  if (waitable && text.size() < kWaitingDistance) {
    e.ThirdWord = {std::string(1, kNoWordMark), ""};
    return true;
  }

  bool found;
  std::string translations;
  if (!FindEntry(text, found, translations)) return false;
  if (found) {
    std::string key = dictionary::CurrentEntry.EntryKey;
    bool genitive = GenitiveFollows(text, key.size());
    if (genitive) key = state::Cut(key + "'s", dictionary::kMaxKeyLength);
    text.erase(0, key.size());
    if (genitive) {
      char last = translations.empty() ? ' ' : translations.back();
      translations += last == 's' || last == 'z' ? "'" : "s";
    }
    e.ThirdWord = {std::move(key), std::move(translations)};
    return true;
  }

  // Unknown: the word and the character after it go.
  e.ThirdWord = {"", ""};
  size_t end = 1;
  while (IsLetterAt(text, end)) ++end;
  if (end < text.size()) {
    text.erase(0, end + 1);
  } else if (waitable) {
    e.ThirdWord.key = std::string(1, kNoWordMark);
  } else {
    text.clear();
  }
  return true;
}

}  // namespace translation
