// memory/tmx.h — the translation memory as TMX 1.4b, the exchange format of translation
// tools, in UTF-8.
//
// Reading takes any tool's file: a translation unit gives a pair when it holds a German
// and an English variant ("de", "de-DE", "en-GB" …); its source language is its own
// srclang, else the header's; with "*all*" both directions are kept. Elements and
// attributes the memory has no use for are passed over; inline markup of a segment
// (bpt, ept, it, ph, ut, sub) is left out of its text, hi keeps its text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "memory/translation_memory.h"

namespace memory {

// Where a file stopped being readable: its 1-based line and, in English, what the XML
// parser or the reader found there.
struct TmxFault {
  int64_t line = 0;
  std::string reason;
};

// Adds the units of the TMX text to `memory`. False, with `fault` set, for text that is
// no well-formed XML or no TMX document; `memory` then holds what was read before it.
bool ReadTmx(std::string_view bytes, TranslationMemory& memory, TmxFault& fault);

// The whole memory as a TMX document.
std::string WriteTmx(const TranslationMemory& memory);

// A TMX date ("20270103T193000Z") and back; 0 for one that cannot be read.
std::string TmxDate(int64_t seconds);
int64_t ParseTmxDate(std::string_view date);

}  // namespace memory
