// state/translation_file.h — the translation file "varomik.tmp" as the text translation
// writes it and the shell, the editor and the save read it: its path, and the mark that
// begins the continuation record at its end (translation/continuation.h).
#pragma once

#include <string>
#include <string_view>

#include "state/run_state.h"

namespace state {

// ProgramDirectory + "varomik.tmp".
inline std::string TranslationFilePath() { return ProgramDirectory + "varomik.tmp"; }

// ProgramDirectory + "varomik.xxx": the old translation file while it is copied anew.
inline std::string IntermediateFilePath() { return ProgramDirectory + "varomik.xxx"; }

// The first character of the continuation record's first line (then LineNumber).
constexpr char kContinuationMark = 27;

// `line`, read from the translation file, is the first line of the continuation record.
inline bool StartsContinuationRecord(std::string_view line) {
  return !line.empty() && line[0] == kContinuationMark;
}

}  // namespace state
