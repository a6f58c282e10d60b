// store/line_node.h — the node of a LineList, shared by the files of this subsystem.
#pragma once

#ifndef VAROMIK_INTERNAL_STORE
#error "store/line_node.h is internal to the storage core; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <cstdint>

#include "store/line_list.h"

namespace store {

// Where a line's text lives: the text at an offset in the string store, or, with
// kHeapText set, its own NUL-terminated heap copy in that slot of the heap copies. Each
// node knows which, so a node is released correctly whatever XmsInUse says at that
// moment. The store stays below 2 GB (xms_store.h), so an offset never has the bit.
struct TextReference {
  static constexpr uint32_t kHeapText = uint32_t{1} << 31;
  uint32_t value = 0;
  bool OnHeap() const { return (value & kHeapText) != 0; }
};

// 20 bytes a line, so that a text of millions of lines costs little more than its texts:
// the text, the origin record as a slot of the origin records (0: none), the line above
// as a node number (0: none) and the line below as a pointer, which a walk down the text
// follows without a look-up. Packed to 4 bytes: the pointer may stand unaligned.
#pragma pack(push, 4)
struct LineNode {
  TextReference text;
  uint32_t origin = 0;
  uint32_t previous = 0;
  LineNode* next = nullptr;
};
#pragma pack(pop)

// The node of a number, and the number of a node; 0 stands for null.
LineNode* NodeOf(uint32_t number);
uint32_t NumberOf(const LineNode* node);
inline LineNode* Next(const LineNode* node) { return node->next; }
inline LineNode* Previous(const LineNode* node) { return NodeOf(node->previous); }
// A node's origin record (null: none); the slot refers to it while the node holds it.
LineOrigin* OriginAt(uint32_t slot);

// Copies `words` 16-bit words of the text into `buffer` (at most up to its NUL for a heap
// copy), as the store's read does; a text longer than that arrives without its NUL.
void ReadText(const TextReference& text, size_t words, char* buffer);

}  // namespace store
