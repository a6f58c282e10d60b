// maintenance/entries/entry_write.h — one entry written into its letter file, and the letter's
// index record renewed after it.
#pragma once

#include <cstdint>
#include <string>

namespace maintenance {

// Writes `line` (key "*" codes "*" translations) as the entry of `key` into the letter
// file of the key's initial in the current direction: in place of the key's line — where
// the lookup found it (`foundAt`, −1 when it found none), or wherever it is now — or at
// its place in the file's order; an empty `line` deletes the key's line. The file is read
// afresh and replaced as a whole, so that what another program changed since the lookup
// stays, and a failure leaves the old file. Then the letter's index record is rebuilt.
// False after a message: 2 when the letter file cannot be read, 11 when it or the index
// is read-only or cannot be replaced, 14 when the temporary file beside it cannot be
// created, 8 when writing fails; the index's own messages.
bool WriteEntry(const std::string& key, const std::string& line, int64_t foundAt);

}  // namespace maintenance
