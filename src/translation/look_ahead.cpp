#include "translation/look_ahead.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "dictionary/base_forms.h"
#include "dictionary/compound_words.h"
#include "dictionary/entry.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/engine_state.h"
#include "translation/source_reader.h"
#include "translation/utf8_text.h"

namespace translation {

namespace {

// The longest key, a genitive "'s" after it and the character that ends it.
constexpr size_t kWaitingDistance = dictionary::kMaxKeyLength + 3;

bool IsLetterAt(std::string_view text, size_t i) {
  return i < text.size() && dictionary::IsLetter(static_cast<uint8_t>(text[i]));
}

// The English possessive after a key: "father's" is the genitive of father.
bool GenitiveFollows(std::string_view text, size_t keyLength) {
  return !state::GermanToEnglish() && text.size() >= keyLength + 2 &&
         text.substr(keyLength, 2) == "'s";
}

// Looks the start of `text` up; `found` with the entry's translations, without their
// remarks, when it has any. False when the letter file is missing.
// The German genitive on every translation, so that whichever is output has it: "s", or
// "'" after s or z ("Vater/Haus" gives "Vaters/Haus'").
std::string WithGenitive(const std::string& translations) {
  std::string result;
  result.reserve(translations.size() + 4);
  auto end = [&result] {
    char last = result.empty() ? ' ' : result.back();
    result += last == 's' || last == 'z' ? '\'' : 's';
  };
  for (char c : translations) {
    if (c == '/') end();
    result += c;
  }
  end();
  return result;
}

bool FindEntry(std::string_view text, bool& found, std::string& translations) {
  found = false;
  auto initial = dictionary::FoldLetter(static_cast<uint8_t>(text[0]));
  // No letter file is kept for this initial: the word cannot be in the dictionary.
  if (!dictionary::IsInitialLetter(initial)) return true;
  if (!dictionary::OpenLetterFile(static_cast<char>(initial))) return false;
  if (dictionary::LookupEntry(text) || dictionary::LookupBaseForms(text) ||
      dictionary::LookupCompound(text)) {
    translations = WithoutRemarks(dictionary::CurrentEntry.EntryTranslations);
    found = HasTranslation(translations);
  }
  return true;
}

// Looks `form` up as the dictionary may write what stands in the text as `written`
// (another spelling of the same word): found only as a whole key; then `written` is the
// key. False when the letter file is missing.
bool FindOtherForm(const std::string& form, std::string written, std::string& key, bool& found,
                   std::string& translations) {
  bool formFound;
  std::string formTranslations;
  if (!FindEntry(form, formFound, formTranslations)) return false;
  if (formFound && dictionary::CurrentEntry.EntryKey.size() == form.size()) {
    found = true;
    key = std::move(written);
    translations = std::move(formTranslations);
  }
  return true;
}

// A one-word key that ends in a full stop ("Art.", "app.") before a capital or at the end
// of the text: when the dictionary has the word without the stop, the stop ends the
// sentence and the word is taken without it ("Fehler dieser Art. Das ist gut.").
// False when the letter file is missing.
bool PreferSentenceStop(std::string_view text, std::string& key, std::string& translations) {
  if (key.size() < 2 || key.back() != '.' || key.find(' ') != std::string::npos) return true;
  size_t next = key.size();
  while (next < text.size() && text[next] == ' ') ++next;
  if (next < text.size()) {
    auto c = static_cast<uint8_t>(text[next]);
    bool capital = dictionary::IsLetter(c) && dictionary::FoldLetter(c) != c;
    if (!capital) return true;
  }
  std::string word(text.substr(0, key.size() - 1));
  bool found = false;
  return FindOtherForm(word, word, key, found, translations);
}

// An abbreviation of short parts, each with its full stop ("z.B.", "d. h.", "u.a."): its
// length at the start of `text` and the other way of writing it, with a blank after each
// inner stop where it has none and without where it has; an empty form when none begins
// there.
std::string OtherAbbreviationForm(std::string_view text, size_t& length) {
  std::string compact, spaced;
  size_t i = 0, parts = 0;
  length = 0;
  for (;;) {
    size_t letters = 0;
    while (letters < 3 && IsLetterAt(text, i + letters)) ++letters;
    if (letters == 0 || letters > 2 || i + letters >= text.size() || text[i + letters] != '.')
      break;
    if (parts > 0) spaced += ' ';
    compact += text.substr(i, letters + 1);
    spaced += text.substr(i, letters + 1);
    ++parts;
    i += letters + 1;
    length = i;
    if (i < text.size() && text[i] == ' ' && IsLetterAt(text, i + 1)) ++i;
  }
  if (parts < 2) return {};
  return text.substr(0, length) == compact ? spaced : compact;
}

// A key written the other way ("z.B." for the dictionary's "z. B."): the whole
// abbreviation as it stands in the text. False when the letter file is missing.
bool FindOtherAbbreviationForm(std::string_view text, std::string& key, bool& found,
                               std::string& translations) {
  if (text.size() < 4 || (text[1] != '.' && text[2] != '.')) return true;
  size_t length;
  std::string other = OtherAbbreviationForm(text, length);
  if (other.empty() || (found && key.size() >= length)) return true;
  return FindOtherForm(other, std::string(text.substr(0, length)), key, found, translations);
}

// A German word in capitals may write ß as "SS" ("GRÖSSE" for "Größe"): looked up with ß
// when it is not found as it stands, the word as it stands in the text is the key.
// False when the letter file is missing.
bool FindWithSharpS(std::string_view text, std::string& key, bool& found,
                    std::string& translations) {
  if (found || !state::GermanToEnglish()) return true;
  size_t run = 0;
  while (IsLetterAt(text, run)) ++run;
  std::string_view word = text.substr(0, run);
  if (word.find("SS") == std::string_view::npos) return true;
  for (char c : word)
    if (dictionary::FoldLetter(static_cast<uint8_t>(c)) == static_cast<uint8_t>(c)) return true;
  std::string probe(word);
  for (size_t at = probe.find("SS"); at != std::string::npos; at = probe.find("SS", at + 1))
    probe.replace(at, 2, "\xE1");
  return FindOtherForm(probe, std::string(word), key, found, translations);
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

namespace {

bool IsPlaceholder(std::string_view word) {
  while (!word.empty() && word.front() == '[') word.remove_prefix(1);
  while (!word.empty() && word.back() == ']') word.remove_suffix(1);
  for (std::string_view p : {"etw.", "jdn.", "jdm.", "jds.", "jd.", "sth.", "sb.", "sb.'s"})
    if (word == p) return true;
  return false;
}

bool IsConjunction(std::string_view word) {
  return word == "oder" || word == "or" || word == "und" || word == "and" || word == "bzw.";
}

// One translation without its placeholders, and without a conjunction between two of them
// ("etw. oder jdn. wegbringen" gives "wegbringen"); brackets around it stay.
std::string TranslationWithoutPlaceholders(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::string_view rest = text; !rest.empty();) {
    size_t blank = rest.find(' ');
    words.push_back(rest.substr(0, blank));
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  std::vector<bool> drop(words.size());
  for (size_t i = 0; i < words.size(); ++i) drop[i] = IsPlaceholder(words[i]);
  for (size_t i = 1; i + 1 < words.size(); ++i)
    if (IsConjunction(words[i]) && drop[i - 1] && drop[i + 1]) drop[i] = true;
  std::string result;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (drop[i]) {
      if (word.front() == '[') result.insert(result.begin(), '[');
      if (word.back() == ']') {
        if (!result.empty() && result.back() == ' ') result.pop_back();
        result += ']';
      }
      continue;
    }
    if (!result.empty() && result.back() != '[') result += ' ';
    result += word;
  }
  bool empty = result.find_first_not_of("[] ") == std::string::npos;
  return empty ? std::string(text) : result;
}

}  // namespace

std::string WithoutPlaceholders(const std::string& translations) {
  // The usual case, without placeholders, stays cheap.
  if (translations.find("etw.") == std::string::npos &&
      translations.find("jd") == std::string::npos &&
      translations.find("sth.") == std::string::npos &&
      translations.find("sb.") == std::string::npos)
    return translations;
  std::string result;
  size_t start = 0;
  for (;;) {
    size_t slash = translations.find('/', start);
    result += TranslationWithoutPlaceholders(
        std::string_view(translations)
            .substr(start, slash == std::string::npos ? slash : slash - start));
    if (slash == std::string::npos) return result;
    result += '/';
    start = slash + 1;
  }
}

bool HasTranslation(const std::string& translations) {
  return translations.find_first_not_of("/ ") != std::string::npos;
}

bool TranslateNextWord(LookAhead mode) {
  EngineState& e = Engine;
  TextRest& rest = e.LookAheadText;
  std::string_view all = rest.view();
  size_t letter = 0;
  while (letter < all.size() && !IsWordLetterAt(all, letter)) letter += CharacterSize(all, letter);
  rest.Take(letter);
  std::string_view text = rest.view();
  if (text.empty()) {
    e.ThirdWord = {std::string(1, kNoWordMark), ""};
    return true;
  }
  // Near the end of the look-ahead text a longer key, or the rest of a split word, may
  // follow in the line not yet read: the word waits for it.
  bool waitable = mode == LookAhead::WaitForNextLine && !e.NextLine.empty() && !SourceAtEnd();
  if (waitable && ShorterThan(text, kWaitingDistance)) {
    e.ThirdWord = {std::string(1, kNoWordMark), ""};
    return true;
  }

  // The dictionary is asked in CP437: the word and what a key may hold after it.
  size_t run = LetterRunSize(text);
  LookupText lookup(text, std::max(CharacterCount(text.substr(0, run)) + 1, kWaitingDistance));
  std::string_view folded = lookup.form();
  bool found;
  std::string translations;
  if (!FindEntry(folded, found, translations)) return false;
  std::string key = found ? dictionary::CurrentEntry.EntryKey : std::string();
  if (!FindOtherAbbreviationForm(folded, key, found, translations)) return false;
  if (!FindWithSharpS(folded, key, found, translations)) return false;
  if (found && !PreferSentenceStop(folded, key, translations)) return false;
  // A key that ends inside the word, before a letter the dictionary's alphabet lacks
  // ("caf" of "café"), or inside the plain form of a sign, is none.
  size_t size = found ? lookup.SourceSize(key.size()) : 0;
  if (found)
    found = size != std::string_view::npos &&
            !(size > 0 && IsWordLetterAt(text, size) &&
              IsWordLetterAt(text, LastCharacterStart(text.substr(0, size))));
  bool genitive = found && GenitiveFollows(folded, key.size());
  if (genitive) {
    key = state::Cut(key + "'s", dictionary::kMaxKeyLength);
    size = lookup.SourceSize(key.size());
  }
  if (found) {
    // The key in the source's form, as long as the text it stands for: the dictionary's
    // spelling, or the text itself where that differs in length ("don’t" for "don't").
    std::string sourceKey = FromDictionary(key);
    if (sourceKey.size() != size) sourceKey = std::string(text.substr(0, size));
    rest.Take(size);
    if (genitive) translations = WithGenitive(translations);
    e.ThirdWord = {std::move(sourceKey), std::move(translations)};
    return true;
  }

  // Unknown: the word and the character after it go.
  e.ThirdWord = {"", ""};
  size_t end = run;
  if (end < text.size()) {
    rest.Take(end + CharacterSize(text, end));
  } else if (waitable) {
    e.ThirdWord.key = std::string(1, kNoWordMark);
  } else {
    rest.clear();
  }
  return true;
}

}  // namespace translation
