// Byte positions in buffered text files: the handle's offset corrected by what the
// buffer holds and has not yet been read (or written).
#include "store/text_position.h"

namespace store {

using platform::FileMode;
using platform::TextFile;

int64_t TextFilePosition(TextFile& f) {
  int64_t offset = platform::SeekHandle(f, 0, platform::kSeekCurrent);
  if (offset < 0) return 0;
  // While reading, the handle stands after the buffered characters; while writing,
  // bufferEnd is 0 and the characters in the buffer still lie ahead of the handle.
  return offset - static_cast<int64_t>(f.bufferEnd) + static_cast<int64_t>(f.bufferPos);
}

int64_t TextFileSize(TextFile& f) {
  switch (f.mode) {
    case FileMode::Writing:
      return TextFilePosition(f);
    case FileMode::Reading: {
      // The handle is put back where it stood, so the buffer stays valid and reading
      // goes on exactly where it was.
      int64_t offset = platform::SeekHandle(f, 0, platform::kSeekCurrent);
      if (offset < 0) return 0;
      int64_t size = platform::SeekHandle(f, 0, platform::kSeekEnd);
      if (size < 0) return 0;
      if (platform::SeekHandle(f, offset, platform::kSeekSet) < 0) return 0;
      return size;
    }
    case FileMode::Closed:
      break;
  }
  platform::SetIOResult(platform::io::InvalidFunction);
  return 0;
}

void TextFileSeek(TextFile& f, int64_t position) {
  if (TextFilePosition(f) == position) return;
  if (f.mode == FileMode::Writing) platform::FlushTextBuffer(f);
  f.bufferPos = 0;
  f.bufferEnd = 0;
  platform::SeekHandle(f, position, platform::kSeekSet);
}

}  // namespace store
