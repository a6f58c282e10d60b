// translation/memory_segments.h — the translation memory in a text translation: a source
// segment the memory holds is given its stored translation instead of the draft.
//
// A segment begins at the first character of a line or at a sentence within it, and is
// the rest of a line that ends there, or the sentence (memory/segments.h). A line that goes
// on in the next source line (a piece of a longer line, a word split at its end) offers
// only the sentences that end in it.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/memory_segments.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "translation/memory_use.h"

namespace translation {

// A segment of the source line found in the memory: its length in the line, and the
// stored translation (CP437) of the segment itself or, when `similar`, of one like it.
struct MemorySegment {
  size_t length = 0;
  std::string translation;
  bool similar = false;
  int percent = 100;
};

// The segment that begins at `start` of `line` (CP437) when the memory in use holds it;
// `lineEnds`: the line is the end of its line of the file. Without an exact match, and
// with `offerSimilar`, the most similar stored segment. Counts the exact matches and,
// when UseMemory asked for it or a similar one is offered, the similar ones.
std::optional<MemorySegment> SegmentFromMemory(std::string_view line, size_t start, bool lineEnds,
                                               bool offerSimilar);

// The memory is in use for the running translation.
bool MemoryInUse();

// While the user is asked, the stored translation of a segment like the one that begins
// at `start` of CurrentLine is offered until something of that segment goes into the
// translation: the user may take it in the choice for one of its words.
void OfferSegment(size_t start, MemorySegment segment);
// The offer stands for the word being chosen.
bool SegmentOffered();
// The user took the offer in the choice.
void AcceptOffer();
// The offer the user took, once: its stored translation, and its `length` as the part of
// the segment still in LineRest.
std::optional<MemorySegment> TakeAcceptedSegment();

}  // namespace translation
