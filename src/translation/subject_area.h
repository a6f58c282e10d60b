// translation/subject_area.h — the translations of the chosen subject area
// (state::Settings.SubjectArea) first: those the word list labels with it, as
// wb_files keeps them beside the letter files (dictionary/subject_areas.h), and before
// them the usual sense in the area that the context rules name (AreaSense).
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error \
    "translation/subject_area.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <string>
#include <string_view>

namespace translation {

// `translations` ("/" between them, remarks removed) of the entry `key` with those the
// chosen area labels moved to the front, their order kept, and the area's usual sense
// that the context rules name before them. Unchanged without an area.
// `withAreaSense` false leaves the rules' usual sense out (it does not fit the context).
std::string WithSubjectAreaFirst(std::string_view key, const std::string& translations,
                                 bool withAreaSense = true);

// At the start of a translation: the labelled translations kept from an earlier one are
// forgotten when the dictionary's subject file has changed since (wb_files rebuilt it).
void CheckSubjectFile();

}  // namespace translation
