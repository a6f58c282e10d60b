// German compounds from their parts. The last part of a German compound is its head and
// gives the word type; English mostly writes the parts apart, so the translation is the
// first translation of each part with a blank between them.
#include "dictionary/compound_words.h"

#include <vector>

#include "dictionary/entry.h"
#include "dictionary/letters.h"
#include "dictionary/word_alone.h"
#include "state/settings.h"

namespace dictionary {
namespace {

// Shorter words are seldom compounds, and shorter parts give chance splits.
constexpr size_t kShortestCompound = 7;
constexpr size_t kShortestFirstPart = 3;
constexpr size_t kShortestLastPart = 4;

PartTranslationOrder registeredOrder = nullptr;

// The first translation of an entry in the order `order` gives (the entry's without
// one), without remark, placeholders and a verb's "to".
std::string FirstTranslation(const DictionaryEntry& entry, PartTranslationOrder order) {
  const std::string& all =
      order ? order(entry.EntryHeadword, entry.EntryTranslations) : entry.EntryTranslations;
  std::string first = all.substr(0, all.find('/'));
  first = first.substr(0, first.find('#'));
  std::string result;
  size_t start = 0;
  while (start < first.size()) {
    size_t blank = first.find(' ', start);
    std::string word = first.substr(start, blank == std::string::npos ? blank : blank - start);
    start = blank == std::string::npos ? first.size() : blank + 1;
    bool placeholder = word == "sth." || word == "sb." || word == "sb.'s" ||
                       (word == "to" && result.empty()) || word.empty();
    if (!placeholder) result += (result.empty() ? "" : " ") + word;
  }
  return result;
}

// The first part as it may stand in the dictionary, looked up by `alone`: as it is, or,
// `joined`, without a joining element or as the infinitive of a verb stem.
bool FindFirstPart(const std::string& part, bool joined, std::string& key, std::string& translation,
                   const AloneLookup& alone, PartTranslationOrder order) {
  std::vector<std::string> forms;
  if (!joined) forms.push_back(part);
  for (const char* joint : {"s", "es", "n", "en"})
    if (joined && part.size() > kShortestFirstPart + std::string(joint).size() - 1 &&
        part.ends_with(joint))
      forms.push_back(part.substr(0, part.size() - std::string(joint).size()));
  if (joined) {
    forms.push_back(part + "en");
    forms.push_back(part + "n");
  }
  DictionaryEntry entry;
  for (const std::string& form : forms) {
    if (form.size() < kShortestFirstPart || !alone(form, false, entry)) continue;
    translation = FirstTranslation(entry, order);
    if (translation.empty()) continue;
    key = entry.EntryKey;
    return true;
  }
  return false;
}

// A noun as German writes it, capitalised: the last part of "Handbuchseiten" is Seiten.
std::string AsNoun(std::string word) {
  uint8_t c = static_cast<uint8_t>(word[0]);
  if (c >= 'a' && c <= 'z') word[0] = static_cast<char>(c - 'a' + 'A');
  if (c == 0x84) word[0] = static_cast<char>(0x8E);  // ä Ä
  if (c == 0x94) word[0] = static_cast<char>(0x99);  // ö Ö
  if (c == 0x81) word[0] = static_cast<char>(0x9A);  // ü Ü
  return word;
}

// The compound the first word of `text` is, its parts looked up by `alone` and their
// translations taken in the order `order` gives, into `entry`.
bool FindCompoundInOrder(std::string_view text, DictionaryEntry& entry, const AloneLookup& alone,
                         PartTranslationOrder order) {
  if (!state::Settings.InflectedForms || !state::GermanToEnglish()) return false;
  size_t run = 0;
  while (run < text.size() && IsLetter(static_cast<uint8_t>(text[run]))) ++run;
  if (run < kShortestCompound) return false;
  std::string word(text.substr(0, run));
  DictionaryEntry head;
  // A split into parts as they stand comes before one with a joining element:
  // "Prozessnamen" is Prozess + Namen, not Prozess-n + amen.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t split = run - kShortestLastPart; split >= kShortestFirstPart; --split) {
      // The last part is a word of its own, found with the inflection allowance.
      std::string last = word.substr(split);
      if (!alone(last, true, head)) continue;
      std::string lastTranslation = FirstTranslation(head, order);
      if (lastTranslation.empty()) continue;
      std::string firstKey, firstTranslation;
      if (!FindFirstPart(word.substr(0, split), pass == 1, firstKey, firstTranslation, alone,
                         order))
        continue;
      entry = head;
      bool noun = head.EntryTypes.find('s') != std::string::npos;
      entry.EntryNote = firstKey + " + " + (noun ? AsNoun(head.EntryKey) : head.EntryKey);
      entry.EntryKey = word;
      entry.EntryHeadword = word;
      entry.EntryArea = "0";
      entry.EntryTypes = head.EntryTypes.substr(0, 1);
      entry.EntryTranslations = firstTranslation + " " + lastTranslation;
      return true;
    }
  }
  return false;
}

bool FindCompound(std::string_view text, DictionaryEntry& entry, const AloneLookup& alone) {
  return FindCompoundInOrder(text, entry, alone, registeredOrder);
}

}  // namespace

void SetCompoundPartOrder(PartTranslationOrder order) { registeredOrder = order; }

bool LookupCompound(std::string_view text, const FaultReport& report) {
  return SearchIntoCurrentEntry(text, FindCompound, report);
}

bool LookupCompoundPrepared(std::string_view text, DictionaryEntry& entry) {
  return FindCompoundInOrder(text, entry, LookupAlonePrepared, nullptr);
}

}  // namespace dictionary
