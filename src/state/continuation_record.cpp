#include "state/continuation_record.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/text_encoding.h"
#include "state/translation_file.h"

namespace state {

namespace {

constexpr size_t kReadBuffer = 65536;
// A number of the record: at most 18 digits, so that it fits 64 bits.
constexpr size_t kLongestNumber = 18;

// A line of a translation in UTF-8 holds a multi-byte sequence where it is not all
// well-formed, a byte of its source that is no UTF-8 beside it; a line of CP437 text
// practically never holds one.
bool HoldsUtf8Sequence(std::string_view line) {
  for (size_t pos = 0; pos < line.size(); ++pos) {
    char32_t u;
    if (platform::DecodeUtf8(line, pos, u) > 1) return true;
  }
  return false;
}

bool IsNumber(std::string_view text) {
  if (text.empty() || text.size() > kLongestNumber) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsFlag(const std::string& text) { return text == "TRUE" || text == "FALSE"; }

bool BeginsRecord(const std::string& line) {
  return line.size() >= 2 && line[0] == kContinuationMark &&
         IsNumber(std::string_view(line).substr(1));
}

bool BeginsWithMark(const std::string& line) {
  return !line.empty() && line[0] == kContinuationMark;
}

bool ReadDirectionMark(const std::string& line, Direction& direction) {
  for (Direction d : {Direction::GermanToEnglish, Direction::EnglishToGerman}) {
    if (line == DirectionMark(d)) {
      direction = d;
      return true;
    }
  }
  return false;
}

// How many of the last lines of a file (the last 20 or fewer, in order) are the record:
// 20, 19 or 18 (an older record) or 0.
template <typename Lines>
size_t RecordLength(const Lines& last) {
  size_t count = last.size();
  for (size_t length : {kContinuationRecordLines, kCp437RecordLines, kOlderRecordLines}) {
    if (count < length) continue;
    std::vector<std::string> lines(last.end() - static_cast<std::ptrdiff_t>(length), last.end());
    if (IsContinuationRecord(lines)) return length;
  }
  return 0;
}

// Calls `line` with the start and length of every line of `bytes` from `from` on (CR,
// LF or CR LF between lines).
template <typename Line>
void ForEachLine(std::string_view bytes, size_t from, Line line) {
  for (size_t pos = from; pos < bytes.size();) {
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    line(pos, end - pos);
    pos = end;
    if (pos < bytes.size()) pos += bytes.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
  }
}

}  // namespace

std::string_view DirectionMark(Direction direction) {
  return direction == Direction::GermanToEnglish ? "deu-eng" : "eng-deu";
}

bool IsContinuationRecord(const std::vector<std::string>& lines) {
  Direction direction;
  bool named = false;
  if (lines.size() == kContinuationRecordLines)
    named = lines.back() == kUtf8RecordMark && ReadDirectionMark(lines[kCp437RecordLines - 1], direction);
  else if (lines.size() == kCp437RecordLines)
    named = ReadDirectionMark(lines.back(), direction);
  if (!named && lines.size() != kOlderRecordLines) return false;
  return BeginsRecord(lines[0]) && IsFlag(lines[2]) && IsFlag(lines[3]) &&
         (lines[8].empty() || lines[8] == " ") && IsNumber(lines[9]) && IsNumber(lines[10]);
}

bool RecordDirection(const std::vector<std::string>& record, Direction& direction) {
  return record.size() > kOlderRecordLines &&
         ReadDirectionMark(record[kCp437RecordLines - 1], direction);
}

bool RecordInUtf8(const std::vector<std::string>& record) {
  return record.size() == kContinuationRecordLines;
}

std::vector<std::string> RecordLinesFrom(std::string_view bytes, size_t start) {
  std::vector<std::string> lines;
  ForEachLine(bytes, start, [&](size_t from, size_t length) {
    lines.emplace_back(bytes.substr(from, length));
  });
  return lines;
}

std::vector<std::string> RecordInUtf8Form(std::vector<std::string> record) {
  if (RecordInUtf8(record)) return record;
  // The line position: 1-based in the current line, which is converted below.
  const std::string& line = record[5];
  size_t position = 0;
  for (char c : record[9]) position = position * 10 + static_cast<size_t>(c - '0');
  size_t before = std::min(position > 0 ? position - 1 : 0, line.size());
  size_t converted = platform::Cp437ToUtf8(std::string_view(line).substr(0, before)).size();
  // A position beyond the line's end stays beyond it, by as much.
  record[9] = std::to_string(position == 0 ? 0 : converted + 1 + (position - 1 - before));
  // The texts: the rest, the current, next and carried lines, the look-ahead, and the
  // keys and translations of the three words.
  for (size_t i : {4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17})
    record[i] = platform::Cp437ToUtf8(record[i]);
  if (record.size() == kCp437RecordLines) record.emplace_back(kUtf8RecordMark);
  return record;
}

bool TranslationTextInUtf8(std::string_view bytes, size_t record) {
  if (record == std::string_view::npos)
    return platform::DetectTextEncoding(bytes) == platform::TextEncoding::Utf8;
  std::string_view rest = bytes.substr(record);
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.remove_suffix(1);
  return rest.ends_with(kUtf8RecordMark) &&
         (rest.size() == kUtf8RecordMark.size() ||
          rest[rest.size() - kUtf8RecordMark.size() - 1] == '\n' ||
          rest[rest.size() - kUtf8RecordMark.size() - 1] == '\r');
}

std::string TranslationLineInUtf8(const std::string& line) {
  return platform::IsValidUtf8(line) || HoldsUtf8Sequence(line) ? line
                                                                 : platform::Cp437ToUtf8(line);
}

size_t ContinuationRecordStart(std::string_view bytes) {
  std::deque<std::pair<size_t, size_t>> last;  // start and length of the last lines
  ForEachLine(bytes, 0, [&last](size_t start, size_t length) {
    last.emplace_back(start, length);
    if (last.size() > kContinuationRecordLines) last.pop_front();
  });
  std::vector<std::string> lines;
  for (auto [start, length] : last) lines.emplace_back(bytes.substr(start, length));
  size_t length = RecordLength(lines);
  return length ? last[last.size() - length].first : std::string_view::npos;
}

bool TranslationFileReader::Open(const std::string& dosPath) {
  ahead_.clear();
  record_.clear();
  atEnd_ = readFailed_ = damaged_ = judged_ = false;
  return platform::OpenTextRead(file_, dosPath, kReadBuffer);
}

bool TranslationFileReader::NextLine(std::string& line) {
  while (!atEnd_ && ahead_.size() <= kContinuationRecordLines) {
    if (platform::AtEndOfFile(file_)) {
      atEnd_ = true;
      break;
    }
    // Output lines and the look-ahead text are read whole, whatever their length.
    ahead_.push_back(platform::ReadLine(file_, std::string::npos));
  }
  if (platform::PeekIOResult() == platform::io::ReadError) readFailed_ = true;
  if (atEnd_ && !judged_) {
    judged_ = true;
    if (size_t length = RecordLength(ahead_)) {
      auto start = ahead_.end() - static_cast<std::ptrdiff_t>(length);
      record_.assign(std::make_move_iterator(start), std::make_move_iterator(ahead_.end()));
      ahead_.erase(start, ahead_.end());
    } else {
      size_t held = ahead_.size();
      for (size_t length : {kContinuationRecordLines, kCp437RecordLines, kOlderRecordLines})
        damaged_ = damaged_ || (held >= length && BeginsWithMark(ahead_[held - length]));
      for (const std::string& line : ahead_) damaged_ = damaged_ || BeginsRecord(line);
    }
  }
  if (ahead_.empty()) return false;
  line = std::move(ahead_.front());
  ahead_.pop_front();
  return true;
}

void TranslationFileReader::Close() {
  if (file_.mode != platform::FileMode::Closed) platform::CloseText(file_);
}

}  // namespace state
