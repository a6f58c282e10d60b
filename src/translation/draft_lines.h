// translation/draft_lines.h — the lines of the running translation as the engine wrote
// them, beside the source lines they came from, so that the finished translation can be
// paired with its source when the user saves it (finished_translation.h).
//
// With "Umbruch der Ausgabe" off the engine writes one output line per line of the file;
// where it did not (a wrapped paragraph, a line whose text all went with a word group of
// the line before), the counts differ and nothing is paired.
//
// The record goes into "varomik.tmd" beside "varomik.tmp" whenever that is written, so
// that a translation interrupted in one run of the program and finished in another still
// pairs; a translation file without it pairs nothing.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/draft_lines.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <string>
#include <string_view>

namespace translation {

// A new translation begins: nothing is recorded.
void BeginDraft();
// Text going into the translation file, and whether its line ends after it.
void NoteDraftText(std::string_view text, bool lineEnd);
// The output line being assembled holds a translation from the memory.
void NoteMemoryText();
// A source line is done: `line` (CP437) ends its line of the file unless `goesOn`;
// `tangled`: a word group took the beginning of the next line with it, so that neither
// line's translation stands for its own source.
void NoteSourceLineEnd(const std::string& line, bool goesOn, bool tangled);
// "varomik.tmp" has been written: the record goes beside it, replacing the one there.
// Nothing is reported; a record that cannot be written is removed, and the translation
// then pairs nothing.
void KeepDraftRecord();
// A continuation starts with `lines` complete lines of the translation file before its
// output line in progress: the record kept beside it goes on when it holds those lines
// and is of no use otherwise.
void ResumeDraft(size_t lines);

}  // namespace translation
