// translation/choice_list.h — the user's choice among the translations of an entry
// ("ja   " mode): the translations packed into lines of the choice area, two of them
// visible, with markers, a highlighted translation under the cursor, keys and clicks.
//
// The lines are held in SharedLineList, with XmsInUse off, for the duration of one
// choice; the list is empty again afterwards.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/choice_list.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <string>

#include "translation/front.h"

namespace translation {

// Lets the user choose one of `translations` (separated by "/"): Chosen with the chosen
// (or edited) text; with FailureFlag set Cancelled when the user cancels, LeftForEntry
// when the user leaves for the "Datei" or "Wörterbuch" menu (EventCode Left or Right;
// the engine makes the word its EntryRequest). F4 takes the translation under the cursor and
// switches SelectionMode to "erste". With `memoryOffered` (the status line shows the
// translation of a similar segment, SegmentOffered) Ctrl+T gives FromMemory.
ChoiceOutcome ChooseTranslation(const std::string& translations, std::string& chosen,
                                bool memoryOffered = false);

}  // namespace translation
