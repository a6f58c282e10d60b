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
#include "translation/context_rules.h"
#include "translation/engine.h"
#include "translation/engine_state.h"
#include "translation/source_reader.h"
#include "translation/subject_area.h"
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

// A letter file that only a base form or a part of a compound needed: the front reports
// it, and the look-up goes on without it.
const dictionary::FaultReport& PassedOver() {
  static const dictionary::FaultReport report = [](const dictionary::DictionaryFault& f) {
    Front().ReportPassedOver(FaultOfDictionary(f));
  };
  return report;
}

bool FindEntry(std::string_view text, bool& found, std::string& translations) {
  found = false;
  auto initial = dictionary::FoldLetter(static_cast<uint8_t>(text[0]));
  // No letter file is kept for this initial: the word cannot be in the dictionary.
  if (!dictionary::IsInitialLetter(initial)) return true;
  if (dictionary::DictionaryFault fault = dictionary::OpenLetterFile(static_cast<char>(initial));
      fault.Failed()) {
    Engine.LetterFileFault = std::move(fault);
    return false;
  }
  const dictionary::FaultReport& passedOver = PassedOver();
  if (dictionary::LookupEntry(text) || dictionary::LookupBaseForms(text, passedOver) ||
      dictionary::LookupCompound(text, passedOver)) {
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

// A word group found at the start of `text` that does not earn its place (context_rules.h)
// gives way to its first word alone. False when the letter file is missing.
bool KeepWordGroup(std::string_view text, std::string& key, bool& found,
                   std::string& translations) {
  const dictionary::DictionaryEntry& entry = dictionary::CurrentEntry;
  char area = entry.EntryArea.empty() ? '0' : entry.EntryArea[0];
  size_t after = std::min(key.size(), text.size());
  while (after < text.size() && text[after] == ' ') ++after;
  bool endsClause = after == text.size() || (PunctuationSize(text, after) > 0);
  if (GroupEarnsItsPlace(key, entry.EntryTypes, area, translations, endsClause,
                         state::GermanToEnglish()))
    return true;
  size_t run = 0;
  while (IsLetterAt(text, run)) ++run;
  if (!FindEntry(text.substr(0, run), found, translations)) return false;
  key = found ? entry.EntryKey : std::string();
  return true;
}

bool IsSmallLetter(char c) {
  auto u = static_cast<uint8_t>(c);
  return dictionary::IsLetter(u) && dictionary::FoldLetter(u) == u;
}

// The letters from `start` on.
std::string_view WordAt(std::string_view text, size_t start = 0) {
  size_t end = start;
  while (IsLetterAt(text, end)) ++end;
  return text.substr(start, end - start);
}

// The skipped characters before a word tell its context: a sentence ends at ".", "!" or
// "?", a clause at any other punctuation mark.
void NoteSkipped(std::string_view skipped) {
  EngineState& e = Engine;
  for (char c : skipped) {
    if (EndsSentence(c)) {
      e.LookAheadSentenceStart = true;
      e.PairedWord.clear();
    }
    if (c == ' ' || c == '\t' || c == '-') continue;
    e.LookAheadPrevious.clear();
    e.JoinedParticle.clear();
  }
}

// The German word is a verb's infinitive: its entry translates it by "to …".
bool IsInfinitive(std::string_view word) {
  bool found;
  std::string translations;
  if (!FindEntry(word, found, translations) || !found) return false;
  return dictionary::CurrentEntry.EntryKey.size() == word.size() &&
         translations.compare(0, 3, "to ") == 0;
}

// The last word of the clause that goes on in `after` is a past participle.
bool ParticipleEndsClause(std::string_view after) {
  size_t end = after.find_first_of(".,;:!?()");
  std::string_view clause = after.substr(0, end);
  size_t last = clause.size();
  while (last > 0 && !IsLetterAt(clause, last - 1)) --last;
  size_t first = last;
  while (first > 0 && IsLetterAt(clause, first - 1)) --first;
  return last > first && LooksLikeParticiple(clause.substr(first, last - first), IsInfinitive);
}

// A small German word that the dictionary has only as a noun ("neue" as "Neue", "normalen"
// as "Normalen") is an inflected form of a small word: looked up by its base forms, those
// are taken when they give it another part of speech.
void PreferSmallBaseForm(std::string_view text, const std::string& key, std::string& translations) {
  if (!state::GermanToEnglish() || !state::Settings.InflectedForms || key.empty() ||
      !IsSmallLetter(text[0]) || WordAt(text).size() != key.size())
    return;
  const std::string& types = dictionary::CurrentEntry.EntryTypes;
  if (types.find_first_not_of('s') != std::string::npos) return;
  dictionary::DictionaryEntry noun = dictionary::CurrentEntry;
  if (dictionary::LookupBaseForms(text.substr(0, key.size()), PassedOver()) &&
      dictionary::CurrentEntry.EntryTypes.find_first_not_of('s') != std::string::npos) {
    std::string base = WithoutRemarks(dictionary::CurrentEntry.EntryTranslations);
    if (HasTranslation(base)) {
      translations = std::move(base);
      return;
    }
  }
  dictionary::CurrentEntry = std::move(noun);
}

// The last word of the clause that goes on in `after`, when only blanks follow it there.
std::string_view LastWordOfClause(std::string_view after) {
  std::string_view clause = after.substr(0, after.find_first_of(".,;:!?()"));
  size_t last = clause.size();
  while (last > 0 && clause[last - 1] == ' ') --last;
  size_t first = last;
  while (first > 0 && IsLetterAt(clause, first - 1)) --first;
  if (first == 0 || clause[first - 1] != ' ') return {};
  return clause.substr(first, last - first);
}

// A German verb whose clause ends in the particle of a separable verb ("listet … auf"):
// when the dictionary has the joined verb ("auflisten"), its translations are taken
// without the "to" of the infinitive, and the particle is left out where it comes
// (JoinedParticle). A word the dictionary has only as a noun is no verb.
void JoinSeparableVerb(std::string_view text, const std::string& key, std::string& translations) {
  EngineState& e = Engine;
  if (!state::GermanToEnglish() || !e.JoinedParticle.empty() ||
      key.find(' ') != std::string::npos || WordAt(text).size() != key.size() ||
      dictionary::CurrentEntry.EntryTypes.find_first_not_of('s') == std::string::npos)
    return;
  std::string_view particle = LastWordOfClause(text.substr(key.size()));
  if (particle.empty() || !IsSeparableParticle(particle)) return;
  // Right after the verb, "gibt an" is a word group of its own.
  if (text.substr(key.size()).find_first_not_of(' ') + key.size() ==
      static_cast<size_t>(particle.data() - text.data()))
    return;
  std::string joined = FoldedWord(particle) + FoldedWord(text.substr(0, key.size()));
  auto initial = static_cast<uint8_t>(joined[0]);
  if (!dictionary::IsInitialLetter(initial)) return;
  if (dictionary::DictionaryFault fault = dictionary::OpenLetterFile(static_cast<char>(initial));
      fault.Failed()) {
    PassedOver()(fault);
    return;
  }
  dictionary::DictionaryEntry verb = dictionary::CurrentEntry;
  bool found = (dictionary::LookupEntry(joined) &&
                dictionary::CurrentEntry.EntryKey.size() == joined.size()) ||
               dictionary::LookupBaseForms(joined, PassedOver());
  std::string joinedTranslations = WithoutRemarks(dictionary::CurrentEntry.EntryTranslations);
  if (found && dictionary::CurrentEntry.EntryTypes.find('v') != std::string::npos &&
      HasTranslation(joinedTranslations)) {
    // The verb stands in the text as a finite form: its infinitive's "to" goes.
    translations.clear();
    for (size_t start = 0; start <= joinedTranslations.size();) {
      size_t slash = std::min(joinedTranslations.find('/', start), joinedTranslations.size());
      std::string_view one = std::string_view(joinedTranslations).substr(start, slash - start);
      if (one.substr(0, 3) == "to " && one.size() > 3) one.remove_prefix(3);
      translations += (start == 0 ? "" : "/") + std::string(one);
      start = slash + 1;
    }
    e.JoinedParticle = FoldedWord(particle);
    return;
  }
  dictionary::CurrentEntry = std::move(verb);
}

// The size of the particle of a verb joined with it that begins `text`, where it ends its
// clause; 0 when no such particle begins it.
size_t JoinedParticleSize(std::string_view text) {
  const EngineState& e = Engine;
  std::string_view word = text.substr(0, LetterRunSize(text));
  if (e.JoinedParticle.empty() || FoldedWord(ToDictionary(word)) != e.JoinedParticle) return 0;
  size_t after = word.size();
  while (after < text.size() && text[after] == ' ') ++after;
  if (after < text.size() && !(PunctuationSize(text, after) > 0)) return 0;
  return word.size();
}

// The particle of a verb joined with it, where it ends its clause: it is taken with the
// silent translation.
bool TakeJoinedParticle(TextRest& rest) {
  EngineState& e = Engine;
  std::string_view text = rest.view();
  std::string_view word = text.substr(0, JoinedParticleSize(text));
  if (word.empty()) return false;
  e.JoinedParticle.clear();
  e.ThirdWord = {std::string(word), kSilentTranslation};
  e.LookAheadPrevious = ToDictionary(word);
  rest.Take(word.size());
  return true;
}

// The translations of the key found at the start of `text` in the order its context
// prefers, told from the key as the text writes it, those of the chosen subject area
// first; the context moves on past the key.
std::string InContext(std::string_view text, const std::string& key,
                      const std::string& translations) {
  EngineState& e = Engine;
  WordContext context;
  context.previous = e.LookAheadPrevious;
  context.sentenceStart = e.LookAheadSentenceStart;
  context.germanSource = state::GermanToEnglish();
  size_t next = key.size();
  while (next < text.size() && text[next] == ' ') ++next;
  context.next = WordAt(text, next);
  if (context.germanSource) {
    std::string_view last = LastWordOfClause(text.substr(key.size()));
    std::string_view before = text.substr(0, last.empty() ? 0 : last.data() - text.data());
    while (!before.empty() && before.back() == ' ') before.remove_suffix(1);
    size_t start = before.size();
    while (start > 0 && IsLetterAt(before, start - 1)) --start;
    context.zuInfinitiveEndsClause =
        !last.empty() && start > key.size() && FoldedWord(before.substr(start)) == "zu";
  }
  std::string types = dictionary::CurrentEntry.EntryTypes;
  if (context.germanSource && IsPassiveAuxiliary(key)) {
    context.afterParticiple =
        !e.LookAheadPrevious.empty() && LooksLikeParticiple(e.LookAheadPrevious, IsInfinitive);
    context.participleEndsClause =
        !context.afterParticiple && ParticipleEndsClause(text.substr(key.size()));
  }
  std::string_view written = text.substr(0, key.size());
  std::string ordered;
  std::string first;
  PairedPart second;
  if (!e.PairedWord.empty() && FoldedWord(written) == e.PairedWord) {
    ordered = WithFirst(translations, e.PairedTranslation);
    e.PairedWord.clear();
  } else if (FirstPartOfPair(written, text.substr(key.size()), context.germanSource, first,
                             second)) {
    ordered = WithFirst(translations, first);
    e.PairedWord = std::move(second.word);
    e.PairedTranslation = std::move(second.translation);
  } else {
    // A form found by the inflection allowance or its base form has the area's translations
    // of the key it was found under.
    const std::string& headword = dictionary::CurrentEntry.EntryHeadword;
    std::string_view areaKey = headword.empty() ? std::string_view(key) : headword;
    bool senseFits = true;
    if (state::Settings.SubjectArea != state::kNoSubjectArea)
      if (std::string sense = AreaSense(state::Settings.SubjectArea, areaKey, context.germanSource);
          !sense.empty())
        senseFits = AreaSenseFitsContext(written, translations, types, sense, context);
    ordered = WithSubjectAreaFirst(
        areaKey, InContextOrder(written, translations, types, context), senseFits);
  }
  size_t lastWord = key.find_last_of(' ');
  e.LookAheadPrevious = WordAt(key, lastWord == std::string::npos ? 0 : lastWord + 1);
  e.LookAheadSentenceStart = false;
  return ordered;
}

}  // namespace

std::string WithoutRemarks(const std::string& translations) {
  // A remark runs from its "#" to the next "/"; the text between remarks goes over in runs,
  // most often all of it in one.
  std::string result;
  for (size_t at = 0; at < translations.size();) {
    size_t remark = translations.find('#', at);
    result.append(translations, at, remark == std::string::npos ? remark : remark - at);
    if (remark == std::string::npos) break;
    at = translations.find('/', remark);  // the slash stays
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

bool SilentWordFollows() {
  const EngineState& e = Engine;
  std::string_view rest = e.LineRest.view();
  size_t word = rest.find_first_not_of(' ');
  if (word == std::string_view::npos) return false;
  // A look-ahead that waits for the next line has not taken the particle yet; it will be
  // left out all the same.
  if (!e.JoinedParticle.empty() &&
      JoinedParticleSize(std::string(rest.substr(word)) + FollowingText()) > 0)
    return true;
  return e.NextWord.translations == kSilentTranslation &&
         rest.substr(word, e.NextWord.key.size()) == e.NextWord.key;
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
  NoteSkipped(all.substr(0, letter));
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

  if (TakeJoinedParticle(rest)) return true;
  // The dictionary is asked in CP437: the word and what a key may hold after it; in a
  // German text up to the end of the clause, where the particle of a separable verb stands.
  size_t run = LetterRunSize(text);
  size_t reach = run;
  if (state::GermanToEnglish()) reach = std::min(text.find_first_of(".,;:!?()", run), text.size());
  LookupText lookup(text, std::max(CharacterCount(text.substr(0, reach)) + 1, kWaitingDistance));
  std::string_view folded = lookup.form();
  bool found;
  std::string translations;
  if (!FindEntry(folded, found, translations)) return false;
  std::string key = found ? dictionary::CurrentEntry.EntryKey : std::string();
  if (found && !KeepWordGroup(folded, key, found, translations)) return false;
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
  if (found) {
    PreferSmallBaseForm(folded, key, translations);
    JoinSeparableVerb(folded, key, translations);
    translations = InContext(folded, key, translations);
  }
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
  e.LookAheadPrevious = ToDictionary(text.substr(0, end));
  e.LookAheadSentenceStart = false;
  if (end < text.size()) NoteSkipped(text.substr(end, CharacterSize(text, end)));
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
