#include "translation/source_reader.h"

#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "store/text_position.h"
#include "translation/engine_state.h"
#include "translation/utf8_text.h"

namespace translation {

namespace {

// A line of the file is read in pieces of at most this many bytes; a longer one goes on
// where the piece ended, which is after a blank where the piece has one.
constexpr size_t kChunk = 65536;
// A source line is taken from the first this many bytes of what is left of the piece, or
// from twice as many while they do not hold a whole source line and the blanks after it:
// a source line costs its own length, not that of the piece.
constexpr size_t kFirstWindow = 1024;
constexpr size_t kTabWidth = 8;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Deeper indentation is cut to this, so that a line keeps room for its text.
constexpr size_t kLongestIndentation = 40;

struct Source {
  platform::TextFile file;
  std::string path;             // full DOS path
  bool noFile = false;          // the last OpenSource found no ordinary file
  platform::TextEncoding encoding = platform::TextEncoding::Utf8;
  std::string pending;          // a piece of the file's current line
  size_t pendingAt = 0;         // pending's bytes before this have been taken
  int64_t pendingPosition = 0;  // the file position of pending's first byte
  int64_t position = 0;         // the file position of the next byte to read
  int64_t resumePosition = -1;  // where a line longer than one piece goes on
  bool continuing = false;      // the next read goes on inside a line of the file
  bool readFailed = false;      // a read error ended the source before its end
  bool lineRead = false;        // the last ReadSourceLine read a line, perhaps an empty one
};

Source source;

// The line in UTF-8, and for each of its bytes the offset in `raw` of the file's
// character it came from; no offsets when the line is `raw` itself. A UTF-8 line is
// taken as it is: a malformed byte in it goes through the translation unchanged, a
// character of its own that the screen shows by a stand-in.
std::string Decode(std::string_view raw, std::vector<size_t>& offsets) {
  offsets.clear();
  if (source.encoding == platform::TextEncoding::Utf8 || IsAscii(raw)) return std::string(raw);
  std::string text;
  text.reserve(raw.size() + raw.size() / 2);
  // An 8-bit encoding: each byte is a character.
  for (size_t pos = 0; pos < raw.size(); ++pos) {
    size_t before = text.size();
    if (static_cast<uint8_t>(raw[pos]) < 0x80)
      text += raw[pos];
    else
      text += platform::DecodeToUtf8(raw.substr(pos, 1), source.encoding);
    offsets.insert(offsets.end(), text.size() - before, pos);
  }
  return text;
}

// The byte offset in `raw` of the decoded text's character `index`.
size_t RawOffset(const std::vector<size_t>& offsets, size_t rawSize, size_t index) {
  if (offsets.empty()) return index;
  return index < offsets.size() ? offsets[index] : rawSize;
}

// The length of `raw` in whole characters: a piece that ends inside a UTF-8 sequence
// gives that sequence back to the next piece.
size_t CompleteSequencesLength(std::string_view raw) {
  if (source.encoding != platform::TextEncoding::Utf8) return raw.size();
  for (size_t back = 1; back <= 4 && back <= raw.size(); ++back) {
    auto c = static_cast<uint8_t>(raw[raw.size() - back]);
    if (c < 0x80) return raw.size();
    if (c >= 0xC0) {
      size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      return length > back ? raw.size() - back : raw.size();
    }
  }
  return raw.size();
}

// Where a piece of an over-long line of the file ends: after its last blank, so that no
// word is cut; without a blank at the end of complete characters.
size_t ChunkLength(std::string_view raw) {
  size_t blank = raw.substr(0, kChunk).rfind(' ');
  if (blank != std::string_view::npos && blank > 0) return blank + 1;
  return CompleteSequencesLength(raw.substr(0, kChunk));
}

bool PendingTaken() { return source.pendingAt >= source.pending.size(); }

void DropPending() {
  source.pending.clear();
  source.pendingAt = 0;
}

// The longest source line: two display rows, the second split at a blank where it can be.
// Returns the index at which the rest of `line` begins, or npos when all of it fits.
size_t FitToTwoRows(const std::string& line) {
  if (line.size() <= kAreaWidth) return std::string::npos;
  // The rows count characters: the split is found in the shown form, one byte a
  // character, and its place taken back to the line's bytes.
  std::string shown = ShownForm(line);
  DisplaySplit split = SplitForDisplay(shown);
  if (split.secondStart == std::string::npos) return std::string::npos;
  size_t limit = split.secondStart + kAreaWidth;
  if (shown.size() <= limit) return std::string::npos;
  size_t at = std::string::npos;
  for (size_t i = limit; i > split.secondStart; --i)
    if (shown[i] == ' ') {
      at = i;
      break;
    }
  // A word, an address or a name is never taken apart: one longer than the second row goes
  // on to its end there, and the screen shows what fits.
  if (at == std::string::npos) at = shown.find(' ', limit);
  if (at == std::string::npos) return at;
  return shown.size() == line.size() ? at : SizeOfCharacters(line, at);
}

// Tabs become blanks: in the indentation up to the next multiple of eight columns, so
// that an indented block keeps its shape; inside the line one blank each.
// `indentation` is the number of characters of `text` the indentation took, `blanks` the
// number of blanks it became.
std::string WithBlanksForTabs(const std::string& text, size_t& indentation, size_t& blanks) {
  std::string line;
  line.reserve(text.size());
  size_t i = 0;
  for (; i < text.size() && (text[i] == ' ' || text[i] == '\t'); ++i)
    line.append(text[i] == '\t' ? kTabWidth - line.size() % kTabWidth : 1, ' ');
  if (line.size() > kLongestIndentation) line.resize(kLongestIndentation);
  indentation = i;
  blanks = line.size();
  for (; i < text.size(); ++i) line += text[i] == '\t' ? ' ' : text[i];
  return line;
}

// The file's encoding, from all of its bytes.
platform::TextEncoding DetectSourceEncoding(const std::string& dosPath) {
  platform::TextFile file;
  platform::TextEncodingDetector detector;
  if (!platform::OpenTextRead(file, dosPath, 65536)) {
    platform::IOResult();  // the caller's own opening reports the failure
    return platform::TextEncoding::Utf8;
  }
  // Every byte counts, also far into a long line, which is fed in parts.
  while (!platform::AtEndOfFile(file)) {
    std::string part = platform::ReadLinePart(file, kChunk);
    detector.Feed(part);
    if (part.size() < kChunk) detector.Feed("\n");  // the line ended
    if (platform::IOResult() != 0) break;  // what could be read decides
  }
  platform::CloseText(file);
  platform::IOResult();  // a file only read: nothing to lose on closing
  return detector.Result();
}

}  // namespace

DisplaySplit SplitForDisplay(const std::string& line) {
  if (line.size() <= kAreaWidth) return {line.size(), std::string::npos};
  // Before the last blank at or before position 73; without one, after character 72.
  for (size_t i = kAreaWidth; i > 0; --i)
    if (line[i] == ' ') return {i, i + 1};
  return {kAreaWidth, kAreaWidth};
}

bool OpenSource(const std::string& dosPath) {
  DropPending();
  source.resumePosition = -1;
  source.continuing = false;
  source.readFailed = false;
  source.lineRead = false;
  source.path = platform::ExpandPath(dosPath);
  // A FIFO without a writer would block the open, a device would never end, and a stream
  // the program holds is its terminal. (vdict copies a stream it is handed into a file.)
  source.noFile = platform::IsSpecialFile(dosPath);
  if (source.noFile) {
    platform::IOResult();  // UnopenedSourceFault says why
    return false;
  }
  source.encoding = DetectSourceEncoding(dosPath);
  source.position = 0;
  if (platform::OpenTextRead(source.file, dosPath, 4096)) return true;
  platform::IOResult();  // UnopenedSourceFault says why
  return false;
}

TranslationFault UnopenedSourceFault() {
  return {source.noFile ? TranslationError::TextNoRegularFile : TranslationError::TextMissing,
          source.path};
}

const std::string& SourcePath() { return source.path; }

void CloseSource() {
  if (source.file.mode != platform::FileMode::Closed) platform::CloseText(source.file);
  platform::IOResult();  // closing a file only read loses nothing
  DropPending();
  source.resumePosition = -1;
  source.continuing = false;
}

platform::TextEncoding SourceEncoding() { return source.encoding; }

void ReadSourceLine() {
  source.lineRead = !SourceAtEnd();
  bool continuing = source.continuing;
  if (PendingTaken()) {
    source.pendingAt = 0;
    source.pendingPosition = source.position;
    size_t taken = 0;
    source.pending = platform::ReadLinePart(source.file, kChunk + 1, taken);
    source.position += static_cast<int64_t>(taken);
    if (source.pending.size() > kChunk) {
      source.pending.resize(ChunkLength(source.pending));
      source.resumePosition = source.pendingPosition + static_cast<int64_t>(source.pending.size());
    }
  }
  // A failed read ends the source like its end: what was read is translated, and
  // SourceReadFailed tells the translation that the text was not read to its end.
  if (platform::IOResult() != platform::io::Ok) source.readFailed = true;

  // The byte-order mark at the start of a UTF-8 file marks its encoding; it is no text.
  if (source.pendingPosition == 0 && source.pendingAt == 0 &&
      source.encoding == platform::TextEncoding::Utf8 &&
      std::string_view(source.pending).starts_with(kByteOrderMark))
    source.pendingAt = kByteOrderMark.size();
  std::string_view left = std::string_view(source.pending).substr(source.pendingAt);
  std::string_view raw;
  std::vector<size_t> offsets;
  std::string line;
  size_t indentation = 0, blanks = 0, rest = std::string::npos, next = 0;
  for (size_t window = kFirstWindow;; window *= 2) {
    bool all = left.size() <= window;
    raw = all ? left : left.substr(0, CompleteSequencesLength(left.substr(0, window)));
    line = WithBlanksForTabs(Decode(raw, offsets), indentation, blanks);
    if (continuing) {
      line.erase(0, blanks);  // inside a line of the file there is no indentation
      blanks = 0;
    }
    rest = FitToTwoRows(line);
    if (rest != std::string::npos) {
      next = line.find_first_not_of(' ', rest);
      if (next == std::string::npos) next = line.size();
    }
    // Decoding goes character by character, so the window gives the source line that all
    // of the piece gives once the line and the blanks after it end inside the window.
    if (all || (rest != std::string::npos && next < line.size())) break;
  }

  // A piece that a longer line of the file goes on after keeps the blanks it ends with:
  // they join it to the next piece, and they tell the translation that the line goes on.
  if (rest != std::string::npos) {
    size_t textIndex = next - blanks + indentation;
    source.pendingAt += RawOffset(offsets, raw.size(), textIndex);
    source.continuing = true;
    line.resize(next);
  } else {
    source.pendingAt = source.pending.size();
  }
  if (PendingTaken()) {
    DropPending();
    if (source.resumePosition >= 0) {
      // The rest of this line of the file is read from where its piece ended.
      store::TextFileSeek(source.file, source.resumePosition);
      source.position = source.resumePosition;
      source.resumePosition = -1;
      source.continuing = true;
      platform::IOResult();  // seeking within the file just read cannot fail
    } else {
      line.erase(line.find_last_not_of(' ') + 1);
      source.continuing = false;
    }
  }
  if (line.find_first_not_of(' ') == std::string::npos) line.clear();
  Engine.NextLine = std::move(line);
}

bool SourceReadFailed() { return source.readFailed; }

bool NextLineRead() { return source.lineRead; }

bool SourceAtEnd() {
  return PendingTaken() && source.resumePosition < 0 && platform::AtEndOfFile(source.file);
}

int64_t SourcePosition() {
  return PendingTaken() ? source.position
                        : source.pendingPosition + static_cast<int64_t>(source.pendingAt);
}

int64_t SourceSize() { return store::TextFileSize(source.file); }

std::string OlderReading(std::string_view line) {
  std::string cp437;
  cp437.reserve(line.size());
  for (size_t pos = 0; pos < line.size();) {
    size_t length = CharacterSize(line, pos);
    std::string_view character = line.substr(pos, length);
    pos += length;
    if (static_cast<uint8_t>(character[0]) < 0x80) {
      cp437 += character;
      continue;
    }
    std::string piece = platform::DecodeToCp437(character, platform::TextEncoding::Utf8);
    // A glyph at the position of a control code came as a stand-in.
    if (piece.size() == 1 && static_cast<uint8_t>(piece[0]) < 0x20)
      piece = piece[0] == '\x18' ? "^" : piece[0] == '\x19' ? "v" : "?";
    cp437 += piece;
  }
  return cp437;
}

void SeekSource(int64_t position) {
  DropPending();
  source.resumePosition = -1;
  // Inside a line of the file unless the byte before the position ends a line.
  source.continuing = false;
  if (position > 0) {
    store::TextFileSeek(source.file, position - 1);
    int before = platform::PeekChar(source.file);
    source.continuing = before != '\n' && before != '\r' && before >= 0;
  }
  store::TextFileSeek(source.file, position);
  source.position = position;
}

}  // namespace translation
