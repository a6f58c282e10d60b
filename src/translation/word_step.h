// translation/word_step.h — one word of a text translation: the word or word group at
// the start of LineRest taken from the look-ahead, output and consumed.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/word_step.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <string>

namespace translation {

// The word step at a letter of LineRest. False when the translation stopped (it was
// interrupted: a cancelled or left choice, or a missing letter file).
bool WordStep();

// The rest of the word step for a known word whose key has been taken from LineRest:
// its translation picked and output, then the punctuation carried from NextLine. Also
// where a continuation goes on when it stopped in a choice.
bool OutputKnownWord();

// After a word (group) that ran on into NextLine: the punctuation marks right after it
// there are carried along into the output line.
void CarryPunctuation();

// The empty OutputLine begins with the indentation of `line`, whose first word went with
// the line before.
void BeginIndentedOutputLine(const std::string& line);

}  // namespace translation
