/*
 * Looks up stretches of a source line in the translation memory and carries a similar match as an
 * offer until the user takes it or the output moves on. UseMemory sets the memory and clears
 * counts and offer; SegmentFromMemory then tries exact matches before similar ones. OfferSegment,
 * SegmentOffered, AcceptOffer and TakeAcceptedSegment work in that order on one shared offer, tied
 * to the state of Engine when it was made.
 */
#include "translation/memory_segments.h"

#include <cstdint>

#include "memory/segments.h"
#include "platform/reset.h"
#include "state/settings.h"
#include "translation/engine_state.h"

namespace translation {

namespace {

const memory::TranslationMemory* inUse = nullptr;
bool findSimilar = false;
MemoryMatches matches;

struct Offer {
  size_t start = 0;  // in CurrentLine
  MemorySegment segment;
  int32_t line = 0;         // LineNumber of CurrentLine
  size_t outputLength = 0;  // of OutputLine when the segment began
  bool accepted = false;
};
std::optional<Offer> offer;

void ResetMemoryUse() {
  inUse = nullptr;
  findSimilar = false;
  matches = {};
  offer.reset();
}
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetMemoryUse);

memory::Language SourceLanguage() { return SourceLanguageOf(state::Settings.TranslationDirection); }

// Needs inUse set: SegmentFromMemory checks that before it calls.
const memory::Unit* Exact(std::string_view segment) {
  std::string normalised = memory::NormaliseSegment(segment);
  return inUse->FindNormalised(SourceLanguage(), normalised);
}

}  // namespace

memory::Language SourceLanguageOf(state::Direction direction) {
  return direction == state::Direction::EnglishToGerman ? memory::Language::English
                                                        : memory::Language::German;
}

void UseMemory(const memory::TranslationMemory* memory, bool similar) {
  // An empty memory counts as none, so lookups end at once.
  inUse = memory && !memory->Empty() ? memory : nullptr;
  findSimilar = similar;
  matches = {};
  offer.reset();
}

MemoryMatches MemoryMatchCounts() { return matches; }

bool MemoryInUse() { return inUse != nullptr; }

void OfferSegment(size_t start, MemorySegment segment) {
  // Line number and output length are noted so that SegmentOffered can tell when either has
  // changed.
  offer = Offer{start, std::move(segment), Engine.LineNumber, Engine.OutputLine.size()};
}

bool SegmentOffered() {
  const EngineState& e = Engine;
  // The word being chosen has been taken from LineRest: it must lie in the segment, in
  // this line, and nothing of the segment may stand in the output yet.
  return offer && offer->line == e.LineNumber && offer->outputLength == e.OutputLine.size() &&
         e.CarriedText.empty() && e.LinePosition - 1 <= offer->start + offer->segment.length;
}

void AcceptOffer() {
  if (offer) offer->accepted = true;
}

std::optional<MemorySegment> TakeAcceptedSegment() {
  if (!offer || !offer->accepted) return std::nullopt;
  MemorySegment taken = std::move(offer->segment);
  // Shortened by the part already taken from the line: start 10, length 20 and LinePosition 16
  // give 30 - 15 = 15.
  taken.length = offer->start + taken.length - (Engine.LinePosition - 1);
  offer.reset();
  return taken;
}

std::optional<MemorySegment> SegmentFromMemory(std::string_view line, size_t start, bool lineEnds,
                                               bool offerSimilar) {
  if (!inUse) return std::nullopt;
  std::string_view rest = line.substr(start);
  bool lineStart = line.find_first_not_of(' ') == start;
  size_t sentence = memory::FirstSentenceLength(rest);
  // A sentence that runs to the end of a line that goes on is not all there.
  bool sentenceWhole = sentence < rest.size() || lineEnds;
  const memory::Unit* unit = nullptr;
  size_t length = 0;
  // The whole rest goes first, so a stored line of two sentences wins over its first sentence
  // alone.
  if (lineStart && lineEnds && (unit = Exact(rest))) length = rest.size();
  if (!unit && sentenceWhole && (unit = Exact(rest.substr(0, sentence)))) length = sentence;
  if (unit) {
    ++matches.exact;
    return MemorySegment{length, unit->target};
  }
  // Either the caller or UseMemory can ask for similar matches; they are sought for one whole
  // sentence, not for a line of several.
  if (!(findSimilar || offerSimilar) || !sentenceWhole) return std::nullopt;
  auto like = inUse->FindSimilar(SourceLanguage(), rest.substr(0, sentence));
  if (!like) return std::nullopt;
  ++matches.similar;
  return MemorySegment{sentence, like->unit->target, true, like->percent};
}

}  // namespace translation
