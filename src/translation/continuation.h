// translation/continuation.h — stopping a text translation at a word and going on later,
// also in a later run of the program.
//
// The translation file then holds the lines translated so far, each with CR LF, the
// output line in progress with CR LF, and a continuation record of 20 lines, each with CR
// LF, all text in UTF-8: ESC and LineNumber; the full path of the source; SentenceStart and WordPending
// ("TRUE" or "FALSE"); LineRest, CurrentLine, NextLine, CarriedText, LineJoin;
// LinePosition; the byte position in the source where the next source line begins;
// LookAheadText; the keys and translations of CurrentWord (translations empty when it has
// been output), NextWord and ThirdWord; the direction of the translation; the mark
// "UTF-8". The record is told from the text by its place and shape
// (state/continuation_record.h); an older one, in CP437 and without the mark, is
// continued as well, its texts and its position taken into UTF-8.
//
// While a translation runs, its translation file is written under a temporary name and
// replaces "varomik.tmp" only when it is complete on disk (at the end or at an
// interruption): a kill or a full disk leaves the file as it was before, and an
// interrupted translation can be continued again from the same place.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/continuation.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <optional>
#include <string>

#include "state/settings.h"

namespace translation {

// The direction the interrupted translation in "varomik.tmp" was made in, which its
// continuation goes on in whatever the current direction is. For an older record that
// does not name it the user is asked whether to go on in the current direction; false
// (FailureFlag) when the answer is no, or when an intermediate file left by a
// continuation cut short cannot be taken back (its error reported to the front). Without
// a record: the current direction (ResumeTranslation then says why nothing can be
// continued).
bool ContinuationDirection(state::Direction& direction);

// Writes the pending output line and the continuation record, closes the files, writes
// the unknown-word list and gives the front back. Pending input is discarded unless the
// user left a choice for the entry dialog, whose menu event the menu loop needs. False, after
// WriteFailed is reported, when the translation file could not be written: "varomik.tmp" is then as
// it was before.
bool InterruptTranslation();

// Restores the engine from the record, starts the new translation file with the text
// before the record (open for writing) and opens the source at the stored position,
// whose path goes into `source` and becomes the CurrentFileName. The word it stopped at
// gets `changedTranslations` when the entry dialog gave it new ones. FailureFlag when it
// cannot, with its error reported to the front: the source is missing, no file, shorter
// or changed since the interruption; the record is damaged; the new file cannot be
// written; or none when "varomik.tmp" holds no record. "varomik.tmp" is never changed
// then, so the user can mend the cause and continue.
void ResumeTranslation(std::string& source, const std::optional<std::string>& changedTranslations);

}  // namespace translation
