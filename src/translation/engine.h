// translation/engine.h — the run of a text translation, for the parts of the engine and
// its two fronts.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/engine.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <optional>
#include <string>

#include "translation/front.h"
#include "translation/text_translation.h"

namespace translation {

// Runs a whole translation of the source at `dosPath`, or its continuation for
// kContinuationName, with `front` watching it; as TranslateText otherwise.
std::optional<EntryRequest> RunTranslation(const std::string& dosPath, TranslationFront& front,
                                           const std::optional<std::string>& changedTranslations);

// The front of the running translation (the screen's between translations).
TranslationFront& Front();

// InterruptTranslation for the engine: TranslationResumable := `resumable` when the
// record was written; otherwise the flags say again what "varomik.tmp" still holds.
void EndInterrupted(bool resumable);

// The user took the similar segment offered in the choice for one of its words: its
// stored translation goes in for the rest of the segment, marked as from the memory.
// False when no offer was taken.
bool TookOfferedSegment();

}  // namespace translation
