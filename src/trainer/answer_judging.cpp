// How an answer is judged: as a teacher would, not letter by letter. What a learner does
// not type is left out of the stored translations and of the answer alike before they
// are compared.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "trainer/trainer_parts.h"

namespace trainer {

namespace {

// Placeholders of the dictionary's phrases, as the key words they stand for.
constexpr std::array<std::string_view, 22> kPlaceholders = {
    "sth.", "sth",   "sb.",   "sb",    "sb.'s", "sth.'s", "smth.", "smb.",  "so.",  "sbd.", "etw.",
    "etw",  "jdn.",  "jdn",   "jdm.",  "jdm",   "jds.",   "jds",   "jd.",   "jmd.", "jmdn.", "jmdm."};
constexpr std::array<std::string_view, 11> kArticles = {"der", "die",   "das", "den", "dem", "des",
                                                       "ein", "eine",  "the", "a",   "an"};

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// Small letters, the umlauts and ß spelt out as a keyboard without them types them.
std::string Folded(std::string_view text) {
  std::string out;
  for (char ch : text) {
    uint8_t c = platform::LowerLetter(static_cast<uint8_t>(ch));
    if (c == 0x84) out += "ae";
    else if (c == 0x94) out += "oe";
    else if (c == 0x81) out += "ue";
    else if (c == 0xE1) out += "ss";
    else out += static_cast<char>(c);
  }
  return out;
}

// The words of one translation (or of an answer) as they are compared: the remark after
// "#" and everything in brackets gone, folded, split at blanks and punctuation, without
// placeholders and the full stops of abbreviations.
std::vector<std::string> Words(std::string_view text) {
  text = text.substr(0, text.find('#'));
  std::string plain;
  int depth = 0;
  for (char c : text) {
    if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
    if (depth == 0) plain += c;
    if ((c == ')' || c == ']' || c == '}' || c == '>') && depth > 0) --depth;
  }
  std::vector<std::string> words;
  std::string word;
  auto end = [&] {
    if (!word.empty() && !OneOf(kPlaceholders, word)) {
      while (!word.empty() && word.back() == '.') word.pop_back();
      if (!word.empty()) words.push_back(word);
    }
    word.clear();
  };
  for (char c : Folded(plain)) {
    if (c == ' ' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == '"')
      end();
    else
      word += c;
  }
  end();
  return words;
}

// Without a leading "to" of an English verb and, where the key has none, an article.
std::vector<std::string> Compared(std::string_view text, bool keyHasArticle) {
  std::vector<std::string> words = Words(text);
  if (words.size() > 1 && words.front() == "to") words.erase(words.begin());
  if (!keyHasArticle && words.size() > 1 && OneOf(kArticles, words.front()))
    words.erase(words.begin());
  return words;
}

// The two words differ in exactly one letter: one changed, left out or added, or two
// neighbours swapped.
bool OneLetterApart(const std::string& a, const std::string& b) {
  if (a == b) return false;
  const std::string& shorter = a.size() <= b.size() ? a : b;
  const std::string& longer = a.size() <= b.size() ? b : a;
  if (longer.size() - shorter.size() > 1) return false;
  size_t i = 0;
  while (i < shorter.size() && shorter[i] == longer[i]) ++i;
  std::string_view rest = std::string_view(longer).substr(i + 1);
  if (shorter.size() < longer.size()) return std::string_view(shorter).substr(i) == rest;
  if (std::string_view(shorter).substr(i + 1) == rest) return true;
  return i + 1 < shorter.size() && shorter[i] == longer[i + 1] && shorter[i + 1] == longer[i] &&
         std::string_view(shorter).substr(i + 2) == std::string_view(longer).substr(i + 2);
}

// All words alike but one, and that one, of five letters or more as stored, one letter off.
bool NearlyAlike(const std::vector<std::string>& answer, const std::vector<std::string>& stored) {
  if (answer.size() != stored.size()) return false;
  size_t off = 0;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (answer[i] == stored[i]) continue;
    if (++off > 1 || stored[i].size() < 5 || !OneLetterApart(answer[i], stored[i])) return false;
  }
  return off == 1;
}

}  // namespace

Judgement JudgeAnswer(const std::string& answer, const std::string& translations,
                      const std::string& key) {
  std::vector<std::string> keyWords = Words(key);
  bool keyHasArticle = keyWords.size() > 1 && OneOf(kArticles, keyWords.front());
  std::vector<std::string> given = Compared(answer, keyHasArticle);
  Judgement judgement;
  if (given.empty()) return judgement;
  for (size_t from = 0; from <= translations.size();) {
    size_t slash = std::min(translations.find('/', from), translations.size());
    std::string_view translation = std::string_view(translations).substr(from, slash - from);
    from = slash + 1;
    std::vector<std::string> stored = Compared(translation, keyHasArticle);
    if (stored.empty()) continue;
    if (given == stored)
      return {Verdict::Right, Trimmed(translation.substr(0, translation.find('#')))};
    if (judgement.verdict == Verdict::Wrong && NearlyAlike(given, stored))
      judgement = {Verdict::NearMiss, Trimmed(translation.substr(0, translation.find('#')))};
  }
  return judgement;
}

std::string StemFormChoices(const std::string& stems) {
  // The forms between the commas, each with its alternatives between slashes.
  std::vector<std::vector<std::string>> forms;
  for (size_t from = 0; from <= stems.size();) {
    size_t comma = std::min(stems.find(',', from), stems.size());
    std::vector<std::string> alternatives;
    std::string form = stems.substr(from, comma - from);
    for (size_t at = 0; at <= form.size();) {
      size_t slash = std::min(form.find('/', at), form.size());
      alternatives.push_back(Trimmed(std::string_view(form).substr(at, slash - at)));
      at = slash + 1;
    }
    forms.push_back(std::move(alternatives));
    from = comma + 1;
  }
  std::vector<std::string> choices = {""};
  for (const auto& alternatives : forms) {
    std::vector<std::string> longer;
    for (const std::string& begun : choices)
      for (const std::string& alternative : alternatives)
        longer.push_back(begun.empty() ? alternative : begun + ", " + alternative);
    choices = std::move(longer);
  }
  std::string joined;
  for (const std::string& choice : choices) joined += (joined.empty() ? "" : "/") + choice;
  return joined;
}

}  // namespace trainer
