// translation/word_translation.h — translating words and word groups typed by the user.
#pragma once

#include <string>

namespace translation {

// The "Wort übersetzen" window: asks for a word, a word group or a short sentence, shows
// the translations (with their remarks) of every dictionary key found in it and the
// unknown words in red, and asks again after any key, until Esc or a click on the close
// box. Changes no file. Returns at once after message 13 when the index is missing, and
// without a message when a word's letter file is missing. The caller redraws its screen
// afterwards; the event queue is empty and EventCode 0.
void WordTranslationDialog();
// As above, the first input field holding `offered` (CP437) to be edited or confirmed.
void WordTranslationDialogOffering(const std::string& offered);

}  // namespace translation
