/*
 * Scores how far a pairing of key and translation lies from everyday use, as a number where lower
 * comes first. The work goes in two passes that share one Commonness: CountWords adds up the words
 * of a line, and PointsOf later looks up those totals. Counting therefore has to be finished
 * before the first phrase is scored, or early phrases would be judged by smaller totals than late
 * ones. PointsOf sees a phrase by itself; Rank joins the points of key, translation and leading
 * translation with the place of the pair in its line. FrequencyList reads the same totals and
 * takes no part in the ranks.
 */
#include "ranking.h"

#include <algorithm>
#include <cmath>

namespace wb_files {
namespace {

// Every byte from 0x80 up counts as a letter, so the two bytes of an umlaut stay inside their
// word. Digits and hyphens end a word: "Unicode-Kodierung" is counted as two.
bool IsWordByte(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80 || c == '\'';
}

// The typographic punctuation of UTF-8 (quotes, dashes, the ellipsis) begins with E2 80.
bool IsPunctuationSequence(std::string_view text, size_t i) {
  return static_cast<uint8_t>(text[i]) == 0xE2 && i + 1 < text.size() &&
         static_cast<uint8_t>(text[i + 1]) == 0x80;
}

bool IsVerbContext(std::string_view word) {
  static const std::string_view kWords[] = {
      "to",   "will",   "would",  "can",     "could", "must",   "should", "may", "might",
      "not",  "don't",  "didn't", "doesn't", "won't", "can't",  "I",      "you", "we",
      "they", "please", "let's",  "never",   "often", "always", "also"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

bool IsNounContext(std::string_view word) {
  // "The", "A" and "An" are listed capitalised too, because a word opening a sentence still serves
  // as context: in "The dog barks", "dog" gains a noun use.
  static const std::string_view kWords[] = {"the",   "a",     "an",   "this", "these", "those",
                                            "my",    "your",  "his",  "her",  "its",   "our",
                                            "their", "every", "each", "The",  "A",     "An"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// The words of one side: runs of letters outside braces, brackets and angle brackets.
// The first word of a sub-entry, a synonym or a sentence is written capitalised
// whatever it is, so it counts only as the context of the next.
void CountSide(std::string_view side, Language language, Commonness& counts) {
  auto& table = language == Language::German ? counts.german : counts.english;
  // One depth serves the three kinds of bracket, and a stray closing one cannot take it below
  // zero. Parentheses are not among them, so the words of remarks are counted.
  int depth = 0;
  bool atStart = true;
  std::string previous;
  for (size_t i = 0; i < side.size();) {
    char c = side[i];
    if (c == '{' || c == '[' || c == '<') ++depth;
    if ((c == '}' || c == ']' || c == '>') && depth > 0) --depth;
    if (depth > 0 || !IsWordByte(static_cast<uint8_t>(c)) || IsPunctuationSequence(side, i)) {
      if (c == '|' || c == ';' || c == '.' || c == '!' || c == '?' || c == ':') atStart = true;
      // A typographic sign is three bytes long and must be skipped whole; its last two bytes are
      // above 0x80 and would otherwise be taken for a word.
      i += IsPunctuationSequence(side, i) ? 3 : 1;
      continue;
    }
    size_t end = i;
    while (end < side.size() && IsWordByte(static_cast<uint8_t>(side[end])) &&
           !IsPunctuationSequence(side, end))
      ++end;
    std::string word(side.substr(i, end - i));
    while (!word.empty() && word.back() == '\'') word.pop_back();
    if (!word.empty()) {
      // The entry is made even for a word at the start, whose count may then stay 0. Lookups treat
      // that the same as a missing word.
      Commonness::Use& use = table[word];
      if (!atStart) ++use.count;
      if (language == Language::English && !previous.empty()) {
        if (IsVerbContext(previous)) ++use.asVerb;
        if (IsNounContext(previous)) ++use.asNoun;
      }
      previous = std::move(word);
      atStart = false;
    }
    i = end;
  }
}

bool IsPlaceholder(std::string_view word) {
  static const std::string_view kWords[] = {"etw.",  "jdn.",  "jdm.",  "jds.",   "jd.",
                                            "sich",  "to",    "sth.",  "sb.",    "sb.'s",
                                            "sb.’s", "one's", "one’s", "oneself"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// The words of a translation that carry its sense: placeholders, a verb's "to" and a
// reflexive "sich" left out, punctuation at their ends taken off.
std::vector<std::string> ContentWords(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    size_t blank = text.find(' ', start);
    std::string word = text.substr(start, blank == std::string::npos ? blank : blank - start);
    start = blank == std::string::npos ? text.size() : blank + 1;
    // Tested before the punctuation comes off, since the placeholders are listed with their full
    // stops: "etw." matches, "etw" would not.
    if (IsPlaceholder(word)) continue;
    while (!word.empty() &&
           std::string_view(".,!?\"()-").find(word.back()) != std::string_view::npos)
      word.pop_back();
    while (!word.empty() && std::string_view("\"(-").find(word.front()) != std::string_view::npos)
      word.erase(0, 1);
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

// Points for the labels of a synonym: the further a use is from everyday language, the
// more.
int LabelPoints(const std::vector<std::string>& labels) {
  static const struct {
    int points;
    std::vector<std::string_view> labels;
  } kGroups[] = {
      {40,
       {"veraltet", "obs.", "archaic", "selten", "rare", "alt", "altertümlich", "veraltend",
        "dated", "becoming dated", "Dialekt", "dialect", "hist."}},
      {25,
       {"vulg.", "slang", "pej.", "Jugendsprache", "Kindersprache", "children’s speech",
        "Jägersprache", "hunters’ parlance", "euphem.", "humor.", "iron."}},
      {10, {"techn.",  "comp.",  "electr.",  "mach.",   "constr.", "telco.",  "auto",     "aviat.",
            "print",   "photo.", "min.",     "naut.",   "transp.", "textil.", "econ.",    "fin.",
            "jur.",    "adm.",   "pol.",     "soc.",    "mil.",    "insur.",  "chem.",    "phys.",
            "math.",   "biol.",  "biochem.", "geol.",   "astron.", "meteo.",  "statist.", "sci.",
            "envir.",  "geogr.", "med.",     "anat.",   "pharm.",  "psych.",  "zool.",    "bot.",
            "ornith.", "agr.",   "myc.",     "mus.",    "art",     "lit.",    "relig.",   "phil.",
            "ling.",   "sport",  "arch.",    "astrol.", "tm"}},
      {20,
       {"Ös.",
        "Schw.",
        "Südtirol",
        "Bayr.",
        "BW",
        "Norddt.",
        "Süddt.",
        "Mitteldt.",
        "Westdt.",
        "Ostdt.",
        "Mittelwestdt.",
        "Nordostdt.",
        "Nordwestdt.",
        "Mittelostdt.",
        "Westös.",
        "Sachsen",
        "Austr.",
        "NZ",
        "Sc.",
        "Ir.",
        "Can.",
        "Northern English",
        "South African",
        "Ind."}},
      {15, {"geh.", "formal", "poet.", "Sprw.", "prov.", "school", "stud."}},
      {10, {"übtr.", "fig."}},
      {5, {"ugs.", "coll."}},
  };
  // The strongest label decides and points are not added up: [techn.] with [obs.] gives 40, not
  // 50. A label in none of the groups, such as [Br.], gives 0.
  int points = 0;
  for (const std::string& label : labels)
    for (const auto& group : kGroups)
      if (std::find(group.labels.begin(), group.labels.end(), label) != group.labels.end()) {
        points = std::max(points, group.points);
        break;
      }
  return points;
}

// Up to 20 points against a sense of a part of speech the key seldom has in running text.
int PartOfSpeechPoints(const std::string& key, Language language, char type,
                       const Commonness& counts) {
  if (language == Language::English) {
    if (type != 'v' && type != 's') return 0;
    auto found = counts.english.find(key);
    if (found == counts.english.end()) return 0;
    double verb = found->second.asVerb, noun = found->second.asNoun;
    // Fewer than four observations say too little, and the limit also keeps the division below
    // from a zero divisor. With 6 verb and 2 noun uses a verb sense gets 5 points and a noun sense
    // 15.
    if (verb + noun < 4) return 0;
    double share = type == 'v' ? verb / (verb + noun) : noun / (verb + noun);
    return static_cast<int>(20 * (1 - share));
  }
  // In German the spelling stands for the part of speech, so `type` is not looked at. Phrases are
  // left out because the table holds single words.
  if (key.empty() || key.find(' ') != std::string::npos) return 0;
  // The other spelling of the first letter: ASCII only; Ä, Ö, Ü are rare initials.
  char first = key[0];
  char other = first >= 'a' && first <= 'z'   ? static_cast<char>(first - 32)
               : first >= 'A' && first <= 'Z' ? static_cast<char>(first + 32)
                                              : 0;
  if (other == 0) return 0;
  auto count = [&](const std::string& word) {
    auto found = counts.german.find(word);
    return found == counts.german.end() ? 0.0 : static_cast<double>(found->second.count);
  };
  std::string otherKey = key;
  otherKey[0] = other;
  double own = count(key), theOther = count(otherKey);
  if (own + theOther < 4) return 0;
  // The share of the other spelling, scaled to 20: if "gehen" was counted 6 times and "Gehen"
  // twice, "Gehen" gets 15 points and "gehen" 5.
  return static_cast<int>(20 * (theOther / (own + theOther)));
}

// Up to 60 points for a translation whose words are common in the list.
int CommonnessBonus(const std::vector<std::string>& words, Language language,
                    const Commonness& counts) {
  const auto& table = language == Language::German ? counts.german : counts.english;
  // Without this, `least` would keep its starting value and a text of nothing but placeholders
  // would earn the full bonus.
  if (words.empty()) return 0;
  uint32_t least = UINT32_MAX;
  for (const std::string& word : words) {
    auto found = table.find(word);
    // The rarest word speaks for the whole translation, and one word missing from the table brings
    // the bonus down to 0.
    least = std::min(least, found == table.end() ? 0u : found->second.count);
  }
  // A tenfold count adds about 10 points: a least count of 1023 gives 30. Adding 1.0 avoids the
  // logarithm of 0 and makes the sum a double, which cannot wrap around.
  return std::min(60, static_cast<int>(3 * std::log2(1.0 + least)));
}

}  // namespace

void CountWords(std::string_view line, Commonness& counts) {
  if (line.empty() || line[0] == '#') return;
  size_t middle = line.find(" :: ");
  if (middle == std::string_view::npos) return;
  CountSide(line.substr(0, middle), Language::German, counts);
  CountSide(line.substr(middle + 4), Language::English, counts);
}

std::string FrequencyList(const std::unordered_map<std::string, Commonness::Use>& table,
                          const std::string& remark, size_t core, size_t building) {
  auto listed = [](const std::string& word) {
    return word.size() > 1 && word[0] != '-' && word[0] != '\'' &&
           std::none_of(word.begin(), word.end(),
                        [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '/'; });
  };
  // Pointers to the keys of `table` save copying the words; they hold because the table is not
  // changed here.
  std::vector<std::pair<uint32_t, const std::string*>> words;
  for (const auto& [word, use] : table)
    if (use.count > 1 && listed(word)) words.emplace_back(use.count, &word);
  // Equal counts are ordered by the word itself, since the order of an unordered_map is not fixed
  // and the list would otherwise vary.
  std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : *a.second < *b.second;
  });
  // No line break is put after the remark, so it has to bring its own or the first word joins its
  // last line.
  std::string text = remark;
  for (size_t i = 0; i < words.size() && i < core + building; ++i)
    text += (i < core ? "1 " : "2 ") + *words[i].second + "\n";
  return text;
}

PhrasePoints PointsOf(const Phrase& phrase, Language language, char keyType,
                      const Commonness* counts) {
  PhrasePoints points;
  points.labels = LabelPoints(phrase.labels);
  std::vector<std::string> words = ContentWords(phrase.text);
  if (words.size() > 1) points.asTranslation += 15;
  // A text made up of placeholders, such as "sich", has no content words and is neither a phrase
  // nor a plain word.
  points.plainWord = words.size() == 1;
  // A sense narrowed by a remark, "to die (of pet animals)", is not the general one.
  if (!phrase.remarks.empty()) {
    points.asKey += 8;
    points.asTranslation += 8;
  }
  if (counts) {
    points.commonness = CommonnessBonus(words, language, *counts);
    points.asKey = PartOfSpeechPoints(phrase.text, language, keyType, *counts);
  }
  return points;
}

int Rank(const Source& s, const PhrasePoints& key, const PhrasePoints& translation,
         const PhrasePoints& sense) {
  int rank = 0;
  // The lower charge needs a plain word on both sides; a phrase on either one costs the full 30.
  if (s.subEntry > 0) rank += key.plainWord && translation.plainWord ? 12 : 30;
  rank += s.keyPosition == 0 ? 0 : s.keyPosition == 1 ? 8 : 12;
  rank += 6 * static_cast<int>(std::min<size_t>(s.translationPosition, 4));
  // The larger label points count once, so a pair labelled [med.] on both sides is charged 10 and
  // not 20.
  rank += std::max(key.labels, translation.labels) + key.asKey + translation.asTranslation;
  // The half from `sense` is the same for the translations of one sub-entry, so between them half
  // the difference shows: bonuses of 40 and 20 move their ranks 10 apart.
  rank -= (translation.commonness + sense.commonness) / 2;
  if (s.abbreviation) rank += 60;
  // For an abbreviation as key this takes back half of the 60 above, leaving 30.
  if (s.abbreviated) rank -= 30;
  // `subEntries` must be at least 1, as the logarithm of 0 has no int value. One sub-entry gives 0
  // points, 8 give 12, and from 16 on it stays at 16.
  rank -= std::min(16, static_cast<int>(4 * std::log2(static_cast<double>(s.subEntries))));
  // No shared use gives 0, one gives 6, three give 12, and the limit of 20 is reached at ten.
  rank -= std::min(20, static_cast<int>(6 * std::log2(1.0 + s.association)));
  // The bonuses can outweigh the charges, so a rank may be negative; it has meaning only in
  // comparison with others.
  return rank;
}

}  // namespace wb_files
