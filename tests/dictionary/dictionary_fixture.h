// tests/dictionary/dictionary_fixture.h — a dictionary of hand-written letter files in the
// session's directory C:\wb\, and lookups in it with texts written in UTF-8.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/lookup.h"
#include "harness/session.h"
#include "platform/cp437.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "translation/dictionary_shown.h"

namespace dictionary_test {

inline std::string Cp(const std::string& utf8) { return platform::Utf8ToCp437(utf8); }
inline std::string Utf(const std::string& cp437) { return platform::Cp437ToUtf8(cp437); }

// Runs `call` and tells whether it left the screen and the speaker as they were: the
// dictionary reports its faults and leaves their messages to its callers.
inline bool DrawsNothing(const testing_support::Session& s, const std::function<void()>& call) {
  std::string before = testing_support::Session::Golden();
  size_t tones = s.Tones().size();
  call();
  return testing_support::Session::Golden() == before && s.Tones().size() == tones;
}

// Lines in the descending order of a letter file (the program's own sort, reversed).
inline std::vector<std::string> InFileOrder(const std::vector<std::string>& lines) {
  store::SharedLineList.Clear();
  for (const auto& line : lines) store::SharedLineList.Append(line);
  store::SharedLineList.Sort();
  store::SharedLineList.Reverse();
  std::vector<std::string> sorted;
  for (store::SharedLineList.GoFirst(); !store::SharedLineList.AtEnd();
       store::SharedLineList.GoNext())
    sorted.push_back(store::SharedLineList.CurrentText());
  store::SharedLineList.Clear();
  return sorted;
}

inline std::string Joined(const std::vector<std::string>& lines,
                          const std::string& separator = "\r") {
  std::string bytes;
  for (size_t i = 0; i < lines.size(); ++i) bytes += (i ? separator : "") + lines[i];
  return bytes;
}

// Runs `action` while files may grow to `bytes` bytes only, so that longer writes fail
// (also for root, whom permissions do not stop).
template <class Action>
void WithFileSizeLimit(rlim_t bytes, Action action) {
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limited);
  action();
  setrlimit(RLIMIT_FSIZE, &saved);
}

class Dictionary {
 public:
  explicit Dictionary(testing_support::Session& s,
                      state::Direction direction = state::Direction::GermanToEnglish)
      : s_(s) {
    state::Settings.DictionaryDirectory = "C:\\wb\\";
    state::Settings.TranslationDirection = direction;
    s_.Dir().Write(std::string("wb/") + IndexName(), std::string(3538, '\0'));
  }

  static const char* IndexName() { return state::GermanToEnglish() ? "dic.idx" : "lex.idx"; }
  static std::string HostName(char letter) {  // relative to the session's directory
    return "wb/" + Utf(dictionary::LetterFilePath(letter).substr(6));
  }

  // Writes the bytes as the letter file and rebuilds its index record.
  void WriteRaw(char letter, const std::string& bytes) {
    s_.Dir().Write(HostName(letter), bytes);
    ASSERT_FALSE(dictionary::RebuildIndexRecord(dictionary::LetterFilePath(letter), "C:\\wb\\").Failed());
  }
  // Entry lines (UTF-8, in any order) sorted into a letter file.
  void Letter(char letter, const std::vector<std::string>& utf8Lines) {
    std::vector<std::string> lines;
    for (const auto& line : utf8Lines) lines.push_back(Cp(line));
    WriteRaw(letter, Joined(InFileOrder(lines)));
  }

  // OpenLetterFile and LookupEntry for a UTF-8 text, with the index loaded afresh; the
  // fault of a letter file that cannot be used is shown as the program shows it.
  bool Lookup(const std::string& utf8, bool inflected = false) {
    std::string word = Cp(utf8);
    state::Settings.InflectedForms = inflected;
    EXPECT_TRUE(dictionary::LoadIndex());
    if (!translation::OpenLetterFileOrShowError(word[0])) return false;
    return dictionary::LookupEntry(word);
  }
  static std::string Key() { return Utf(dictionary::CurrentEntry.EntryKey); }
  static std::string Translations() { return Utf(dictionary::CurrentEntry.EntryTranslations); }
  static int64_t Position() { return dictionary::CurrentEntry.EntryPosition; }

 private:
  testing_support::Session& s_;
};

}  // namespace dictionary_test
