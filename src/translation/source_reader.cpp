#include "translation/source_reader.h"

#include <string_view>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/cp437_literal.h"
#include "store/text_position.h"
#include "translation/engine_state.h"
#include "ui/errors.h"

namespace translation {

namespace {

// A line of the file is read in pieces of at most this many bytes; a longer one goes on
// where the piece ended.
constexpr size_t kChunk = 65536;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using platform::literals::operator""_cp;

struct Source {
  platform::TextFile file;
  std::string path;             // full DOS path
  bool noFile = false;          // the last OpenSource found no ordinary file
  std::string pending;          // bytes of the file's current line not yet taken
  int64_t pendingPosition = 0;  // the file position of pending's first byte
  int64_t resumePosition = -1;  // where a line longer than one piece goes on
};

Source source;

bool HasNonAscii(std::string_view raw) {
  for (char c : raw)
    if (static_cast<uint8_t>(c) >= 0x80) return true;
  return false;
}

// Decodes one UTF-8 character at raw[pos] into CP437; returns the bytes it took.
size_t DecodeOne(std::string_view raw, size_t pos, char& out) {
  char32_t u = 0;
  int taken = platform::DecodeUtf8(raw, pos, u);
  if (taken <= 0) {
    out = '?';
    return 1;
  }
  int c = platform::NearestCp437(u);
  out = c < 0 ? '?' : static_cast<char>(c);
  return static_cast<size_t>(taken);
}

std::string Decode(std::string_view raw, bool utf8) {
  if (!utf8) return std::string(raw);
  std::string text;
  text.reserve(raw.size());
  for (size_t pos = 0; pos < raw.size();) {
    char c;
    pos += DecodeOne(raw, pos, c);
    text += c;
  }
  return text;
}

// The byte offset in `raw` of the decoded text's character `index`.
size_t RawOffset(std::string_view raw, bool utf8, size_t index) {
  if (!utf8) return index;
  size_t pos = 0;
  for (char c; index > 0 && pos < raw.size(); --index) pos += DecodeOne(raw, pos, c);
  return pos;
}

// A piece that ends inside a UTF-8 sequence gives that sequence back to the next piece.
size_t CompleteSequencesLength(std::string_view raw) {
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

// The longest source line: two display rows, the second split at a blank where it can be.
// Returns the index at which the rest of `line` begins, or npos when all of it fits.
size_t FitToTwoRows(const std::string& line) {
  DisplaySplit split = SplitForDisplay(line);
  if (split.secondStart == std::string::npos) return std::string::npos;
  size_t limit = split.secondStart + kAreaWidth;
  if (line.size() <= limit) return std::string::npos;
  for (size_t i = limit; i > split.secondStart; --i)
    if (line[i] == ' ') return i;
  return limit;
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
  source.pending.clear();
  source.resumePosition = -1;
  source.path = platform::ExpandPath(dosPath);
  // A FIFO without a writer would block the open, a device would never end.
  source.noFile = platform::FileExistsAnyKind(dosPath) && !platform::IsReadableToEnd(dosPath);
  if (!source.noFile && platform::OpenTextRead(source.file, dosPath, 4096)) return true;
  platform::IOResult();
  return false;
}

void ReportUnopenedSource() {
  if (source.noFile)
    ui::ShowErrorText("Textdatei ist keine gewöhnliche Datei !"_cp);
  else
    ui::ShowError(ui::error::TextFileNotFound);
}

const std::string& SourcePath() { return source.path; }

void CloseSource() {
  if (source.file.mode != platform::FileMode::Closed) platform::CloseText(source.file);
  platform::IOResult();
  source.pending.clear();
  source.resumePosition = -1;
}

void ReadSourceLine() {
  std::string raw;
  int64_t start;
  if (!source.pending.empty()) {
    raw = std::move(source.pending);
    start = source.pendingPosition;
    source.pending.clear();
  } else {
    start = store::TextFilePosition(source.file);
    raw = platform::ReadLine(source.file, kChunk + 1);
    if (raw.size() > kChunk) {
      raw.resize(CompleteSequencesLength(std::string_view(raw).substr(0, kChunk)));
      source.resumePosition = start + static_cast<int64_t>(raw.size());
    }
  }
  platform::IOResult();

  std::string_view bytes = raw;
  size_t skipped = 0;  // bytes before `bytes` in raw
  bool utf8 = HasNonAscii(bytes) && platform::IsValidUtf8(bytes);
  if (utf8 && start == 0 && bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
    skipped = kByteOrderMark.size();
  }
  std::string text = Decode(bytes, utf8);
  for (char& c : text)
    if (c == '\t') c = ' ';
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) begin = text.size();
  std::string line = text.substr(begin);
  line.erase(line.find_last_not_of(' ') + 1);

  size_t rest = FitToTwoRows(line);
  if (rest != std::string::npos) {
    size_t offset = skipped + RawOffset(bytes, utf8, begin + rest);
    source.pending = raw.substr(offset);
    source.pendingPosition = start + static_cast<int64_t>(offset);
    line.resize(rest);
    line.erase(line.find_last_not_of(' ') + 1);
  } else if (source.resumePosition >= 0) {
    store::TextFileSeek(source.file, source.resumePosition);
    source.resumePosition = -1;
    platform::IOResult();
  }
  Engine.NextLine = std::move(line);
}

bool SourceAtEnd() {
  return source.pending.empty() && source.resumePosition < 0 && platform::AtEndOfFile(source.file);
}

int64_t SourcePosition() {
  return source.pending.empty() ? store::TextFilePosition(source.file) : source.pendingPosition;
}

int64_t SourceSize() { return store::TextFileSize(source.file); }

void SeekSource(int64_t position) {
  source.pending.clear();
  source.resumePosition = -1;
  store::TextFileSeek(source.file, position);
}

}  // namespace translation
