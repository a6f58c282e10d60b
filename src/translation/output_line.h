// translation/output_line.h — writing the output line of a text translation into the
// translation file, and breaking it where it would grow too long.
//
// A line that holds no blank to break at is written whole.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/output_line.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <functional>
#include <string_view>

namespace translation {

// Receives the text of the translation as it goes into the translation file: a piece of
// a line, and whether the line ends after it. The continuation record is no text.
using OutputListener = std::function<void(std::string_view text, bool lineEnd)>;
// Sets the listener (none: an empty one).
void ListenToOutput(OutputListener listener);

// Writes text of the translation into the translation file, with CR LF when `lineEnd`.
void WriteOutputText(std::string_view text, bool lineEnd);

// Writes OutputLine as a line of the translation file (with CR LF) and empties it.
void WriteOutputLine();

// Without WrapOutput, a long line of the file gives one output line as long: once it has
// grown long, its beginning is written ahead, up to a non-blank character well before its
// end. What stays in OutputLine begins with that character, so that OutputLine is neither
// empty nor all blanks, and its end is there to be changed as before.
void WriteSettledOutput();

// Before character `c` (its UTF-8 bytes) is appended: with WrapOutput on and OutputLine
// exactly OutputWidth characters long, the line is written (when `c` is a blank or the line ends in one) or
// broken at its last blank, its last word going on in the new OutputLine.
void WrapBeforeCharacter(std::string_view c);

// Before a translation of `length` characters is appended: with WrapOutput on, when the
// line would grow beyond OutputWidth characters, it is written (without a trailing blank; also when
// it ends in a letter, "-", "\" or "/") or broken at its last blank. Nothing happens to
// an empty line.
void WrapBeforeWord(size_t length);

// Before a translation chosen from the list: a line that would grow beyond 72
// characters is written (without a trailing blank), whatever WrapOutput says.
void WrapBeforeChosenWord(size_t length);

// Something other than the next translation follows a translation that combines with the
// next one (JoinNext): its "-" stays in OutputLine when `keepHyphen` ("Kinder- Garten"),
// and goes otherwise ("Kinder.").
void EndJoin(bool keepHyphen);

}  // namespace translation
