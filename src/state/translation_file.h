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

// ProgramDirectory + "varomik.tmd": the draft record of the translation in "varomik.tmp"
// (translation/draft_lines.h), written with it and removed with it.
inline std::string DraftFilePath() { return ProgramDirectory + "varomik.tmd"; }

// ProgramDirectory + "varomik.xxx": the old translation file while it is copied anew.
inline std::string IntermediateFilePath() { return ProgramDirectory + "varomik.xxx"; }

// The first character of the continuation record's first line (then LineNumber). A text
// line may begin with it too: the record is recognised by its place and shape only, and
// the translation file is read through state::TranslationFileReader
// (state/continuation_record.h).
constexpr char kContinuationMark = 27;

}  // namespace state
