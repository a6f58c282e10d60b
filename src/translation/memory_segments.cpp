#include "translation/memory_segments.h"

#include "memory/segments.h"
#include "platform/reset.h"
#include "state/settings.h"

namespace translation {

namespace {

const memory::TranslationMemory* inUse = nullptr;
bool findSimilar = false;
MemoryMatches matches;

void ResetMemoryUse() {
  inUse = nullptr;
  findSimilar = false;
  matches = {};
}
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetMemoryUse);

memory::Language SourceLanguage() { return SourceLanguageOf(state::Settings.TranslationDirection); }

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
  inUse = memory && !memory->Empty() ? memory : nullptr;
  findSimilar = similar;
  matches = {};
}

MemoryMatches MemoryMatchCounts() { return matches; }

bool MemoryInUse() { return inUse != nullptr; }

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
  if (lineStart && lineEnds && (unit = Exact(rest))) length = rest.size();
  if (!unit && sentenceWhole && (unit = Exact(rest.substr(0, sentence)))) length = sentence;
  if (unit) {
    ++matches.exact;
    return MemorySegment{length, unit->target};
  }
  if (!(findSimilar || offerSimilar) || !sentenceWhole) return std::nullopt;
  auto like = inUse->FindSimilar(SourceLanguage(), rest.substr(0, sentence));
  if (!like) return std::nullopt;
  ++matches.similar;
  return MemorySegment{sentence, like->unit->target, true, like->percent};
}

}  // namespace translation
