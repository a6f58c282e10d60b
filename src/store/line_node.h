// store/line_node.h — the node of a LineList, shared by the files of this subsystem.
#pragma once

#ifndef VAROMIK_INTERNAL_STORE
#error "store/line_node.h is internal to the storage core; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <cstdint>

#include "store/line_list.h"

namespace store {

// Where a line's text lives: its own NUL-terminated heap copy, or, when `heap` is null,
// the text at `offset` in the string store. Each node knows which, so a node is released
// correctly whatever XmsInUse says at that moment.
struct TextReference {
  char* heap = nullptr;
  uint32_t offset = 0;
};

struct LineNode {
  TextReference text;
  LineOrigin* origin = nullptr;  // owned; only for lines whose file form is not their text
  LineNode* previous = nullptr;
  LineNode* next = nullptr;
};

// Copies `words` 16-bit words of the text into `buffer` (at most up to its NUL for a heap
// copy), as the store's read does; a text longer than that arrives without its NUL.
void ReadText(const TextReference& text, size_t words, char* buffer);

}  // namespace store
