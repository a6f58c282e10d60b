// tests/maintenance/maintenance_fixture.h — small dictionaries of both directions in a
// test's program directory, their letter files read back as UTF-8 lines, and lookups.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/lookup.h"
#include "harness/session.h"
#include "platform/cp437.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/translation_fixture.h"

namespace maintenance_test {

using testing_support::Session;
namespace keys = testing_support::keys;

constexpr auto kGerman = state::Direction::GermanToEnglish;
constexpr auto kEnglish = state::Direction::EnglishToGerman;

inline std::string Cp(const std::string& utf8) { return platform::Utf8ToCp437(utf8); }
inline std::string Utf(const std::string& cp437) { return platform::Cp437ToUtf8(cp437); }

// The dictionaries of both directions (entries as UTF-8 lines); English→German current.
inline void BuildDictionaries(Session& s, const std::vector<std::string>& english,
                              const std::vector<std::string>& german) {
  state::ProgramDirectory = "C:\\";
  state::WorkDirectory = "C:\\";
  state::Settings.DictionaryDirectory = "C:\\wb\\";
  state::Settings.InflectedForms = false;
  state::Settings.TranslationDirection = kGerman;
  translation_test::BuildDictionary(s, german);
  state::Settings.TranslationDirection = kEnglish;
  translation_test::BuildDictionary(s, english);
}

// The host name of a letter file below the session's directory.
inline std::string LetterFileName(state::Direction direction, const std::string& utf8Letter) {
  return std::string("wb/") + (direction == kGerman ? "dic." : "lex.") + utf8Letter;
}

inline std::string LetterBytes(Session& s, state::Direction direction, const std::string& letter) {
  return s.Dir().Read(LetterFileName(direction, letter));
}

// The lines of a letter file as UTF-8, split at single CRs.
inline std::vector<std::string> LetterLines(Session& s, state::Direction direction,
                                            const std::string& letter) {
  std::string bytes = LetterBytes(s, direction, letter);
  std::vector<std::string> lines;
  if (bytes.empty()) return lines;
  size_t at = 0;
  for (size_t cr; (cr = bytes.find('\r', at)) != std::string::npos; at = cr + 1)
    lines.push_back(Utf(bytes.substr(at, cr - at)));
  lines.push_back(Utf(bytes.substr(at)));
  return lines;
}

// The key (UTF-8) the lookup finds for `word` in `direction`, empty when none; the
// direction is left as it was.
inline std::string LookedUp(state::Direction direction, const std::string& word) {
  state::Direction before = state::Settings.TranslationDirection;
  state::Settings.TranslationDirection = direction;
  std::string key;
  std::string cp = Cp(word);
  if (dictionary::LoadIndex() && !dictionary::OpenLetterFile(cp[0]).Failed() &&
      dictionary::LookupEntry(cp))
    key = Utf(dictionary::CurrentEntry.EntryKey);
  state::Settings.TranslationDirection = before;
  return key;
}

}  // namespace maintenance_test
