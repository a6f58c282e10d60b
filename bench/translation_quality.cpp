// How well the dictionary translates, on the full dictionary built from trans-de-en:
//
// 1. The first translations of the 300 most frequent words of each language
//    (frequent_words_en.txt, frequent_words_de.txt beside this file): the share whose
//    first translation, as the text translation writes it in mode "erste", is one of the
//    everyday translations the list accepts. Each word is looked up alone, with the
//    inflection allowance on.
// 2. The unknown words of real texts of this machine, translated as "Text übersetzen"
//    translates them with the inflection allowance on: the GNU GPL version 3 (English)
//    and the German manual page of man (from the package manpages-de): the share of the
//    words of three letters or more, as they run in the text, that stay unknown.
// 3. Real sentences in context (real_sentences.txt beside this file): sentences of the
//    German manual pages and of the English manual pages, READMEs and licences of this
//    machine, each translated as "Text übersetzen" translates it in mode "erste", with
//    the translations a translator accepts for each content word in that sentence: the
//    share of content words whose output holds one of them, in all and by the kind of
//    difficulty the word stands for (its sense, its part of speech, letter case, a
//    function word, a word group, a separable verb, a compound, an inflected form);
//    without a subject area and with the area EDV, as the texts are technical.
// 4. Common technical words of computing (technical_words_en.txt, technical_words_de.txt):
//    each translated alone in mode "erste", without a subject area and with the area
//    EDV, the share whose translation is an accepted one.
//
// Usage: translation_quality [--dir DICTIONARY] [--english TEXT] [--german TEXT] [--misses]
// Without --dir the dictionary is taken from VAROMIK_DICTIONARY or built with wb_files
// into a temporary directory. --misses lists the words whose first translation is not
// acceptable, the most frequent unknown words and the sentences' content words that
// get no acceptable translation.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/base_forms.h"
#include "dictionary/compound_words.h"
#include "dictionary/entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letter_text.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/settings.h"
#include "translation/batch_translation.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kGpl = "/usr/share/common-licenses/GPL-3";
constexpr const char* kGermanManPage = "/usr/share/man/de/man1/man.1.gz";

struct Options {
  std::string dictionary, english = kGpl, german;
  bool misses = false;
};

fs::path WorkDirectory() {
  fs::path dir = fs::temp_directory_path() / "varomik-translation-quality";
  fs::create_directories(dir);
  return dir;
}

// A freshly built dictionary: the quality of the current converter is measured.
std::string BuildDictionary() {
  fs::path dir = WorkDirectory() / "wb";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string command = "cd '" + dir.string() + "' && '" WB_FILES "' > /dev/null";
  if (std::system(command.c_str()) != 0) return "";
  return dir.string();
}

// The German manual page of man as plain text, 72 columns wide.
std::string GermanText() {
  fs::path text = WorkDirectory() / "man-de.txt";
  std::string command = "MANWIDTH=72 man -l '" + std::string(kGermanManPage) + "' 2>/dev/null > '" +
                        text.string() + "'";
  if (!fs::exists(kGermanManPage) || std::system(command.c_str()) != 0) return "";
  return text.string();
}

std::string Folded(std::string text) {
  for (char& c : text) c = static_cast<char>(dictionary::Folded(c));
  return text;
}

// A translation as it is compared: without case, without the placeholders of the other
// side's objects and a reflexive "sich", blanks collapsed.
std::string Comparable(const std::string& cp437) {
  static const std::set<std::string> kIgnored = {"ETW.", "JDN.",  "JDM.", "JDS.", "SB.",
                                                 "STH.", "SB.'S", "SICH", "TO"};
  std::istringstream words(Folded(cp437));
  std::string result;
  bool first = true;
  for (std::string word; words >> word; first = false) {
    if (kIgnored.count(word) && (word != "TO" || first) && (word != "SICH" || first)) continue;
    result += (result.empty() ? "" : " ") + word;
  }
  return result;
}

struct ListWord {
  std::string word;                   // CP437
  std::vector<std::string> accepted;  // Comparable
  std::string acceptedText;           // UTF-8, for the report
};

std::vector<ListWord> ReadList(const fs::path& path) {
  std::vector<ListWord> words;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    size_t sides = line.find(" :: ");
    if (sides == std::string::npos) continue;
    ListWord w{platform::Utf8ToCp437(line.substr(0, sides)), {}, line.substr(sides + 4)};
    std::istringstream parts(w.acceptedText);
    for (std::string part; std::getline(parts, part, ';');)
      w.accepted.push_back(Comparable(platform::Utf8ToCp437(part)));
    words.push_back(std::move(w));
  }
  return words;
}

// The translations without their remarks, as the text translation writes them.
std::string WithoutRemarks(const std::string& translations) {
  std::string result;
  bool inRemark = false;
  for (char c : translations) {
    if (c == '#') inRemark = true;
    if (c == '/') inRemark = false;
    if (!inRemark) result += c;
  }
  return result;
}

// The translations of a single word as the text translation finds them; empty when the
// word is unknown.
std::string TranslationsOf(const std::string& word) {
  auto initial = dictionary::FoldLetter(static_cast<uint8_t>(word[0]));
  if (!dictionary::IsInitialLetter(initial)) return "";
  if (dictionary::OpenLetterFile(static_cast<char>(initial)).Failed()) return "";
  if (dictionary::LookupEntry(word) || dictionary::LookupBaseForms(word, {}) ||
      dictionary::LookupCompound(word, {}))
    return WithoutRemarks(dictionary::CurrentEntry.EntryTranslations);
  return "";
}

std::string FirstOf(const std::string& translations) {
  std::string first = translations.substr(0, translations.find('/'));
  first.erase(0, first.find_first_not_of(' '));
  first.erase(first.find_last_not_of(' ') + 1);
  return first;
}

void MeasureFirstTranslations(const Options& o, state::Direction direction, const char* list,
                              const char* label) {
  state::Settings.TranslationDirection = direction;
  state::Settings.InflectedForms = true;
  if (!dictionary::LoadIndex()) {
    std::cerr << "translation_quality: kein Index in " << o.dictionary << "\n";
    std::exit(1);
  }
  std::vector<ListWord> words = ReadList(fs::path(BENCH_DIR) / list);
  size_t accepted = 0, unknown = 0;
  std::vector<std::string> misses;
  for (const ListWord& w : words) {
    std::string first = FirstOf(TranslationsOf(w.word));
    if (first.empty()) ++unknown;
    bool ok = !first.empty() && std::find(w.accepted.begin(), w.accepted.end(),
                                          Comparable(first)) != w.accepted.end();
    if (ok)
      ++accepted;
    else
      misses.push_back(platform::Cp437ToUtf8(w.word) + " -> " +
                       (first.empty() ? "(unbekannt)" : platform::Cp437ToUtf8(first)) + "   [" +
                       w.acceptedText + "]");
  }
  std::printf("%s: erste Übersetzung annehmbar %zu von %zu (%.1f %%), unbekannt %zu\n", label,
              accepted, words.size(), 100.0 * static_cast<double>(accepted) / words.size(),
              unknown);
  if (o.misses)
    for (const std::string& m : misses) std::printf("  %s\n", m.c_str());
}

// The words of the text as the engine meets them: runs of letters, a word split by a
// hyphen at the end of a line joined with its rest.
std::vector<std::string> WordsOfText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  if (platform::IsValidUtf8(text)) text = platform::Utf8ToCp437(text);
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i <= text.size(); ++i) {
    char c = i < text.size() ? text[i] : ' ';
    if (dictionary::IsLetter(static_cast<uint8_t>(c))) {
      word += c;
      continue;
    }
    if (c == '-' && !word.empty()) {
      size_t j = i + 1;
      while (j < text.size() && (text[j] == '\r' || text[j] == ' ')) ++j;
      if (j < text.size() && text[j] == '\n') {
        ++j;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
        if (j < text.size() && dictionary::IsLetter(static_cast<uint8_t>(text[j]))) {
          i = j - 1;
          continue;
        }
      }
    }
    if (word.size() >= 3) words.push_back(word);
    word.clear();
  }
  return words;
}

void MeasureUnknownWords(const Options& o, state::Direction direction, const std::string& text,
                         const char* label) {
  if (text.empty() || !fs::exists(text)) {
    std::printf("%s: Text nicht vorhanden\n", label);
    return;
  }
  platform::ResetProgramState();
  translation::BatchTranslation job;
  job.source = text;
  job.dictionaryDirectory = o.dictionary;
  job.direction = direction;
  job.inflectedForms = true;
  translation::BatchResult result;
  if (!translation::TranslateQuietly(
          job, [](std::string_view) {}, result)) {
    std::printf("%s: Übersetzung abgebrochen: %s\n", label,
                platform::Cp437ToUtf8(result.error).c_str());
    return;
  }
  std::set<std::string> unknown(result.unknownWords.begin(), result.unknownWords.end());
  std::vector<std::string> words = WordsOfText(text);
  std::map<std::string, size_t> unknownCounts;
  std::set<std::string> distinct;
  size_t unknownWords = 0;
  for (const std::string& w : words) {
    distinct.insert(w);
    if (unknown.count(w)) {
      ++unknownWords;
      ++unknownCounts[w];
    }
  }
  std::printf("%s (%s): unbekannt %zu von %zu Wörtern (%.1f %%), %zu von %zu verschiedenen\n",
              label, text.c_str(), unknownWords, words.size(),
              100.0 * static_cast<double>(unknownWords) / words.size(), unknownCounts.size(),
              distinct.size());
  if (!o.misses) return;
  std::vector<std::pair<size_t, std::string>> byCount;
  for (const auto& [w, n] : unknownCounts) byCount.push_back({n, w});
  std::sort(byCount.rbegin(), byCount.rend());
  std::string line = " ";
  for (size_t i = 0; i < byCount.size() && i < 400; ++i)
    line += " " + platform::Cp437ToUtf8(byCount[i].second) + "(" +
            std::to_string(byCount[i].first) + ")";
  std::printf("%s\n", line.c_str());
}

// The kinds of difficulty a content word of the real sentences stands for, as the data
// file names them after " | " (without one: its sense).
struct DifficultyKind {
  const char* name;
  const char* label;
};
constexpr DifficultyKind kKinds[] = {
    {"sense", "Wortsinn"},           {"pos", "Wortart"},      {"case", "Groß/klein"},
    {"function", "Funktionswort"},   {"group", "Wortgruppe"}, {"particle", "trennbares Verb"},
    {"compound", "Zusammensetzung"}, {"form", "Wortform"},
};

struct ContentWord {
  std::string word;                                // UTF-8, as it stands in the sentence
  std::vector<std::vector<std::string>> accepted;  // each a run of folded words
  std::string acceptedText;                        // UTF-8, for the report
  size_t kind = 0;                                 // index into kKinds
};

struct RealSentence {
  std::string text;  // UTF-8
  std::vector<ContentWord> words;
};

// The words of a translation as they are compared: folded, split at whatever is not a
// letter, a digit or an apostrophe.
std::vector<std::string> FoldedWords(const std::string& cp437) {
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i <= cp437.size(); ++i) {
    auto c = i < cp437.size() ? static_cast<uint8_t>(cp437[i]) : ' ';
    if (dictionary::IsLetter(c) || (c >= '0' && c <= '9') || c == '\'') {
      word += static_cast<char>(dictionary::Folded(static_cast<char>(c)));
      continue;
    }
    if (!word.empty()) words.push_back(word);
    word.clear();
  }
  return words;
}

// real_sentences.txt: "de> " or "en> " and a sentence, then its content words, one a
// line: the word, " :: ", the accepted translations separated by ";", and optionally
// " | " and the kind of difficulty.
std::vector<RealSentence> ReadSentences(bool german) {
  std::vector<RealSentence> sentences;
  std::ifstream in(fs::path(BENCH_DIR) / "real_sentences.txt");
  const std::string own = german ? "de> " : "en> ";
  bool current = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line.compare(0, 4, "de> ") == 0 || line.compare(0, 4, "en> ") == 0) {
      current = line.compare(0, 4, own) == 0;
      if (current) sentences.push_back({line.substr(4), {}});
      continue;
    }
    size_t sides = line.find(" :: ");
    if (!current || sides == std::string::npos) continue;
    ContentWord w;
    w.word = line.substr(0, sides);
    std::string rest = line.substr(sides + 4);
    if (size_t bar = rest.find(" | "); bar != std::string::npos) {
      std::string kind = rest.substr(bar + 3);
      rest.resize(bar);
      while (w.kind < std::size(kKinds) && kind != kKinds[w.kind].name) ++w.kind;
      if (w.kind == std::size(kKinds)) {
        std::cerr << "translation_quality: unbekannte Art \"" << kind << "\"\n";
        std::exit(1);
      }
    }
    w.acceptedText = rest;
    std::istringstream parts(rest);
    for (std::string part; std::getline(parts, part, ';');)
      if (auto words = FoldedWords(platform::Utf8ToCp437(part)); !words.empty())
        w.accepted.push_back(std::move(words));
    sentences.back().words.push_back(std::move(w));
  }
  return sentences;
}

bool Holds(const std::vector<std::string>& text, const std::vector<std::string>& run) {
  return std::search(text.begin(), text.end(), run.begin(), run.end()) != text.end();
}

// Texts of one language (UTF-8) translated as one text, each a paragraph, with the
// subject area `area`: a translated line for each, in CP437.
std::vector<std::string> TranslatedLines(const Options& o, state::Direction direction,
                                         const std::vector<std::string>& texts,
                                         std::string_view area = state::kNoSubjectArea) {
  fs::path source =
      WorkDirectory() /
      (direction == state::Direction::GermanToEnglish ? "sentences-de.txt" : "sentences-en.txt");
  {
    std::ofstream out(source);
    for (const std::string& text : texts) out << text << "\n\n";
  }
  platform::ResetProgramState();
  translation::BatchTranslation job;
  job.source = source.string();
  job.dictionaryDirectory = o.dictionary;
  job.direction = direction;
  job.inflectedForms = true;
  job.subjectArea = area;
  std::string output;
  translation::BatchResult result;
  if (!translation::TranslateQuietly(
          job, [&output](std::string_view piece) { output += piece; }, result)) {
    std::printf("Übersetzung abgebrochen: %s\n", platform::Cp437ToUtf8(result.error).c_str());
    return {};
  }
  std::vector<std::string> lines;
  std::istringstream in(output);
  // The output is UTF-8; the accepted translations are compared in the dictionary's CP437.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(platform::Utf8ToCp437(line));
  return lines;
}

void MeasureSentences(const Options& o, state::Direction direction, const char* label,
                      std::string_view area) {
  bool german = direction == state::Direction::GermanToEnglish;
  std::vector<RealSentence> sentences = ReadSentences(german);
  std::vector<std::string> texts;
  for (const RealSentence& sentence : sentences) texts.push_back(sentence.text);
  std::vector<std::string> translated = TranslatedLines(o, direction, texts, area);
  if (translated.size() != sentences.size()) {
    std::printf("%s: %zu Sätze, aber %zu übersetzte Zeilen\n", label, sentences.size(),
                translated.size());
    return;
  }
  size_t total = 0, accepted = 0;
  size_t kindTotal[std::size(kKinds)] = {}, kindAccepted[std::size(kKinds)] = {};
  std::vector<std::string> misses;
  for (size_t i = 0; i < sentences.size(); ++i) {
    std::vector<std::string> output = FoldedWords(translated[i]);
    for (const ContentWord& w : sentences[i].words) {
      bool ok = std::any_of(w.accepted.begin(), w.accepted.end(),
                            [&output](const auto& run) { return Holds(output, run); });
      ++total;
      ++kindTotal[w.kind];
      if (ok) {
        ++accepted;
        ++kindAccepted[w.kind];
      } else {
        misses.push_back(w.word + " (" + kKinds[w.kind].label + ") [" + w.acceptedText +
                         "] in: " + platform::Cp437ToUtf8(translated[i]));
      }
    }
  }
  auto share = [](size_t part, size_t all) {
    return all == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(all);
  };
  std::printf("%s, %zu Sätze, Fachgebiet %s: Inhaltswörter annehmbar %zu von %zu (%.1f %%)\n",
              label, sentences.size(), std::string(area).c_str(), accepted, total,
              share(accepted, total));
  for (size_t k = 0; k < std::size(kKinds); ++k)
    if (kindTotal[k] > 0)
      std::printf("  %-16s %3zu von %3zu (%.1f %%)\n", kKinds[k].label, kindAccepted[k],
                  kindTotal[k], share(kindAccepted[k], kindTotal[k]));
  if (o.misses)
    for (const std::string& m : misses) std::printf("  %s\n", m.c_str());
}

// Common technical words, each translated alone as "Text übersetzen" translates it in mode
// "erste", without a subject area and with the area EDV: the share whose translation is
// an accepted one.
void MeasureTechnicalWords(const Options& o, state::Direction direction, const char* list,
                           const char* label) {
  std::vector<ListWord> words = ReadList(fs::path(BENCH_DIR) / list);
  std::vector<std::string> texts;
  for (const ListWord& w : words) texts.push_back(platform::Cp437ToUtf8(w.word));
  for (std::string_view area : {state::kNoSubjectArea, state::kSubjectAreas[0]}) {
    std::vector<std::string> translated = TranslatedLines(o, direction, texts, area);
    if (translated.size() != words.size()) {
      std::printf("%s: %zu Wörter, aber %zu übersetzte Zeilen\n", label, words.size(),
                  translated.size());
      return;
    }
    size_t accepted = 0;
    std::vector<std::string> misses;
    for (size_t i = 0; i < words.size(); ++i) {
      const std::vector<std::string>& ok = words[i].accepted;
      if (std::find(ok.begin(), ok.end(), Comparable(translated[i])) != ok.end())
        ++accepted;
      else
        misses.push_back(platform::Cp437ToUtf8(words[i].word) + " -> " +
                         platform::Cp437ToUtf8(translated[i]) + "   [" + words[i].acceptedText +
                         "]");
    }
    std::printf("%s, Fachgebiet %s: erste Übersetzung annehmbar %zu von %zu (%.1f %%)\n", label,
                std::string(area).c_str(), accepted, words.size(),
                100.0 * static_cast<double>(accepted) / static_cast<double>(words.size()));
    if (o.misses)
      for (const std::string& m : misses) std::printf("  %s\n", m.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--dir" && i + 1 < argc)
      o.dictionary = argv[++i];
    else if (arg == "--english" && i + 1 < argc)
      o.english = argv[++i];
    else if (arg == "--german" && i + 1 < argc)
      o.german = argv[++i];
    else if (arg == "--misses")
      o.misses = true;
    else {
      std::cerr << "Aufruf: translation_quality [--dir WB] [--english TEXT] [--german TEXT] "
                   "[--misses]\n";
      return 2;
    }
  }
  if (o.dictionary.empty())
    if (const char* given = std::getenv("VAROMIK_DICTIONARY")) o.dictionary = given;
  if (o.dictionary.empty()) o.dictionary = BuildDictionary();
  if (o.dictionary.empty()) {
    std::cerr << "translation_quality: kein Wörterbuch\n";
    return 1;
  }
  if (o.german.empty()) o.german = GermanText();
  o.dictionary = fs::absolute(o.dictionary).string();
  std::string dos = platform::DosPathOf(o.dictionary);
  state::Settings.DictionaryDirectory = dos.back() == '\\' ? dos : dos + "\\";

  MeasureFirstTranslations(o, state::Direction::EnglishToGerman, "frequent_words_en.txt",
                           "Englisch-Deutsch");
  MeasureFirstTranslations(o, state::Direction::GermanToEnglish, "frequent_words_de.txt",
                           "Deutsch-Englisch");
  MeasureUnknownWords(o, state::Direction::EnglishToGerman, o.english, "Englischer Text");
  MeasureUnknownWords(o, state::Direction::GermanToEnglish, o.german, "Deutscher Text");
  // The texts are technical: also with the area a translator would choose for them.
  for (std::string_view area : {state::kNoSubjectArea, state::kSubjectAreas[0]}) {
    MeasureSentences(o, state::Direction::EnglishToGerman, "Englische Sätze", area);
    MeasureSentences(o, state::Direction::GermanToEnglish, "Deutsche Sätze", area);
  }
  MeasureTechnicalWords(o, state::Direction::EnglishToGerman, "technical_words_en.txt",
                        "Englische Fachwörter");
  MeasureTechnicalWords(o, state::Direction::GermanToEnglish, "technical_words_de.txt",
                        "Deutsche Fachwörter");
  return 0;
}
