// Converting the word list: keys, word types, areas, notes and translations with their
// remarks, one entry line for every key and translation, with its rank (ranking.h).
#include "word_list.h"

#include <algorithm>
#include <cstdint>

#include "dictionary/entry.h"
#include "dictionary/letters.h"
#include "platform/cp437.h"

namespace wb_files {
namespace {

// The word-type letter of a synonym's markers: nouns s, adjectives a, adverbs d (both b),
// verbs v, prepositions r, pronouns p (with an adverb o), conjunctions k, articles t,
// interjections j; 0 when no marker names a word type.
char WordType(const std::vector<std::string>& markers) {
  bool noun = false, adjective = false, adverb = false, verb = false, preposition = false,
       pronoun = false, conjunction = false, article = false, interjection = false;
  for (const std::string& marker : markers) {
    std::string first = marker.substr(0, marker.find_first_of(";, "));
    noun |= first == "m" || first == "f" || first == "n" || first == "pl";
    adjective |= first == "adj";
    adverb |= first == "adv";
    verb |= first == "v" || first == "vt" || first == "vi" || first == "vr";
    preposition |= first == "prp";
    pronoun |= first == "pron" || first == "ppron";
    conjunction |= first == "conj";
    article |= first == "art";
    interjection |= first == "interj";
  }
  if (adjective && adverb) return 'b';
  if (pronoun && adverb) return 'o';
  if (pronoun) return 'p';  // {ppron} {pl} is a pronoun in the plural
  if (noun) return 's';
  if (verb) return 'v';
  if (adjective) return 'a';
  if (adverb) return 'd';
  if (preposition) return 'r';
  if (conjunction) return 'k';
  if (article) return 't';
  if (interjection) return 'j';
  return 0;
}

// The forms of an irregular English verb, {went; gone} or {dreamt, dreamt}.
std::string IrregularForms(const Phrase& phrase) {
  for (const std::string& marker : phrase.markers) {
    if (WordType({marker}) != 0) continue;
    if (marker.find(';') == std::string::npos && marker.find(", ") == std::string::npos) continue;
    std::string forms;
    for (size_t start = 0; start <= marker.size();) {
      size_t semicolon = marker.find(';', start);
      std::string form = Trimmed(std::string_view(marker).substr(
          start, semicolon == std::string::npos ? semicolon : semicolon - start));
      start = semicolon == std::string::npos ? marker.size() + 1 : semicolon + 1;
      size_t comma;
      while ((comma = form.find(", ")) != std::string::npos) form.replace(comma, 2, "/");
      forms += ", " + form;
    }
    return forms;
  }
  return {};
}

// Grammatical markers of a German synonym: the case it governs, {+Dat.}, {prp; +Gen.}.
std::string GrammarNote(const Phrase& phrase) {
  std::string note;
  for (const std::string& marker : phrase.markers) {
    size_t plus = marker.find('+');
    if (plus == std::string::npos) continue;
    if (!note.empty()) note += ", ";
    note += Trimmed(marker.substr(plus));
  }
  return note;
}

// Labels of subject areas grouped into the nine areas of "bereiche.def"; idioms,
// proverbs and figurative use are area 3.
// The group of `table` whose labels hold `label`; null when none does.
template <class Group, size_t N>
const Group* GroupOfLabel(const Group (&table)[N], const std::string& label) {
  for (const Group& group : table)
    if (std::find(group.labels.begin(), group.labels.end(), label) != group.labels.end())
      return &group;
  return nullptr;
}

char AreaOfLabel(const std::string& label) {
  static const struct {
    char area;
    std::vector<std::string_view> labels;
  } kAreas[] = {
      {'3', {"übtr.", "fig.", "Sprw.", "prov.", "idiom"}},
      {'1',
       {"techn.", "comp.", "electr.", "mach.", "constr.", "telco.", "auto", "aviat.", "print",
        "photo.", "min.", "naut.", "transp.", "textil."}},
      {'2',
       {"ugs.", "coll.", "slang", "vulg.", "pej.", "humor.", "iron.", "euphem.", "Jugendsprache",
        "Kindersprache", "children’s speech"}},
      {'4', {"econ.", "fin.", "jur.", "adm.", "pol.", "soc.", "mil.", "insur."}},
      {'5',
       {"chem.", "phys.", "math.", "biol.", "biochem.", "geol.", "astron.", "meteo.", "statist.",
        "sci.", "envir.", "geogr."}},
      {'6', {"med.", "anat.", "pharm.", "psych."}},
      {'7', {"zool.", "bot.", "ornith.", "agr.", "myc.", "cook."}},
      {'8',
       {"mus.", "art", "lit.", "relig.", "hist.", "phil.", "ling.", "sport", "school", "stud.",
        "arch."}},
      {'9',
       {"geh.", "formal", "poet.", "dated", "veraltet", "archaic", "obs.", "rare", "selten", "alt",
        "veraltend", "altertümlich"}},
  };
  const auto* group = GroupOfLabel(kAreas, label);
  return group ? group->area : 0;
}

// The subject area a translator chooses (state::kSubjectAreas) that a label belongs to;
// empty for none.
std::string_view SubjectAreaOfLabel(const std::string& label) {
  static const struct {
    std::string_view area;
    std::vector<std::string_view> labels;
  } kSubjects[] = {
      {"EDV", {"comp."}},
      {"Technik",
       {"techn.", "electr.", "mach.", "constr.", "auto", "aviat.", "print", "photo.", "naut.",
        "transp.", "textil.", "min.", "telco."}},
      {"Recht", {"jur.", "adm."}},
      {"Wirtschaft", {"econ.", "fin.", "insur."}},
      {"Medizin", {"med.", "anat.", "pharm.", "psych."}},
      {"Natur",
       {"chem.", "phys.", "math.", "biol.", "biochem.", "geol.", "astron.", "meteo.", "envir.",
        "zool.", "bot.", "ornith."}},
  };
  const auto* group = GroupOfLabel(kSubjects, label);
  return group ? group->area : std::string_view();
}

// The subject area of a sub-entry, from the labels of any of its synonyms ("Eingabe {f};
// Input {m} [comp.] :: input"); empty when they name none, or several ("Zeichen {n}
// [math.] [comp.] :: sign" is no word of one area).
std::string_view SubjectAreaOf(const std::vector<Phrase>& german,
                               const std::vector<Phrase>& english) {
  std::string_view found;
  for (const std::vector<Phrase>* side : {&german, &english})
    for (const Phrase& phrase : *side)
      for (const std::string& label : phrase.labels) {
        std::string_view area = SubjectAreaOfLabel(label);
        if (area.empty() || area == found) continue;
        if (!found.empty()) return {};
        found = area;
      }
  return found;
}

// The line of the subject file for `key` translated by `translation` (its remark left
// out) in `area`, when there is one.
void AddSubjectLine(std::string_view area, const std::string& key, const std::string& translation,
                    std::vector<std::string>& out) {
  if (!area.empty())
    out.push_back(std::string(area) + "*" + key + "*" +
                  translation.substr(0, translation.find('#')));
}

// A sentence has several words and ends with a full stop, an exclamation or question
// mark or an ellipsis, after which quotes may follow; a full stop after an abbreviation
// ("sth.", "jdn.", "z.B.") ends no sentence.
bool IsSentence(const std::string& text) {
  std::string_view t(text);
  while (!t.empty() &&
         (t.back() == '"' || t.back() == '\'' || t.ends_with("“") || t.ends_with("’")))
    t.remove_suffix(t.back() == '"' || t.back() == '\'' ? 1 : 3);
  size_t blank = t.rfind(' ');
  if (blank == std::string_view::npos) return false;
  if (t.ends_with("!") || t.ends_with("?") || t.ends_with("…")) return true;
  if (!t.ends_with(".")) return false;
  static const std::string_view kAbbreviations[] = {"sth.", "sb.",  "etw.", "jdm.", "jdn.", "jds.",
                                                    "jd.",  "usw.", "etc.", "bzw.", "ca."};
  std::string_view last = t.substr(blank + 1);
  return last.find('.') == last.size() - 1 &&
         std::find(std::begin(kAbbreviations), std::end(kAbbreviations), last) ==
             std::end(kAbbreviations);
}

// Sentences are area 3 like idioms; otherwise the first label that names an area, of
// the key first, then of the translation.
char Area(const Phrase& key, const Phrase& translation) {
  if (IsSentence(key.text)) return '3';
  for (const Phrase* phrase : {&key, &translation})
    for (const std::string& label : phrase->labels)
      if (char area = AreaOfLabel(label)) return area;
  return '0';
}

std::string Cp437(const std::string& utf8) { return platform::Utf8ToCp437(utf8, 0); }

// Text in a translation, a remark or a note: "/" separates translations, "#" begins a
// remark and "*" separates the fields of the line. A "/" between alternatives in the
// text ("er/sie", "jdn./etw.") becomes "oder" or "or"; an empty alternative is left out.
// "and/or" and "und/oder", which cannot keep their "/", read "and (or)", "und (oder)",
// and "and/with" reads "and (or with)".
std::string FieldText(const std::string& utf8, Language language) {
  std::string joined, part;
  auto isOr = [](std::string_view word) {
    return word == "or" || word == "nor" || word == "oder" || word == "Or" || word == "Oder";
  };
  auto isAnd = [](std::string_view word) {
    return word == "and" || word == "und" || word == "And" || word == "Und";
  };
  auto addPart = [&] {
    std::string text = Trimmed(part);
    part.clear();
    if (text.empty()) return;
    // "and/or", "head or/nor tail": where the alternatives are themselves "or", no
    // further "or" joins them.
    std::string_view last = std::string_view(joined).substr(joined.rfind(' ') + 1);
    std::string_view first = std::string_view(text).substr(0, text.find(' '));
    if (!joined.empty() && isAnd(last)) {
      std::string alternative = isOr(first)                    ? std::string(first)
                                : language == Language::German ? "oder " + std::string(first)
                                                               : "or " + std::string(first);
      joined += " (" + alternative + ")" + text.substr(first.size());
      return;
    }
    if (!joined.empty())
      joined += isOr(last) || isOr(first) ? " " : language == Language::German ? " oder " : " or ";
    joined += text;
  };
  for (char c : Cp437(utf8)) {
    if (c == '/')
      addPart();
    else if (c != '#' && c != '*')
      part += c;
  }
  addPart();
  return joined;
}

// "Abk. " and the abbreviations of a synonym, in UTF-8 as the list has them.
std::string AbbreviationsOf(const Phrase& phrase) {
  std::string note;
  for (const std::string& a : phrase.abbreviations) note += (note.empty() ? "Abk. " : ", ") + a;
  return note;
}

// The abbreviations as the note of a key, in CP437 like every field of the line; a "/"
// in an abbreviation ("A/C") separates nothing in the note and stays.
std::string AbbreviationNote(const Phrase& phrase) {
  std::string note;
  for (char c : Cp437(AbbreviationsOf(phrase)))
    if (c != '#' && c != '*') note += c;
  return note;
}

// The remark of a translation: its remarks in parentheses, the labels that name no area
// ([Br.], [Am.], [Ös.]) and its abbreviations.
std::string Remark(const Phrase& phrase, Language language) {
  std::string remark;
  auto add = [&](const std::string& r) { remark += (remark.empty() ? "" : ", ") + r; };
  for (const std::string& r : phrase.remarks) add(r);
  for (const std::string& label : phrase.labels)
    if (AreaOfLabel(label) == 0) add(label);
  if (!phrase.abbreviations.empty()) add(AbbreviationsOf(phrase));
  return FieldText(remark, language).substr(0, 60);
}

// A translation with its remark; a single one longer than 255 characters is cut.
std::string Translation(const Phrase& phrase, Language language) {
  std::string t = FieldText(phrase.text, language);
  if (t.empty()) return t;
  std::string remark = Remark(phrase, language);
  if (!remark.empty()) t += "#" + remark;
  return t.substr(0, dictionary::kMaxTextLength);
}

// The translation of an abbreviation by a synonym that has one: its first abbreviation,
// with the full text and its remarks as the remark ("d. h.#das heißt"); empty when the
// synonym has none. A synonym that is only an abbreviation is its translation.
std::string AbbreviatedTranslation(const Phrase& phrase, Language language) {
  if (phrase.onlyAbbreviation) return Translation(phrase, language);
  if (phrase.abbreviations.empty()) return {};
  Phrase full = phrase;
  full.abbreviations.clear();
  std::string t = FieldText(phrase.abbreviations.front(), language);
  std::string remark = FieldText(phrase.text, language), more = Remark(full, language);
  if (!more.empty()) remark += ", " + more;
  remark = remark.substr(0, 60);
  return (t.empty() || remark.empty() ? t : t + "#" + remark).substr(0, dictionary::kMaxTextLength);
}

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// A key in CP437: quotes and brackets before it taken off, at most 80 characters; empty
// when it does not begin with a letter that has a letter file in the direction.
std::string Key(std::string utf8, Language language) {
  static const std::string_view kPlaceholders[] = {"etw. ", "jdm. ", "jdn. ", "jds. ", "jd. "};
  if (language == Language::German) {
    for (bool stripped = true; stripped;) {
      stripped = false;
      for (std::string_view p : kPlaceholders)
        if (StartsWith(utf8, p) && utf8.size() > p.size()) {
          utf8.erase(0, p.size());
          stripped = true;
        }
    }
  } else {
    for (std::string_view p : {" sb./sth.", " sth./sb.", " sth.", " sb."})
      if (utf8.size() > p.size() && utf8.ends_with(p)) utf8.erase(utf8.size() - p.size());
  }
  std::string key;
  for (char c : Cp437(utf8))
    if (c != '*') key += c;
  size_t first = key.find_first_not_of("\"'(`\xAD\xA8");  // quotes, ¡ and ¿ in front
  key = first == std::string::npos ? std::string() : key.substr(first);
  key = Trimmed(key.substr(0, dictionary::kMaxKeyLength));
  if (key.empty()) return key;
  int index = dictionary::LetterIndex(static_cast<uint8_t>(key[0]));
  int initials =
      language == Language::German ? dictionary::kGermanInitials : dictionary::kEnglishInitials;
  return index >= 1 && index <= initials ? key : std::string();
}

// key "*" area types ["#" note] "*" translations, at most 510 characters.
std::string EntryLine(const std::string& key, char area, const std::string& types,
                      const std::string& note, const std::string& translations) {
  std::string codes = std::string(1, area) + types;
  std::string line = key + "*" + codes + (note.empty() ? "" : "#" + note) + "*" + translations;
  if (line.size() > dictionary::kMaxLineLength) line = key + "*" + codes + "*" + translations;
  return line.substr(0, dictionary::kMaxLineLength);
}

// An English verb loses its "to": the German side names a verb, or the verb has forms.
bool IsEnglishVerb(const Phrase& english, const std::vector<Phrase>& german) {
  if (!StartsWith(english.text, "to ") || english.text.size() <= 3) return false;
  if (!IrregularForms(english).empty()) return true;
  for (const Phrase& g : german) {
    if (WordType(g.markers) == 'v') return true;
    if (!g.text.empty() && g.text.back() == 'n' && WordType(g.markers) == 0) return true;
  }
  return false;
}

// The word type of a synonym, else the first one given in its sub-entry, else w; a form
// of a conjugation table is a verb.
char TypeIn(const Phrase& phrase, const std::vector<Phrase>& subEntry) {
  if (char type = WordType(phrase.markers)) return type;
  if (phrase.personsRemoved) return 'v';
  for (const Phrase& other : subEntry)
    if (char type = WordType(other.markers)) return type;
  return 'w';
}

// A sub-entry of a verb's line that is a form of its conjugation table loses its persons
// ("ich/er/sie ging" is ging); such a form is a key only when it is a single word.
void RemovePersons(std::vector<Phrase>& phrases, Language language) {
  for (Phrase& p : phrases) p.personsRemoved = WithoutPersons(p.text, language);
}

bool CanBeKey(const Phrase& phrase) {
  return !phrase.personsRemoved || phrase.text.find(' ') == std::string::npos;
}

struct SubEntry {
  std::vector<Phrase> german, english;
  std::vector<std::string> germanWords, englishWords;  // lower-case, for Associations
};

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The words of a sub-entry's side, lower-case.
std::vector<std::string> LowerWords(std::string_view side) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t i = 0; i <= side.size(); ++i) {
    bool letter = i < side.size() &&
                  ((side[i] >= 'a' && side[i] <= 'z') || (side[i] >= 'A' && side[i] <= 'Z') ||
                   (static_cast<uint8_t>(side[i]) & 0x80) != 0);
    if (letter) continue;
    if (i > start) words.push_back(LowerAscii(side.substr(start, i - start)));
    start = i + 1;
  }
  return words;
}

// The single word of a synonym, lower-case; empty for a phrase.
std::string SingleWord(const Phrase& phrase) {
  std::string text = phrase.text;
  if (text.compare(0, 3, "to ") == 0) text.erase(0, 3);
  return text.size() >= 3 && text.find(' ') == std::string::npos ? LowerAscii(text) : "";
}

// For each German synonym g and English synonym e of the main entry: how many later
// sub-entries of the line use both words (or longer forms of them, Lizenzen, licenses).
std::vector<std::vector<int>> Associations(const std::vector<SubEntry>& subs) {
  const SubEntry& main = subs[0];
  std::vector<std::vector<int>> counts(main.german.size(), std::vector<int>(main.english.size()));
  auto uses = [](const std::vector<std::string>& words, const std::string& word) {
    for (const std::string& w : words)
      if (w.compare(0, word.size(), word) == 0) return true;
    return false;
  };
  for (size_t g = 0; g < main.german.size(); ++g) {
    std::string german = SingleWord(main.german[g]);
    if (german.empty()) continue;
    for (size_t e = 0; e < main.english.size(); ++e) {
      std::string english = SingleWord(main.english[e]);
      if (english.empty()) continue;
      for (size_t i = 1; i < subs.size(); ++i)
        if (uses(subs[i].germanWords, german) && uses(subs[i].englishWords, english))
          ++counts[g][e];
    }
  }
  return counts;
}

// A conjunction in two parts, "weder ... noch" translated by "neither ... nor", is a key
// only in that form, which no text has: its first part gets a line of its own ("weder"
// by "neither"), so that the word is known where it stands; the engine pairs the second
// part with it. The lines from `from` on are looked at.
void AddFirstPartsOfPairs(std::vector<Entry>& lines, size_t from) {
  constexpr std::string_view kGap = " ... ";
  for (size_t i = from, end = lines.size(); i < end; ++i) {
    std::string_view line = lines[i].line;
    size_t star = line.find('*');
    size_t second = line.find('*', star + 1);
    if (star == std::string_view::npos || second == std::string_view::npos) continue;
    std::string_view key = line.substr(0, star);
    std::string_view translation = line.substr(second + 1);
    size_t keyGap = key.find(kGap), translationGap = translation.find(kGap);
    if (keyGap == std::string_view::npos || translationGap == std::string_view::npos ||
        key.substr(0, keyGap).find(' ') != std::string_view::npos ||
        translation.find('/') != std::string_view::npos || translation.find('#') < translationGap)
      continue;
    std::string first = std::string(key.substr(0, keyGap)) + "*" + line[star + 1] + "k*" +
                        std::string(translation.substr(0, translationGap));
    lines.push_back({std::move(first), lines[i].rank});
  }
}

// The capitalised words of a synonym (runs of letters, four or more), as written.
std::vector<std::string> CapitalisedWords(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    bool letter = i < text.size() &&
                  ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z') ||
                   (static_cast<uint8_t>(text[i]) & 0x80) != 0);
    if (letter) continue;
    if (i >= start + 4 && text[start] >= 'A' && text[start] <= 'Z')
      words.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return words;
}

// A name or loan word that both sides of a sub-entry write alike ("Unicode" in
// "Unicode-Kodierung :: Unicode encoding") is a word of both languages: it becomes a key
// of its own in each direction, translated by itself, after every other translation.
void AddCopiedWords(const SubEntry& sub, EntryLines& out) {
  constexpr int kLastRank = 1 << 20;
  std::vector<std::string> english;
  for (const Phrase& e : sub.english)
    for (std::string& word : CapitalisedWords(e.text)) english.push_back(std::move(word));
  if (english.empty()) return;
  for (const Phrase& g : sub.german)
    for (const std::string& word : CapitalisedWords(g.text)) {
      if (std::find(english.begin(), english.end(), word) == english.end()) continue;
      std::string line = Cp437(word) + "*0w*" + Cp437(word);
      out.germanToEnglish.push_back({line, kLastRank});
      out.englishToGerman.push_back({line, kLastRank});
    }
}

// `lineLabels`: the label points of the main entry, which its sub-entries share.
void ConvertSubEntry(const SubEntry& sub, size_t index, size_t subEntries, int lineLabels,
                     const std::vector<std::vector<int>>& associations, const Commonness* counts,
                     EntryLines& out) {
  auto association = [&](size_t german, size_t english) {
    return index == 0 ? associations[german][english] : 0;
  };
  const std::vector<Phrase>& german = sub.german;
  const std::vector<Phrase>& english = sub.english;
  if (german.empty() || english.empty()) return;
  std::vector<std::string> toEnglish, toGerman, shortEnglish, shortGerman;
  std::vector<PhrasePoints> englishPoints, germanPoints;
  size_t germanFrom = out.germanToEnglish.size(), englishFrom = out.englishToGerman.size();
  std::string_view subject = SubjectAreaOf(german, english);
  for (const Phrase& e : english) {
    toEnglish.push_back(Translation(e, Language::English));
    shortEnglish.push_back(AbbreviatedTranslation(e, Language::English));
    englishPoints.push_back(PointsOf(e, Language::English, 0, counts));
    englishPoints.back().labels = std::max(englishPoints.back().labels, lineLabels);
  }
  for (const Phrase& g : german) {
    toGerman.push_back(Translation(g, Language::German));
    shortGerman.push_back(AbbreviatedTranslation(g, Language::German));
    germanPoints.push_back(PointsOf(g, Language::German, TypeIn(g, german), counts));
    germanPoints.back().labels = std::max(germanPoints.back().labels, lineLabels);
  }

  for (size_t k = 0; k < german.size(); ++k) {
    const Phrase& g = german[k];
    if (!CanBeKey(g)) continue;
    std::string types(1, TypeIn(g, german));
    std::string grammar = FieldText(GrammarNote(g), Language::German);
    auto add = [&](const std::string& key, const std::string& note, bool abbreviation) {
      if (key.empty()) return;
      for (size_t t = 0; t < english.size(); ++t) {
        if (toEnglish[t].empty()) continue;
        const std::string& abbreviated =
            abbreviation || g.onlyAbbreviation ? shortEnglish[t] : std::string();
        Source source{
            index, k, t, abbreviation, !abbreviated.empty(), subEntries, association(k, t)};
        char area = Area(g, english[t]);
        const std::string& translation = abbreviated.empty() ? toEnglish[t] : abbreviated;
        out.germanToEnglish.push_back(
            {EntryLine(key, area, types, note, translation),
             Rank(source, germanPoints[k], englishPoints[t], englishPoints[0])});
        AddSubjectLine(subject, key, translation, out.germanSubjects);
      }
    };
    std::string abbreviations = AbbreviationNote(g);
    add(Key(g.text, Language::German),
        grammar.empty()         ? abbreviations
        : abbreviations.empty() ? grammar
                                : grammar + "; " + abbreviations,
        false);
    for (const std::string& a : g.abbreviations) add(Key(a, Language::German), grammar, true);
  }

  for (size_t k = 0; k < english.size(); ++k) {
    const Phrase& e = english[k];
    if (!CanBeKey(e)) continue;
    bool verb = IsEnglishVerb(e, german);
    std::string text = verb ? e.text.substr(3) : e.text;
    char own = WordType(e.markers);
    std::string note;
    std::string forms = IrregularForms(e);
    std::string key = Key(text, Language::English);
    if (verb && !forms.empty()) note = "unregelm. (" + key + Cp437(forms) + ")";
    std::string abbreviations = AbbreviationNote(e);
    auto add = [&](const std::string& key, const std::string& note, bool abbreviation) {
      if (key.empty()) return;
      for (size_t t = 0; t < german.size(); ++t) {
        if (toGerman[t].empty()) continue;
        std::string types(1, own ? own : TypeIn(german[t], german));
        PhrasePoints keyPoints = englishPoints[k];
        if (counts) keyPoints.asKey = PointsOf(e, Language::English, types[0], counts).asKey;
        const std::string& abbreviated =
            abbreviation || e.onlyAbbreviation ? shortGerman[t] : std::string();
        Source source{
            index, k, t, abbreviation, !abbreviated.empty(), subEntries, association(t, k)};
        char area = Area(e, german[t]);
        const std::string& translation = abbreviated.empty() ? toGerman[t] : abbreviated;
        out.englishToGerman.push_back({EntryLine(key, area, types, note, translation),
                                       Rank(source, keyPoints, germanPoints[t], germanPoints[0])});
        AddSubjectLine(subject, key, translation, out.englishSubjects);
      }
    };
    add(key, note.empty() ? abbreviations : note, false);
    for (const std::string& a : e.abbreviations) add(Key(a, Language::English), "", true);
  }
  AddFirstPartsOfPairs(out.germanToEnglish, germanFrom);
  AddFirstPartsOfPairs(out.englishToGerman, englishFrom);
  AddCopiedWords(sub, out);
}

// The pairs of synonyms that converting the sub-entries makes (kMostPairsInALine).
size_t PairsOf(const std::vector<SubEntry>& subs) {
  size_t pairs = subs[0].german.size() * subs[0].english.size() * (subs.size() - 1);
  for (const SubEntry& sub : subs) pairs += sub.german.size() * sub.english.size();
  return pairs;
}

}  // namespace

bool ConvertWordListLine(std::string_view line, EntryLines& out, const Commonness* counts) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.empty() || line[0] == '#') return true;
  size_t middle = line.find(" :: ");
  if (middle == std::string_view::npos) return true;
  std::vector<std::string_view> german = SubEntries(line.substr(0, middle));
  std::vector<std::string_view> english = SubEntries(line.substr(middle + 4));
  std::vector<SubEntry> subs(std::min(german.size(), english.size()));
  for (size_t i = 0; i < subs.size(); ++i) {
    subs[i].german = Synonyms(german[i]);
    subs[i].english = Synonyms(english[i]);
    if (i == 0) continue;
    subs[i].germanWords = LowerWords(german[i]);
    subs[i].englishWords = LowerWords(english[i]);
  }
  if (subs.empty()) return true;
  if (PairsOf(subs) > kMostPairsInALine) return false;
  // The line of a verb lists its conjugation in the sub-entries after the first.
  bool verb = false;
  for (const Phrase& g : subs[0].german) verb |= WordType(g.markers) == 'v';
  for (size_t i = 1; verb && i < subs.size(); ++i) {
    RemovePersons(subs[i].german, Language::German);
    RemovePersons(subs[i].english, Language::English);
  }
  std::vector<std::vector<int>> associations = Associations(subs);
  // A line whose headwords are all rare, regional or specialist words is so in all its
  // sub-entries.
  int lineLabels = INT32_MAX;
  for (const Phrase& g : subs[0].german)
    lineLabels = std::min(lineLabels, PointsOf(g, Language::German, 0, nullptr).labels);
  if (lineLabels == INT32_MAX) lineLabels = 0;
  for (size_t i = 0; i < subs.size(); ++i)
    ConvertSubEntry(subs[i], i, subs.size(), i == 0 ? 0 : lineLabels, associations, counts, out);
  return true;
}

Commonness CountedWords(const std::vector<std::string>& lines) {
  Commonness counts;
  for (const std::string& line : lines) CountWords(line, counts);
  return counts;
}

std::vector<size_t> ConvertWordList(const std::vector<std::string>& lines,
                                    const Commonness& counts, EntryLines& out,
                                    const std::function<void(EntryLines&)>& taken) {
  std::vector<size_t> leftOut;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!ConvertWordListLine(lines[i], out, &counts)) leftOut.push_back(i + 1);
    if (taken) taken(out);
  }
  return leftOut;
}

std::vector<size_t> ConvertWordList(const std::vector<std::string>& lines, EntryLines& out) {
  return ConvertWordList(lines, CountedWords(lines), out);
}

}  // namespace wb_files
