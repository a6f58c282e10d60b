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
#include "memory/translation_memory.h"
#include "state/settings.h"
#include "translation/memory_use.h"
#include "translation/translation_error.h"

namespace translation {

struct BatchTranslation {
  std::string source;               // the text file, a host path
  std::string dictionaryDirectory;  // a host path
  state::Direction direction = state::Direction::EnglishToGerman;
  bool allTranslations = false;  // "alle " instead of "erste"
  bool inflectedForms = false;
  std::string subjectArea{state::kNoSubjectArea};  // one of state::kSubjectAreas, or none
  bool wrapOutput = false;
  uint8_t outputWidth = 72;
  uint8_t paragraphLength = 255;
  // Segments it holds are given their stored translations (none: null); with
  // findSimilar the segments it holds a similar one of are counted too.
  const memory::TranslationMemory* memory = nullptr;
  bool findSimilar = false;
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
  MemoryMatches memoryMatches;  // what the memory gave
};

// Translates the file; the translation (UTF-8, every line ended by "\n") is handed to
// `text` piece by piece while the translation runs: a piece may be part of a line. False
// with `error` set when the translation did not run to its end; what was handed over
// until then is the translation up to there.
bool TranslateQuietly(const BatchTranslation& job,
                      const std::function<void(std::string_view)>& text, BatchResult& result);

// The same translation, a long text cut into pieces of at least `pieceBytes` at paragraph
// ends (a line of blanks after a line that ends a sentence), which at most `parallel`
// child processes translate side by side; the pieces' translations are handed to `text`
// in order and their unknown words joined, so that `text` and `result` get what
// TranslateQuietly would give them. A text that is not cut (no file, shorter than two
// pieces, without such a paragraph end, not UTF-8) is translated by TranslateQuietly.
// The progress is told as the pieces' translations are handed over. A signal ends the
// translation at the next piece, with the pieces before it handed over.
bool TranslateSideBySide(const BatchTranslation& job,
                         const std::function<void(std::string_view)>& text, BatchResult& result,
                         size_t parallel, int64_t pieceBytes);

}  // namespace translation
