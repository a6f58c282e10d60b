// translation/memory_use.h — which translation memory a text translation takes its
// finished segments from, and what it found there.
#pragma once

#include <cstddef>

#include "memory/translation_memory.h"
#include "state/settings.h"

namespace translation {

// The language a translation in `direction` translates from.
memory::Language SourceLanguageOf(state::Direction direction);

struct MemoryMatches {
  size_t exact = 0;    // segments given their stored translation
  size_t similar = 0;  // segments translated afresh that the memory holds a similar one of
};

// The memory the translations from now on use (none: null), and whether they look for
// similar segments too, which costs more than the exact ones. The counts start at 0.
void UseMemory(const memory::TranslationMemory* memory, bool findSimilar);

// What the translations since UseMemory found.
MemoryMatches MemoryMatchCounts();

// The memory in use while it lives, and none again after it.
class MemoryScope {
 public:
  MemoryScope(const memory::TranslationMemory* memory, bool findSimilar) {
    UseMemory(memory, findSimilar);
  }
  ~MemoryScope() { UseMemory(nullptr, false); }
  MemoryScope(const MemoryScope&) = delete;
  MemoryScope& operator=(const MemoryScope&) = delete;
};

}  // namespace translation
