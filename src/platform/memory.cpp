/*
 * Keeps two independent byte counts, heap and extended, each measured against its own budget.
 * Nothing is allocated here, so callers must pair their claims and releases themselves. ClaimHeap
 * books without a test, whereas ClaimExtended tests and books in one step.
 */
#include "platform/memory.h"

#include <algorithm>

#include "platform/reset.h"

namespace platform {
namespace {

constexpr size_t kDefaultHeapBudget = size_t{1} << 30;      // 1 GiB
constexpr size_t kDefaultExtendedBudget = size_t{1} << 30;  // 1 GiB

size_t heapBudget = kDefaultHeapBudget;
size_t heapUsed = 0;
size_t extendedBudget = kDefaultExtendedBudget;
size_t extendedUsed = 0;

[[maybe_unused]] const bool registered = RegisterStateReset(ResetMemoryBudget);

}  // namespace

// Usage can exceed the budget, because ClaimHeap does not test and SetHeapBudget may lower the
// limit later; the comparison keeps the unsigned subtraction from wrapping.
size_t LargestFreeBlock() { return heapUsed >= heapBudget ? 0 : heapBudget - heapUsed; }
void ClaimHeap(size_t bytes) { heapUsed += bytes; }
void ReleaseHeap(size_t bytes) { heapUsed -= std::min(bytes, heapUsed); }
size_t HeapInUse() { return heapUsed; }
void SetHeapBudget(size_t bytes) { heapBudget = bytes; }

uint32_t ExtendedMemoryFreeKb() {
  size_t free = extendedUsed >= extendedBudget ? 0 : extendedBudget - extendedUsed;
  // Rounds down to whole KB, so 1535 free bytes give 1.
  return static_cast<uint32_t>(std::min<size_t>(free / 1024, UINT32_MAX));
}

bool ClaimExtended(size_t bytes) {
  if (extendedUsed + bytes > extendedBudget) return false;
  extendedUsed += bytes;
  return true;
}

void ReleaseExtended(size_t bytes) { extendedUsed -= std::min(bytes, extendedUsed); }
void SetExtendedBudget(size_t bytes) { extendedBudget = bytes; }

void ResetMemoryBudget() {
  heapBudget = kDefaultHeapBudget;
  heapUsed = 0;
  extendedBudget = kDefaultExtendedBudget;
  extendedUsed = 0;
}

}  // namespace platform
