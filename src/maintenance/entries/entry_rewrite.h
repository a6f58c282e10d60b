// maintenance/entries/entry_rewrite.h — one entry line put into, changed in or taken out of the
// bytes of a letter file, everything else left byte for byte as it was.
//
// The entries of a letter file are its lines before the first empty line, in descending
// key order (maintenance/key_order.h); lines end at CR, LF or CR LF. A line written here
// is followed by a single CR when a line follows it, and the file keeps the end it had:
// with or without a line end after its last line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace maintenance {

// Where the line of a key is, or where it belongs.
struct KeyPlace {
  size_t start = 0;    // the line's first byte, or where a new line goes in
  size_t next = 0;     // after the line and its line end (start for a new line)
  bool exists = false;  // a line of that key is there
};

// The key's line when `foundAt` (a byte offset, or −1) is the start of an entry line of
// that key, as a lookup reports it; otherwise the first entry line whose key sorts at or
// below `key`, found by bisection: the key's own line when the keys are the same, and
// else the place of a new line. This is the file's order also for keys that run on
// beyond their first word ("house zebra" before "house wren", not behind "house").
KeyPlace FindKeyPlace(std::string_view bytes, std::string_view key, int64_t foundAt);

// The bytes with `line` in place of the line at `place` (or put in there when none
// exists); an empty `line` removes the line with one line end. The result is three parts
// that follow each other, two of them views into `bytes`, so that a large file is written
// out without being copied.
struct SplicedFile {
  std::string_view before;
  std::string middle;
  std::string_view after;
};
SplicedFile SpliceEntryLine(std::string_view bytes, const KeyPlace& place, std::string_view line);

}  // namespace maintenance
