// translation/batch_translation.h — a whole text translation without a user: the same
// engine with a front that shows nothing and never waits, for command-line tools and
// benchmarks.
//
// It works in a private temporary program directory (mode 0700), so that the user's
// "varomik.tmp" and "unbek.lst" are never touched, and removes it afterwards, also when
// a signal ends the translation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_encoding.h"
#include "state/settings.h"
#include "translation/translation_error.h"

namespace translation {

struct BatchTranslation {
  std::string source;               // the text file, a host path
  std::string dictionaryDirectory;  // a host path
  state::Direction direction = state::Direction::EnglishToGerman;
  bool allTranslations = false;  // "alle " instead of "erste"
  bool inflectedForms = false;
  bool wrapOutput = false;
  uint8_t outputWidth = 72;
  uint8_t paragraphLength = 255;
  // Told after every source line how many bytes of the source are read, and its size.
  std::function<void(int64_t read, int64_t size)> progress;
};

// Why a translation did not run to its end.
enum class BatchFailure {
  None,
  Text,        // the source is missing, empty or no file
  Dictionary,  // the index or a letter file is missing or damaged
  Write,       // a work file could not be written
  Terminated,  // a signal asked the program to end
};

struct BatchResult {
  std::vector<std::string> unknownWords;  // sorted, UTF-8
  TranslationFault fault;                 // what stopped it; None on success
  std::string error;                      // its message, CP437; empty on success
  BatchFailure failure = BatchFailure::None;
  // The source's encoding, known before the first line is handed over: the translation
  // goes back to the user in it.
  platform::TextEncoding encoding = platform::TextEncoding::Utf8;
};

// Translates the file; the translation (UTF-8, every line ended by "\n") is handed to
// `text` piece by piece while the translation runs: a piece may be part of a line. False
// with `error` set when the translation did not run to its end; what was handed over
// until then is the translation up to there.
bool TranslateQuietly(const BatchTranslation& job,
                      const std::function<void(std::string_view)>& text, BatchResult& result);

}  // namespace translation
