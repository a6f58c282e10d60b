// translation/pick_translation.h — the translation of a found word or word group
// according to SelectionMode, and the prompt for an unknown word.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/pick_translation.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <string>

#include "translation/engine_state.h"

namespace translation {

// For `word` (CurrentWord, its key as found in the text): takes the first translation
// (state::selection::First), all of them in brackets (All), or the user's choice (Ask),
// shows it and appends it to OutputLine: with a capital at a sentence start, and a
// translation ending in "-" joined to the next one. Sets FailureFlag when the user
// cancels the choice or leaves it for a menu.
void PickTranslation(const WordSlot& word);

// After a continuation: whether the "-" that OutputLine ends in is that of a translation
// that combines with the next one (JoinNext), told from the source: a "-" of the source
// stands right before where the output stands in CurrentLine (CurrentWord's key ends
// there when the translation stopped in its choice).
bool OutputAwaitsJoin();

}  // namespace translation
