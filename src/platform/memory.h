// platform/memory.h — the memory budget that stands in for the PC's small heap and its
// extended memory.
//
// The program's containers claim and release what they hold; the largest free block is
// what is left of the budget. The default budgets are generous, so that a pathological
// file ends in "Speichergrenze erreicht !" rather than in the kernel's out-of-memory
// killer; tests lower them to reach every out-of-memory path.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Conventional heap.
size_t LargestFreeBlock();
void ClaimHeap(size_t bytes);
void ReleaseHeap(size_t bytes);
size_t HeapInUse();
void SetHeapBudget(size_t bytes);

// Extended memory: the free amount in KB, and claims for the string store's block.
uint32_t ExtendedMemoryFreeKb();
bool ClaimExtended(size_t bytes);  // false when the budget does not allow it
void ReleaseExtended(size_t bytes);
void SetExtendedBudget(size_t bytes);

// Both budgets back to their defaults, nothing claimed.
void ResetMemoryBudget();

}  // namespace platform
