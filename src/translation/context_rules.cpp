#include "translation/context_rules.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dictionary/letters.h"
#include "platform/cp437.h"
#include "translation/look_ahead.h"

namespace translation {

// The text of data/context_rules.txt (UTF-8), compiled in.
extern const char* const kContextRulesText;

std::string FoldedWord(std::string_view word) {
  std::string folded(word);
  for (char& c : folded) c = static_cast<char>(dictionary::FoldLetter(static_cast<uint8_t>(c)));
  return folded;
}

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The rules of one source language; words folded, except those of `inner`.
struct LanguageRules {
  std::unordered_map<std::string, std::string> after;  // word before -> expected types
  std::unordered_map<std::string, std::string> inner, defaults, passive, passiveInfinitive, than,
      beforePlural, zuInfinitive, zuInfinitiveStart;
  std::unordered_set<std::string> comparatives, functionWords, groups, particles;
  std::unordered_set<std::string> polite;  // as written
  std::vector<std::string> adjectiveEndings;
  std::vector<std::string> aBefore, anBefore;
  // first word -> second word, and their translations
  std::unordered_map<std::string, std::array<std::string, 3>> pairs;
  // "area*word" -> the word's usual sense in that subject area
  std::unordered_map<std::string, std::string> areaSenses;
  bool keepsFunctionGroups = false, keepsOpenGroups = false;
};

struct Rules {
  LanguageRules german, english;
};

Rules ParsedRules() {
  Rules rules;
  std::istringstream in(platform::Utf8ToCp437(kContextRulesText));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream parts(line);
    std::string language, kind;
    parts >> language >> kind;
    LanguageRules& r = language == "de" ? rules.german : rules.english;
    std::vector<std::string> words, result;
    bool arrow = false;
    for (std::string part; parts >> part;) {
      if (part == "->")
        arrow = true;
      else
        (arrow ? result : words).push_back(part);
    }
    std::string text;
    for (const std::string& part : result) text += (text.empty() ? "" : " ") + part;
    if (kind == "function-groups" || kind == "open-groups") {
      (kind == "open-groups" ? r.keepsOpenGroups : r.keepsFunctionGroups) =
          !words.empty() && words[0] == "keep";
      continue;
    }
    if (kind == "pair") {
      size_t bar = text.find(" | ");
      if (words.size() == 2 && bar != std::string::npos)
        r.pairs[FoldedWord(words[0])] = {FoldedWord(words[1]), text.substr(0, bar),
                                         text.substr(bar + 3)};
      continue;
    }
    if (kind == "area") {
      if (words.size() == 2) r.areaSenses[words[0] + "*" + FoldedWord(words[1])] = text;
      continue;
    }
    if (kind == "group") {
      std::string group;
      for (const std::string& word : words) group += (group.empty() ? "" : " ") + FoldedWord(word);
      r.groups.insert(group);
      continue;
    }
    // The rules that give a word a translation, and the word lists; "inner", "polite" and
    // "plural-verb-after" words as written, the others folded.
    using Texts = std::unordered_map<std::string, std::string> LanguageRules::*;
    using Words = std::unordered_set<std::string> LanguageRules::*;
    using Starts = std::vector<std::string> LanguageRules::*;
    static const std::pair<std::string_view, Texts> kTexts[] = {
        {"inner", &LanguageRules::inner},
        {"plural-verb-after", &LanguageRules::beforePlural},
        {"zu-infinitive", &LanguageRules::zuInfinitive},
        {"zu-infinitive-start", &LanguageRules::zuInfinitiveStart},
        {"default", &LanguageRules::defaults},
        {"passive", &LanguageRules::passive},
        {"passive-infinitive", &LanguageRules::passiveInfinitive},
        {"than", &LanguageRules::than}};
    static const std::pair<std::string_view, Words> kWords[] = {
        {"function", &LanguageRules::functionWords},
        {"particle", &LanguageRules::particles},
        {"polite", &LanguageRules::polite},
        {"comparative", &LanguageRules::comparatives}};
    static const std::pair<std::string_view, Starts> kStarts[] = {
        {"adjective-endings", &LanguageRules::adjectiveEndings},
        {"a-before", &LanguageRules::aBefore},
        {"an-before", &LanguageRules::anBefore}};
    bool asWritten = kind == "inner" || kind == "polite" || kind == "plural-verb-after";
    for (const std::string& word : words) {
      std::string folded = asWritten ? word : FoldedWord(word);
      if (kind == "after") {
        std::string types;
        for (const std::string& t : result) types += t;
        r.after[folded] = types;
      }
      // The words of the "after" rules and the particles are function words too.
      if (kind == "after" || kind == "particle") r.functionWords.insert(folded);
      for (const auto& [name, member] : kTexts)
        if (kind == name) (r.*member)[folded] = text;
      for (const auto& [name, member] : kWords)
        if (kind == name) (r.*member).insert(folded);
      for (const auto& [name, member] : kStarts)
        if (kind == name) (r.*member).push_back(folded);
    }
  }
  return rules;
}

const Rules& TheRules() {
  static const Rules rules = ParsedRules();
  return rules;
}

const LanguageRules& RulesFor(bool german) {
  return german ? TheRules().german : TheRules().english;
}

bool IsSmall(char c) {
  auto u = static_cast<uint8_t>(c);
  return dictionary::IsLetter(u) && dictionary::FoldLetter(u) == u;
}

// The translations, split at "/", each with its word-type letter.
struct Translation {
  std::string_view text;
  char type;
};

std::vector<Translation> Split(const std::string& translations, std::string_view types) {
  std::vector<Translation> list;
  size_t start = 0;
  for (size_t i = 0;; ++i) {
    size_t slash = translations.find('/', start);
    char type = types.empty() ? 'w' : types[std::min(i, types.size() - 1)];
    list.push_back(
        {std::string_view(translations)
             .substr(start, slash == std::string::npos ? std::string::npos : slash - start),
         type});
    if (slash == std::string::npos) return list;
    start = slash + 1;
  }
}

std::string Joined(const std::vector<Translation>& list) {
  std::string result;
  for (const Translation& t : list) {
    if (!result.empty()) result += '/';
    result += t.text;
  }
  return result;
}

}  // namespace

// `first` as the first translation: moved there when the entry has it, else put before
// the others.
std::string WithFirst(const std::string& translations, const std::string& first) {
  std::vector<Translation> list = Split(translations, "");
  std::string result = first;
  for (const Translation& t : list)
    if (t.text != first) result += "/" + std::string(t.text);
  return result;
}

namespace {

// The parts of speech the context expects of the word; empty when it expects none.
std::string ExpectedTypes(std::string_view word, const WordContext& context) {
  const LanguageRules& r = RulesFor(context.germanSource);
  std::string expected;
  std::string folded = FoldedWord(word);
  bool functionWord = r.after.count(folded) > 0 || r.functionWords.count(folded) > 0;
  if (!context.previous.empty() && !functionWord) {
    auto rule = r.after.find(FoldedWord(context.previous));
    if (rule != r.after.end()) expected = rule->second;
  }
  if (!context.germanSource || word.empty()) return expected;
  // German writes its nouns with a capital: a small word is none, a capital inside a
  // sentence mostly is one. A function word written capitalised is none either: it begins
  // a line after a heading or a colon ("An der Stelle"), and its entry's noun senses come
  // from abbreviations in capitals ("AN", Netherlands Antilles).
  if (IsSmall(word[0])) {
    bool ending = std::any_of(r.adjectiveEndings.begin(), r.adjectiveEndings.end(),
                              [&folded](const std::string& e) { return EndsWith(folded, e); });
    if (!functionWord && !ending && !context.next.empty() && IsSmall(context.next[0])) return "db";
    if (expected.empty()) expected = "vadbprktjw";
    expected.erase(std::remove(expected.begin(), expected.end(), 's'), expected.end());
  } else if (!context.sentenceStart && !functionWord) {
    expected = "s";
  }
  return expected;
}

bool IsComparative(std::string_view word, const LanguageRules& r) {
  std::string folded = FoldedWord(word);
  if (r.comparatives.count(folded)) return true;
  // "älter", "größer", "schneller": an adjective's comparative ends in "-er"; a word of
  // the list before "als" that ends so and is longer than the ending mostly is one.
  return folded.size() >= 5 && EndsWith(folded, "er") && folded != "oder" && folded != "aber" &&
         folded != "der" && folded != "ander";
}

// A German infinitive as its letters tell: written small, five letters or more, ending
// in "-en", "-ern" or "-eln", and no function word of the rules ("allen", "einen").
bool LooksLikeInfinitive(std::string_view word, const LanguageRules& r) {
  if (word.size() < 5 || !IsSmall(word[0])) return false;
  std::string w = FoldedWord(word);
  return (EndsWith(w, "en") || EndsWith(w, "ern") || EndsWith(w, "eln")) &&
         !r.functionWords.count(w);
}

// A word of the group has a "default" rule ("your" of "to your").
bool HasDefaultWord(const std::string& folded, const LanguageRules& r) {
  std::istringstream words(folded);
  for (std::string w; words >> w;)
    if (r.defaults.count(w)) return true;
  return false;
}

// The first of the translations that has a word of the polite address; empty when none.
std::string PoliteTranslation(const std::string& translations, const LanguageRules& r) {
  for (const Translation& t : Split(translations, "")) {
    std::istringstream words{std::string(t.text)};
    for (std::string w; words >> w;)
      if (r.polite.count(w)) return std::string(t.text);
  }
  return {};
}

}  // namespace

bool LooksLikeParticiple(std::string_view word, bool (*infinitive)(std::string_view)) {
  std::string w = FoldedWord(word);
  if (w.size() < 5) return false;
  if (EndsWith(w, "iert")) return true;
  bool t = EndsWith(w, "t"), en = EndsWith(w, "en");
  if (!t && !en) return false;
  std::string ge = "ge";
  if (StartsWith(w, ge) && w.size() >= 6) return true;
  // "angezeigt", "aufgenommen": a particle of a separable verb, then "ge".
  for (const std::string& p : RulesFor(true).particles)
    if (StartsWith(w, p) && w.compare(p.size(), 2, ge) == 0 && w.size() >= p.size() + 5)
      return true;
  static const char* const kInseparable[] = {"be",  "ver",  "er",    "ent",  "emp",
                                             "zer", "über", "unter", "miss", "hinter"};
  for (const char* prefix : kInseparable) {
    std::string p = platform::Utf8ToCp437(prefix);
    if (!StartsWith(w, p) || w.size() < p.size() + 3) continue;
    // "verschlüsselt" is a participle; "verglichen" is one, "verwenden" an infinitive.
    if (t) return !EndsWith(w, "st");
    return !infinitive(word);
  }
  return false;
}

bool GroupEarnsItsPlace(std::string_view key, std::string_view types, char area,
                        std::string_view translations, bool endsClause, bool germanSource) {
  if (key.find(' ') == std::string_view::npos || area == '3') return true;
  const LanguageRules& r = RulesFor(germanSource);
  std::string folded = FoldedWord(key);
  if (r.groups.count(folded)) return true;
  bool allFunctionWords = true;
  std::string word;
  std::istringstream words(folded);
  while (words >> word) allFunctionWords = allFunctionWords && r.functionWords.count(word) > 0;
  // "in spite of", "according to", "pass on": a group with a part of speech of its own is
  // a fixed term even where it ends in a function word.
  bool typed = types.find_first_not_of('w') != std::string_view::npos;
  if (allFunctionWords) {
    // "in that" as "insofern ... als": a translation in parts needs words the text
    // does not have here.
    if (translations.substr(0, translations.find('/')).find("...") != std::string_view::npos)
      return false;
    return r.keepsFunctionGroups ||
           (typed && types.find_first_not_of("rkd") == std::string_view::npos);
  }
  // "gibt an," at the end of its clause is the separable verb "angeben".
  if (endsClause && r.particles.count(word)) return true;
  return typed || r.keepsOpenGroups || r.functionWords.count(word) == 0;
}

bool FirstPartOfPair(std::string_view word, std::string_view sentenceRest, bool germanSource,
                     std::string& translation, PairedPart& second) {
  const LanguageRules& r = RulesFor(germanSource);
  auto pair = r.pairs.find(FoldedWord(word));
  if (pair == r.pairs.end()) return false;
  std::string rest = FoldedWord(sentenceRest.substr(0, sentenceRest.find_first_of(".!?")));
  const std::string& other = pair->second[0];
  for (size_t at = rest.find(other); at != std::string::npos; at = rest.find(other, at + 1)) {
    bool alone = (at == 0 || !dictionary::IsLetter(static_cast<uint8_t>(rest[at - 1]))) &&
                 (at + other.size() == rest.size() ||
                  !dictionary::IsLetter(static_cast<uint8_t>(rest[at + other.size()])));
    if (!alone) continue;
    translation = pair->second[1];
    second = {other, pair->second[2]};
    return true;
  }
  return false;
}

bool IsSeparableParticle(std::string_view word) {
  return RulesFor(true).particles.count(FoldedWord(word)) > 0;
}

bool IsPassiveAuxiliary(std::string_view word) {
  return RulesFor(true).passive.count(FoldedWord(word)) > 0;
}

std::string_view IndefiniteArticleBefore(std::string_view next) {
  std::string folded = FoldedWord(next.substr(0, std::min<size_t>(next.size(), 8)));
  const LanguageRules& r = RulesFor(false);
  for (const std::string& start : r.aBefore)
    if (StartsWith(folded, start)) return "a";
  for (const std::string& start : r.anBefore)
    if (StartsWith(folded, start)) return "an";
  bool vowel = !folded.empty() && std::string_view("aeiou").find(folded[0]) != std::string::npos;
  return vowel ? "an" : "a";
}

std::string AreaSense(std::string_view area, std::string_view key, bool germanSource) {
  const LanguageRules& r = RulesFor(germanSource);
  auto sense = r.areaSenses.find(std::string(area) + "*" + FoldedWord(key));
  return sense == r.areaSenses.end() ? std::string() : sense->second;
}

bool AreaSenseFitsContext(std::string_view word, const std::string& translations,
                          std::string_view types, std::string_view sense,
                          const WordContext& context) {
  // A German word tells by its letter case alone whether it is a noun: the words before
  // it are a weaker sign than for an English one ("zu installieren", "die laufenden").
  bool german = context.germanSource && !word.empty();
  bool noun = german && !IsSmall(word[0]) && !context.sentenceStart;
  for (const Translation& t : Split(translations, types)) {
    if (t.text != sense) continue;
    if (german) return IsSmall(word[0]) ? t.type != 's' : !noun || t.type == 's';
    std::string expected = ExpectedTypes(word, context);
    return expected.empty() || expected.find(t.type) != std::string::npos;
  }
  return true;
}

std::string InContextOrder(std::string_view word, const std::string& translations,
                           std::string_view types, const WordContext& context) {
  const LanguageRules& r = RulesFor(context.germanSource);
  std::string folded = FoldedWord(word);
  if (context.germanSource) {
    if (auto passive = r.passive.find(folded); passive != r.passive.end()) {
      if (context.afterParticiple) {
        auto infinitive = r.passiveInfinitive.find(folded);
        return WithFirst(translations, infinitive != r.passiveInfinitive.end() ? infinitive->second
                                                                               : passive->second);
      }
      if (context.participleEndsClause) return WithFirst(translations, passive->second);
    }
    if (auto zu = r.zuInfinitive.find(folded);
        zu != r.zuInfinitive.end() && LooksLikeInfinitive(context.next, r))
      return WithFirst(translations, zu->second);
    if (auto start = r.zuInfinitiveStart.find(folded);
        start != r.zuInfinitiveStart.end() && context.zuInfinitiveEndsClause)
      return start->second == "-" ? std::string(kSilentTranslation)
                                  : WithFirst(translations, start->second);
    if (auto than = r.than.find(folded);
        than != r.than.end() && !context.previous.empty() && IsComparative(context.previous, r))
      return WithFirst(translations, than->second);
    if (!context.sentenceStart)
      if (auto inner = r.inner.find(std::string(word)); inner != r.inner.end())
        return WithFirst(translations, inner->second);
    if (auto polite = r.beforePlural.find(std::string(word)); polite != r.beforePlural.end()) {
      std::string next = FoldedWord(context.next);
      if (next == "sind" || (next.size() > 3 && EndsWith(next, "en")))
        return WithFirst(translations, polite->second);
    }
  }
  if (auto given = r.defaults.find(folded); given != r.defaults.end())
    return WithFirst(translations, given->second);
  if (word.find(' ') != std::string_view::npos && !r.polite.empty() && HasDefaultWord(folded, r))
    if (std::string first = PoliteTranslation(translations, r); !first.empty())
      return WithFirst(translations, first);

  std::string expected = ExpectedTypes(word, context);
  if (expected.empty() || translations.find('/') == std::string::npos) return translations;
  std::vector<Translation> list = Split(translations, types);
  auto fits = [&expected](const Translation& t) {
    return expected.find(t.type) != std::string::npos;
  };
  if (std::none_of(list.begin(), list.end(), fits) || fits(list.front())) return translations;
  std::stable_partition(list.begin(), list.end(), fits);
  return Joined(list);
}

}  // namespace translation
