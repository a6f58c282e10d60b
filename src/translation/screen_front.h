// translation/screen_front.h — the translation screen as the front of a text
// translation: the source, the output and the choices on the screen (translation_screen.h,
// choice_list.h), questions in confirmation boxes, errors as messages on the status line,
// Esc and F4 between words.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/screen_front.h is internal to the translation; other parts of the program use its public headers"
#endif

#include "translation/front.h"

namespace translation {

TranslationFront& ScreenFront();

}  // namespace translation
