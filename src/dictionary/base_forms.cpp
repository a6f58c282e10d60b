// The lookup of a word by its base forms: the morphology dictionary of the direction's
// language gives them, and each is looked up alone, without the inflection allowance,
// until one is a key of its own.
#include "dictionary/base_forms.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/find_entry.h"
#include "dictionary/letter_files.h"
#include "dictionary/letter_text.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "dictionary/word_alone.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/morphology.h"
#include "platform/reset.h"
#include "state/settings.h"

namespace dictionary {

bool LookupAlone(const std::string& word, bool inflected, const FaultReport& report) {
  auto initial = static_cast<char>(FoldLetter(static_cast<uint8_t>(word[0])));
  // A word whose initial has no letter file cannot be a key: that is no fault.
  if (!IsInitialLetter(static_cast<uint8_t>(initial)) ||
      !platform::FileExists(LetterFilePath(initial)))
    return false;
  if (DictionaryFault fault = OpenLetterFile(initial); fault.Failed()) {
    if (report) report(fault);
    return false;
  }
  bool setting = state::Settings.InflectedForms;
  state::Settings.InflectedForms = inflected;
  bool found = LookupEntry(word);
  state::Settings.InflectedForms = setting;
  return found && (inflected || CompareFoldedText(CurrentEntry.EntryKey, word) == 0);
}

bool LookupAlonePrepared(const std::string& word, bool inflected, DictionaryEntry& entry) {
  return LookupPrepared(word, entry, inflected) == PreparedLookup::Found &&
         (inflected || CompareFoldedText(entry.EntryKey, word) == 0);
}

bool SearchIntoCurrentEntry(std::string_view text, AloneSearch search, const FaultReport& report) {
  DictionaryEntry kept = CurrentEntry, found;
  bool any = search(text, found,
                    [&report](const std::string& word, bool inflected, DictionaryEntry& entry) {
                      if (!LookupAlone(word, inflected, report)) return false;
                      entry = CurrentEntry;
                      return true;
                    });
  CurrentEntry = any ? found : kept;
  return any;
}

namespace {

// Hunspell stems shorter words badly ("is" to "i"); the word lists have those anyway.
constexpr size_t kShortestWord = 3;

// Hunspell also gives a part of a compound as its stem ("buch" for Handbuchseite); a base
// form keeps the word's initial and at least half its letters (Häusern: Haus).
bool IsBaseFormOf(const std::string& base, const std::string& word) {
  return !base.empty() && CompareFoldedText(base, word) != 0 &&
         FoldLetter(static_cast<uint8_t>(base[0])) == FoldLetter(static_cast<uint8_t>(word[0])) &&
         2 * base.size() >= word.size();
}

// Forms of a German word the morphology dictionary does not give: a separable verb's
// zu-infinitive without its "zu" ("einzubetten" is einbetten, "aufzurufen" aufrufen),
// and the Swiss "ss" for "ß" ("weiss" is weiß). `verb`: the form is a verb's only.
struct SpellingForm {
  std::string form;
  bool verb;
};

std::vector<SpellingForm> SpellingForms(const std::string& word) {
  std::vector<SpellingForm> forms;
  if (!state::GermanToEnglish()) return forms;
  // The particle before "zu" has two letters at least, the verb after it three.
  if (word.size() >= 9 && word.back() == 'n')
    for (size_t at = word.find("zu", 2); at != std::string::npos && at + 5 <= word.size();
         at = word.find("zu", at + 1))
      forms.push_back({word.substr(0, at) + word.substr(at + 2), true});
  for (size_t at = word.find("ss"); at != std::string::npos; at = word.find("ss", at + 1))
    forms.push_back({word.substr(0, at) + '\xE1' + word.substr(at + 2), false});
  return forms;
}

// The base forms of the first word of `text` looked up by `alone` until one is a key; its
// entry goes to `entry`.
bool FindByBaseForms(std::string_view text, DictionaryEntry& entry, const AloneLookup& alone) {
  if (!state::Settings.InflectedForms) return false;
  size_t run = 0;
  while (run < text.size() && IsLetter(static_cast<uint8_t>(text[run]))) ++run;
  if (run < kShortestWord) return false;
  std::string word(text.substr(0, run));
  auto language = state::GermanToEnglish() ? platform::MorphologyLanguage::German
                                           : platform::MorphologyLanguage::English;
  for (const std::string& utf8 : platform::BaseForms(language, platform::Cp437ToUtf8(word))) {
    std::string base = platform::Utf8ToCp437(utf8, 0);
    if (!IsBaseFormOf(base, word)) continue;
    if (alone(base, false, entry)) {
      entry.EntryKey = word;
      return true;
    }
  }
  for (const SpellingForm& f : SpellingForms(word)) {
    if (!alone(f.form, false, entry)) continue;
    if (f.verb && entry.EntryTypes.find('v') == std::string::npos) continue;
    entry.EntryKey = word;
    return true;
  }
  return false;
}

// The English letter files, read once for the German forms of English verbs, by path.
struct KeptEnglish {
  platform::FileStamp stamp;
  std::string bytes;
};
std::unordered_map<std::string, KeptEnglish>& EnglishFiles() {
  static std::unordered_map<std::string, KeptEnglish> files;
  return files;
}
void ForgetEnglishFiles() { EnglishFiles().clear(); }
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ForgetEnglishFiles);

// `word` is a key of the English to German letter files, exactly; `verb`: a verb's.
bool IsEnglishKey(const std::string& word, bool verb) {
  std::string path = state::Settings.DictionaryDirectory + "lex." +
                     static_cast<char>(FoldLetter(static_cast<uint8_t>(word[0])));
  platform::FileStamp stamp;
  if (!platform::StampOfPath(path, stamp)) {
    platform::IOResult();  // no such letter file: no key
    return false;
  }
  KeptEnglish& kept = EnglishFiles()[path];
  if (kept.bytes.empty() || kept.stamp != stamp) {
    kept = {stamp, {}};
    if (!platform::ReadFileContents(path, kept.bytes)) {
      platform::IOResult();
      return false;
    }
  }
  FoundEntry found = FindEntry(kept.bytes, nullptr, word, false);
  if (!found.found) return false;
  DictionaryEntry entry;
  ParseEntryLine(found.line, entry);
  return CompareFoldedText(entry.EntryKey, word) == 0 &&
         (!verb || entry.EntryTypes.find('v') != std::string::npos);
}

// A German form of a verb taken from English that the German word list lacks ("gekillt",
// "killt" of killen): the English word list has the verb and the English form of it
// (killed, kills), which is then the translation. `prefix` and `ending` make the German
// form of the English verb, `english` its English form.
struct LoanVerbForm {
  std::string_view prefix, ending, english;
};
constexpr LoanVerbForm kLoanVerbForms[] = {
    {"ge", "t", "ed"}, {"", "te", "ed"}, {"", "t", "s"}, {"", "en", ""}};

bool FindLoanVerbForm(std::string_view text, DictionaryEntry& entry) {
  if (!state::GermanToEnglish() || !state::Settings.InflectedForms || text.empty() ||
      FoldLetter(static_cast<uint8_t>(text[0])) != static_cast<uint8_t>(text[0]))
    return false;
  size_t run = 0;
  while (run < text.size() && IsLetter(static_cast<uint8_t>(text[run]))) ++run;
  std::string word(text.substr(0, run));
  for (const LoanVerbForm& f : kLoanVerbForms) {
    if (word.size() < f.prefix.size() + f.ending.size() + kShortestWord ||
        !word.starts_with(f.prefix) || !word.ends_with(f.ending))
      continue;
    std::string verb = word.substr(f.prefix.size(), run - f.prefix.size() - f.ending.size());
    std::string english = verb + std::string(f.english);
    if (f.english == "ed" && verb.back() == 'e') english = verb + "d";
    if (!IsEnglishKey(verb, true) || !IsEnglishKey(english, false)) continue;
    entry = {};
    entry.EntryKey = entry.EntryHeadword = word;
    entry.EntryArea = "0";
    entry.EntryTypes = "v";
    entry.EntryTranslations = english;
    return true;
  }
  return false;
}

// The base forms, then a German form of an English verb.
bool FindByBaseFormsOrLoanVerb(std::string_view text, DictionaryEntry& entry,
                               const AloneLookup& alone) {
  return FindByBaseForms(text, entry, alone) || FindLoanVerbForm(text, entry);
}

}  // namespace

bool LookupBaseForms(std::string_view text, const FaultReport& report) {
  return SearchIntoCurrentEntry(text, FindByBaseFormsOrLoanVerb, report);
}

bool LookupBaseFormsPrepared(std::string_view text, DictionaryEntry& entry) {
  return FindByBaseForms(text, entry, LookupAlonePrepared);
}

}  // namespace dictionary
