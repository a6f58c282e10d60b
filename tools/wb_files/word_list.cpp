// Converting the word list: the parts of a synonym, keys, word types, areas, notes and
// translations with their remarks.
#include "word_list.h"

#include <algorithm>
#include <cstdint>

#include "dictionary/entry.h"
#include "dictionary/entry_merge.h"
#include "dictionary/entry_parts.h"
#include "dictionary/letter_text.h"
#include "dictionary/letters.h"
#include "platform/cp437.h"

namespace wb_files {
namespace {

// One synonym with its annotations taken out.
struct Phrase {
  std::string text;                  // UTF-8, blanks collapsed
  std::vector<std::string> markers;  // {…}
  std::vector<std::string> labels;   // […]
  std::vector<std::string> remarks;  // (…)
};

enum class Language { German, English };

// Splits at `separator` where it stands outside braces, brackets and parentheses.
std::vector<std::string_view> SplitTopLevel(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '{' || c == '[' || c == '(' || c == '<') ++depth;
    if ((c == '}' || c == ']' || c == ')' || c == '>') && depth > 0) --depth;
    if (depth == 0 && text.compare(i, separator.size(), separator) == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + separator.size();
      i = start - 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string Trimmed(std::string_view text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordByte(char c) { return IsAsciiLetter(c) || (static_cast<uint8_t>(c) & 0x80) != 0; }

// Takes the annotations out of a synonym. Parentheses inside a word mark optional
// letters, "(a)round", and keep their text.
Phrase ParsePhrase(std::string_view text) {
  Phrase phrase;
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    char open = text[i];
    char close = open == '{' ? '}' : open == '[' ? ']' : open == '(' ? ')' : open == '<' ? '>' : 0;
    if (close == 0) {
      plain += open;
      continue;
    }
    int depth = 0;
    size_t end = i;
    for (; end < text.size(); ++end) {
      if (text[end] == open) ++depth;
      if (text[end] == close && --depth == 0) break;
    }
    std::string inner(text.substr(i + 1, std::min(end, text.size()) - i - 1));
    bool insideWord = open == '(' && i > 0 && IsWordByte(text[i - 1]) && end + 1 < text.size() &&
                      IsWordByte(text[end + 1]);
    bool beforeWord = open == '(' && (i == 0 || text[i - 1] == ' ') && end + 1 < text.size() &&
                      IsWordByte(text[end + 1]) && inner.find(' ') == std::string::npos;
    if (insideWord || beforeWord) {
      plain += inner;
    } else if (open == '{') {
      phrase.markers.push_back(Trimmed(inner));
    } else if (open == '[') {
      phrase.labels.push_back(Trimmed(inner));
    } else if (open == '(') {
      phrase.remarks.push_back(Trimmed(inner));
    }
    i = end;
  }
  phrase.text = Trimmed(plain);
  return phrase;
}

std::vector<Phrase> Synonyms(std::string_view subEntry) {
  std::vector<Phrase> phrases;
  for (std::string_view part : SplitTopLevel(subEntry, ";")) {
    Phrase phrase = ParsePhrase(part);
    if (!phrase.text.empty()) phrases.push_back(std::move(phrase));
  }
  return phrases;
}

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
  if (noun) return 's';
  if (verb) return 'v';
  if (adjective) return 'a';
  if (adverb) return 'd';
  if (preposition) return 'r';
  if (pronoun) return 'p';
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
    for (std::string_view part : SplitTopLevel(marker, ";")) {
      std::string form = Trimmed(part);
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
  for (const auto& group : kAreas)
    if (std::find(group.labels.begin(), group.labels.end(), label) != group.labels.end())
      return group.area;
  return 0;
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

// Sentences are area 3 like idioms; otherwise the first label that names an area, on
// the key's side first.
char Area(const Phrase& key, const std::vector<Phrase>& other) {
  if (IsSentence(key.text)) return '3';
  for (const std::string& label : key.labels)
    if (char area = AreaOfLabel(label)) return area;
  for (const Phrase& phrase : other)
    for (const std::string& label : phrase.labels)
      if (char area = AreaOfLabel(label)) return area;
  return '0';
}

std::string Cp437(const std::string& utf8) { return platform::Utf8ToCp437(utf8, 0); }

// Text in a translation, a remark or a note: "/" separates translations and "#" begins
// a remark, "*" separates the fields of the line; a "/" in the text becomes a word.
std::string FieldText(const std::string& utf8, Language language) {
  std::string text;
  for (char c : Cp437(utf8)) {
    if (c == '/')
      text += language == Language::German ? " oder " : " or ";
    else if (c != '#' && c != '*')
      text += c;
  }
  return Trimmed(text);
}

// The remark of a translation: its remarks in parentheses and the labels that name no
// area ([Br.], [Am.], [Ös.]).
std::string Remark(const Phrase& phrase, Language language) {
  std::string remark;
  for (const std::string& r : phrase.remarks) remark += (remark.empty() ? "" : ", ") + r;
  for (const std::string& label : phrase.labels)
    if (AreaOfLabel(label) == 0) remark += (remark.empty() ? "" : ", ") + label;
  return FieldText(remark, language).substr(0, 60);
}

// The translations joined with "/", each with its remark; translations beyond 255
// characters are left out, a single longer one is cut.
std::string Translations(const std::vector<Phrase>& phrases, Language language) {
  std::string joined;
  for (const Phrase& phrase : phrases) {
    std::string t = FieldText(phrase.text, language);
    if (t.empty()) continue;
    std::string remark = Remark(phrase, language);
    if (!remark.empty()) t += "#" + remark;
    std::string candidate = joined.empty() ? t : joined + "/" + t;
    if (candidate.size() > dictionary::kMaxTextLength) {
      if (joined.empty()) joined = t.substr(0, dictionary::kMaxTextLength);
      break;
    }
    joined = std::move(candidate);
  }
  return joined;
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
  int initials = language == Language::German ? 29 : 26;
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

// The word type of a synonym, else the first one given in its sub-entry, else w.
char TypeIn(const Phrase& phrase, const std::vector<Phrase>& subEntry) {
  if (char type = WordType(phrase.markers)) return type;
  for (const Phrase& other : subEntry)
    if (char type = WordType(other.markers)) return type;
  return 'w';
}

void ConvertSubEntry(const std::vector<Phrase>& german, const std::vector<Phrase>& english,
                     bool firstSubEntry, EntryLines& out) {
  if (german.empty() || english.empty()) return;
  std::string toEnglish = Translations(english, Language::English);
  std::string toGerman = Translations(german, Language::German);
  auto rank = [&](const Phrase& phrase, const std::vector<Phrase>& side) {
    return (firstSubEntry ? 0 : 2) + (&phrase == &side.front() ? 0 : 1);
  };
  for (const Phrase& g : german) {
    std::string key = Key(g.text, Language::German);
    if (key.empty() || toEnglish.empty()) continue;
    std::string types(1, TypeIn(g, german));
    std::string note = FieldText(GrammarNote(g), Language::German);
    out.germanToEnglish.push_back(
        {EntryLine(key, Area(g, english), types, note, toEnglish), rank(g, german)});
  }
  // One word-type letter per German translation, or one for all when they agree.
  std::string perTranslation;
  for (const Phrase& g : german)
    if (!FieldText(g.text, Language::German).empty()) perTranslation += TypeIn(g, german);
  if (std::all_of(perTranslation.begin(), perTranslation.end(),
                  [&](char c) { return c == perTranslation[0]; }))
    perTranslation.resize(1);
  for (const Phrase& e : english) {
    bool verb = IsEnglishVerb(e, german);
    std::string key = Key(verb ? e.text.substr(3) : e.text, Language::English);
    if (key.empty() || toGerman.empty()) continue;
    char own = WordType(e.markers);
    std::string types = own ? std::string(1, own) : perTranslation;
    std::string note;
    std::string forms = IrregularForms(e);
    if (verb && !forms.empty()) note = "unregelm. (" + key + Cp437(forms) + ")";
    // The German side is ordered by its own headwords; among the English keys of equal
    // rank the shorter German word, the commoner one as a rule, comes first.
    int order = rank(e, english) * 256 +
                static_cast<int>(std::min<size_t>(german.front().text.size(), 255));
    out.englishToGerman.push_back({EntryLine(key, Area(e, german), types, note, toGerman), order});
  }
}

// Merges b into a; when the whole of b does not fit, its translations one by one, each
// with its word-type letter, as long as they fit. What does not fit is left out: the
// translations of a key end at 255 characters.
void MergeAsFarAsItFits(std::string& a, const std::string& b) {
  std::string joined;
  if (dictionary::MergeEntryLines(a, b, joined)) {
    a = std::move(joined);
    return;
  }
  dictionary::EntryParts parts;
  if (!dictionary::SplitEntryLine(b, parts)) return;
  std::string_view codes = dictionary::CodesOf(parts.middle);
  std::string_view types = dictionary::TypesOf(codes);
  std::string head = std::string(parts.key) + "*" + std::string(dictionary::AreaOf(parts.middle));
  std::string tail = std::string(dictionary::RemarkOf(codes)) + "*";
  std::string_view rest = parts.translations;
  for (size_t i = 0; !rest.empty(); ++i) {
    size_t slash = rest.find('/');
    std::string_view t = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    char letter = types.empty()       ? 'w'
                  : types.size() == 1 ? types[0]
                                      : types[std::min(i, types.size() - 1)];
    if (dictionary::MergeEntryLines(a, head + letter + tail + std::string(t), joined))
      a = std::move(joined);
  }
}

}  // namespace

void ConvertWordListLine(std::string_view line, EntryLines& out) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.empty() || line[0] == '#') return;
  size_t middle = line.find(" :: ");
  if (middle == std::string_view::npos) return;
  std::vector<std::string_view> german = SplitTopLevel(line.substr(0, middle), " | ");
  std::vector<std::string_view> english = SplitTopLevel(line.substr(middle + 4), " | ");
  for (size_t i = 0; i < std::min(german.size(), english.size()); ++i)
    ConvertSubEntry(Synonyms(german[i]), Synonyms(english[i]), i == 0, out);
}

std::vector<std::string> MergedByKey(std::vector<Entry> entries) {
  struct Keyed {
    std::string folded;
    int rank;
    size_t order;
  };
  std::vector<Keyed> keys(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& line = entries[i].line;
    std::string folded = line.substr(0, line.find('*'));
    for (char& c : folded) c = static_cast<char>(dictionary::Folded(c));
    keys[i] = {std::move(folded), entries[i].rank, i};
  }
  std::sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
    return a.folded != b.folded ? a.folded < b.folded
           : a.rank != b.rank   ? a.rank < b.rank
                                : a.order < b.order;
  });
  std::vector<std::string> merged;
  merged.reserve(entries.size());
  const std::string* previousKey = nullptr;
  for (const Keyed& k : keys) {
    std::string& line = entries[k.order].line;
    if (previousKey && *previousKey == k.folded)
      MergeAsFarAsItFits(merged.back(), line);
    else
      merged.push_back(std::move(line));
    previousKey = &k.folded;
  }
  return merged;
}

}  // namespace wb_files
