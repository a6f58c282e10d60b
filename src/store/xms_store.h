// store/xms_store.h — the extended-memory string store: one growing arena into which the
// line lists pack their texts while XmsInUse, each text followed by its NUL.
//
// The bookkeeping is that of an extended-memory block handled in 16 KB steps: the first
// text lands at offset 0; the block grows by 16 KB whenever fewer than 2048 bytes would
// remain after `next free`, so that 2048 bytes can always be read from the start of any
// stored text. Texts are moved in whole 16-bit words. Space of replaced or deleted texts
// is never compacted; the whole block is released when a list empties. The block stays
// below 2 GB.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

struct XmsStoreState {
  uint16_t handle = 0;      // 0: no block held
  uint32_t nextFree = 0;    // where the next text goes
  uint32_t lastOffset = 0;  // the text stored (or line read) last
  // Where StoreText put the text it stored last, which nothing follows in the block; no
  // offset while none was stored.
  uint32_t lastStored = UINT32_MAX;
  uint32_t capacity = 0;    // highest offset the block holds: its size minus 1
};

extern XmsStoreState XmsStore;

// The longest text that can be read back in one 2048-byte read, its NUL included; longer
// texts are cut to it. A line of 510 characters in UTF-8 takes up to 2040 bytes.
constexpr size_t kMaxLineText = 2047;

// The length a line text is kept with: up to its first NUL, at most kMaxLineText.
inline size_t StoredLength(std::string_view text) {
  std::string_view kept(text.data(), std::min(text.size(), kMaxLineText));
  return std::min(kept.find('\0'), kept.size());
}

// At least 256 KB of extended memory are free (the platform's memory answer).
bool StoreAvailable();
// No block held: the bookkeeping back to 0 and the arena's memory given back.
void StoreReset();
// Appends a text; returns its offset (also left in lastOffset). FailureFlag when the
// block cannot be allocated or grown.
uint32_t StoreText(std::string_view text);
// Copies the text at `offset` with its NUL into `buffer`, at most `words` 16-bit words:
// the read stops at the text's end, so a short line costs no more than its bytes. The
// offset becomes lastOffset.
void StoreRead(uint32_t offset, size_t words, char* buffer);
// Writes `text` over an old text at `offset` that was not shorter (oldLength).
void StoreOverwrite(uint32_t offset, const std::string& text, size_t oldLength);
void StoreRelease();

// Bytes the arena really holds (for the memory figure of the benchmarks).
size_t StoreBytesAllocated();

}  // namespace store
