// dictionary/subject_areas.h — which translations of the dictionary the word list labels
// with a subject area (state::kSubjectAreas): a file per direction beside the letter
// files, written by wb_files, one line "area*key*translation" (CP437) for each, CR LF
// between them. A dictionary without the files has no labelled translations.
#pragma once

#include <string_view>

#include "state/settings.h"

namespace dictionary {

inline std::string_view SubjectFileName(state::Direction direction) {
  return direction == state::Direction::GermanToEnglish ? "fachgeb.dic" : "fachgeb.lex";
}

}  // namespace dictionary
