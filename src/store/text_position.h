// store/text_position.h — byte positions in buffered text files, so that reading by lines
// can jump to a byte offset (dictionary lookup) and go on normally afterwards.
//
// Errors are not returned: they become the pending I/O result (platform/files.h) and the
// position or size returned is 0.
#pragma once

#include <cstdint>

#include "platform/files.h"

namespace store {

// The position of the next character to be read, or, while writing, the position after
// the characters still in the buffer.
int64_t TextFilePosition(platform::TextFile& f);

// The size of a file open for reading (reading goes on where it was); TextFilePosition
// for a file open for writing; 0 and I/O result 1 for a closed file.
int64_t TextFileSize(platform::TextFile& f);

// Makes the next read start at `position`. Nothing happens when the file is already
// there (the buffer is kept); otherwise a write buffer is written out first and the
// buffer is discarded.
void TextFileSeek(platform::TextFile& f, int64_t position);

}  // namespace store
