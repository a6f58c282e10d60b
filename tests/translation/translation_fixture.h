// tests/translation/translation_fixture.h — a small dictionary and a configured text
// translation in a test's program directory, and the files it writes, as UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/index.h"
#include "dictionary/letters.h"
#include "harness/session.h"
#include "platform/cp437.h"
#include "platform/text_encoding.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/text_translation.h"

namespace translation_test {

using testing_support::Session;
namespace keys = testing_support::keys;

struct Options {
  std::string_view mode = state::selection::First;
  bool germanToEnglish = false;
  bool wrap = false;
  int width = 72;
  int paragraph = 255;
  bool fresh = false;
};

// The settings of a translation, as the configuration would give them (with WrapOutput
// off the paragraph length is 255).
inline void Configure(const Options& o) {
  state::ProgramDirectory = "C:\\";
  state::WorkDirectory = "C:\\";
  state::Settings.SelectionMode = o.mode;
  state::Settings.TranslationDirection =
      o.germanToEnglish ? state::Direction::GermanToEnglish : state::Direction::EnglishToGerman;
  state::Settings.WrapOutput = o.wrap;
  state::Settings.OutputWidth = static_cast<uint8_t>(o.width);
  state::Settings.ParagraphLength = static_cast<uint8_t>(o.wrap ? o.paragraph : 255);
  state::Settings.FreshUnknownList = o.fresh;
  state::Settings.InflectedForms = false;
  state::Settings.DictionaryDirectory = "C:\\wb\\";
}

inline std::string Cp437(const std::string& utf8) { return platform::Utf8ToCp437(utf8); }
inline std::string Utf8(const std::string& cp437) { return platform::Cp437ToUtf8(cp437); }

// The order of a letter file: keys compared case-insensitively (umlauts after Z), the
// first "*" below every other character, on the first 80 characters; greatest first.
inline int KeyWeight(const std::string& line, size_t i) {
  auto c = static_cast<uint8_t>(line[i]);
  if (c == '*' && line.find('*') == i) return -1;
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c == 0x84) return 0x8E;
  if (c == 0x94) return 0x99;
  if (c == 0x81) return 0x9A;
  return c;
}

inline bool SortsAbove(const std::string& a, const std::string& b) {
  size_t n = std::min({a.size(), b.size(), size_t{80}});
  for (size_t i = 0; i < n; ++i)
    if (KeyWeight(a, i) != KeyWeight(b, i)) return KeyWeight(a, i) > KeyWeight(b, i);
  return std::min(a.size(), size_t{80}) > std::min(b.size(), size_t{80});
}

// Letter files of the current direction in C:\wb\ holding `entries` (UTF-8 entry lines),
// one for every initial (empty where there is no entry), and their index, built with the
// dictionary's own index code.
inline void BuildDictionary(Session& s, const std::vector<std::string>& entries) {
  bool german = state::GermanToEnglish();
  std::string prefix = german ? "dic." : "lex.";
  s.Dir().Write(std::string("wb/") + (german ? "dic.idx" : "lex.idx"), std::string(3538, '\0'));
  std::string initials =
      german ? "abcdefghijklmnopqrstuvwxyz\x81\x84\x94" : "abcdefghijklmnopqrstuvwxyz";
  for (char initial : initials) {
    std::vector<std::string> lines;
    for (const std::string& entry : entries) {
      std::string line = Cp437(entry);
      if (dictionary::FoldLetter(static_cast<uint8_t>(line[0])) == static_cast<uint8_t>(initial))
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end(), SortsAbove);
    std::string bytes;
    for (const std::string& line : lines) bytes += (bytes.empty() ? "" : "\r") + line;
    std::string name = prefix + initial;
    s.Dir().Write("wb/" + Utf8(name), bytes);
    EXPECT_FALSE(dictionary::RebuildIndexRecord("C:\\wb\\" + name, "C:\\wb\\").Failed());
  }
}

// The source text (UTF-8 written as CP437), with CR LF line ends.
inline void WriteSource(Session& s, const std::string& name,
                        const std::vector<std::string>& lines) {
  std::string bytes;
  for (size_t i = 0; i < lines.size(); ++i) bytes += (i ? "\r\n" : "") + Cp437(lines[i]);
  s.Dir().Write(name, bytes);
}

// The translation file and the unknown-word list are UTF-8.
inline std::string TranslationText(Session& s) { return s.Dir().Read("varomik.tmp"); }
inline std::string UnknownWords(Session& s) { return s.Dir().Read("unbek.lst"); }

// "unbek.lst" as a translation with `o` leaves it when it collected `words` (UTF-8,
// separated by CR): after the heading of their language; nothing without words.
inline std::string WordList(const Options& o, const std::string& words) {
  if (words.empty()) return "";
  return std::string(o.germanToEnglish ? "[Deutsch]" : "[Englisch]") + "\r" + words;
}

// The translation file as the program wrote it before its text was UTF-8: the text
// lines and the record's texts in CP437 (a character CP437 lacks as that reader
// transliterated it), the line position counted in CP437 characters, no "UTF-8" mark.
inline std::string OlderTranslationFile(const std::string& utf8) {
  size_t record = utf8.find("\r\n\x1b") + 2;
  std::vector<std::string> lines;
  for (size_t at = record; at < utf8.size();) {
    size_t end = utf8.find("\r\n", at);
    lines.push_back(utf8.substr(at, end - at));
    at = end + 2;
  }
  EXPECT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines.back(), "UTF-8");
  lines.pop_back();
  auto cp437 = [](const std::string& text) {
    return platform::DecodeToCp437(text, platform::TextEncoding::Utf8);
  };
  size_t position = std::stoul(lines[9]);
  lines[9] = std::to_string(cp437(lines[5].substr(0, position - 1)).size() + 1);
  for (size_t i : {4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17}) lines[i] = cp437(lines[i]);
  std::string older = cp437(utf8.substr(0, record));
  for (const std::string& line : lines) older += line + "\r\n";
  return older;
}

// Translates `name` to its end after the keys queued so far; the closing Enter confirms
// "Übersetzung beendet". `changed`: the translations the entry dialog gave the word a
// continuation goes on at.
inline void TranslateToEnd(Session& s, const std::string& name,
                           const std::optional<std::string>& changed = std::nullopt) {
  s.Press(keys::Enter);
  s.Run([&] { translation::TranslateText(name, changed); });
  EXPECT_TRUE(s.ScriptDone()) << "the translation ended before the script did";
}

}  // namespace translation_test
