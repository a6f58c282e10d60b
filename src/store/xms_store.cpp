// The string store: a byte arena with the bookkeeping of one extended-memory block.
//
// The block's size (capacity + 1) grows in 16 KB steps, each step claimed from the
// platform's extended-memory budget so that a full budget refuses as a driver would. The
// memory behind it grows by half its size at a time, so that filling the store with a
// large file costs time in proportion to its size.
#include "store/xms_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/memory.h"
#include "state/run_state.h"

namespace store {

XmsStoreState XmsStore;

namespace {

constexpr uint32_t kBlockStep = 16 * 1024;
constexpr uint32_t kReadSize = kMaxLineText + 1;  // the longest read of one line
constexpr uint32_t kMinimumFreeKb = 256;  // below this the store is not used
constexpr uint16_t kHandle = 1;           // the one block there is
// The block stays below 2 GB, so that an offset leaves the top bit of 32 free (the line
// list marks its heap copies with it).
constexpr size_t kLargestBlock = size_t{1} << 31;

// The block: `size` (capacity + 1) bytes while one is held, in `allocated` bytes of memory.
struct Arena {
  char* bytes = nullptr;
  size_t size = 0;
  size_t allocated = 0;
};

Arena arena;

// One more 16 KB step, claimed from the budget; the memory behind it grows by half.
bool Grow() {
  size_t size = arena.size + kBlockStep;
  if (size >= kLargestBlock || !platform::ClaimExtended(kBlockStep)) return false;
  if (size > arena.allocated) {
    size_t allocated = std::max(size, arena.allocated + arena.allocated / 2);
    auto* bytes = static_cast<char*>(std::realloc(arena.bytes, allocated));
    if (bytes == nullptr) {
      platform::ReleaseExtended(kBlockStep);
      return false;
    }
    arena.bytes = bytes;
    arena.allocated = allocated;
  }
  std::memset(arena.bytes + arena.size, 0, kBlockStep);
  arena.size = size;
  return true;
}

}  // namespace

bool StoreAvailable() { return platform::ExtendedMemoryFreeKb() >= kMinimumFreeKb; }

// The block held goes back to the budget; the bookkeeping starts again from nothing.
void StoreReset() {
  platform::ReleaseExtended(arena.size);
  std::free(arena.bytes);
  arena = Arena{};
  XmsStore = XmsStoreState{};
}

uint32_t StoreText(std::string_view text) {
  state::FailureFlag = false;
  if (XmsStore.handle == 0) {
    if (!Grow()) {
      state::FailureFlag = true;
      return 0;
    }
    XmsStore.handle = kHandle;
    XmsStore.nextFree = 0;
    XmsStore.capacity = kBlockStep - 1;
  }
  XmsStore.lastOffset = XmsStore.lastStored = XmsStore.nextFree;
  // Keeps room to read a whole line from the start of this text.
  if (XmsStore.nextFree + kReadSize > XmsStore.capacity) {
    if (!Grow()) {
      state::FailureFlag = true;
      return 0;
    }
    XmsStore.capacity += kBlockStep;
  }
  size_t length = StoredLength(text);
  XmsStore.nextFree += static_cast<uint32_t>(length + 1);
  // The text, its NUL and, for an even length, one more byte (whole words).
  char* target = arena.bytes + XmsStore.lastOffset;
  std::memcpy(target, text.data(), length);
  target[length] = '\0';
  if (length % 2 == 0) target[length + 1] = '\0';
  return XmsStore.lastOffset;
}

void StoreRead(uint32_t offset, size_t words, char* buffer) {
  if (XmsStore.handle == 0 || offset >= arena.size) return;
  XmsStore.lastOffset = offset;
  size_t room = std::min(words * 2, arena.size - offset);
  const char* text = arena.bytes + offset;
  size_t length = strnlen(text, room);
  std::memcpy(buffer, text, length < room ? length + 1 : room);
}

// Writes whole words over the old text and its NUL only: (oldLength + 1) div 2 words.
// With an even oldLength the old NUL stays, which ends a new text of the same length.
void StoreOverwrite(uint32_t offset, const std::string& text, size_t oldLength) {
  size_t bytes = (oldLength + 1) / 2 * 2;
  if (XmsStore.handle == 0 || offset + bytes > arena.size) return;
  char* target = arena.bytes + offset;
  size_t copied = std::min(text.size(), oldLength);
  std::memcpy(target, text.data(), copied);
  std::memset(target + copied, 0, bytes - copied);
}

// The block itself is released by StoreReset, which also forgets it.
void StoreRelease() { StoreReset(); }

size_t StoreBytesAllocated() { return arena.allocated; }

}  // namespace store
