#include "state/continuation_record.h"

#include <string_view>
#include <utility>

#include "state/translation_file.h"

namespace state {

namespace {

constexpr size_t kReadBuffer = 65536;
// A number of the record: at most 18 digits, so that it fits 64 bits.
constexpr size_t kLongestNumber = 18;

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

}  // namespace

bool IsContinuationRecord(const std::vector<std::string>& lines) {
  if (lines.size() != kContinuationRecordLines) return false;
  return BeginsRecord(lines[0]) && IsFlag(lines[2]) && IsFlag(lines[3]) &&
         (lines[8].empty() || lines[8] == " ") && IsNumber(lines[9]) && IsNumber(lines[10]);
}

size_t ContinuationRecordStart(std::string_view bytes) {
  std::deque<std::pair<size_t, size_t>> last;  // start and length of the last lines
  for (size_t pos = 0; pos < bytes.size();) {
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    last.emplace_back(pos, end - pos);
    if (last.size() > kContinuationRecordLines) last.pop_front();
    pos = end;
    if (pos < bytes.size()) pos += bytes.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
  }
  if (last.size() < kContinuationRecordLines) return std::string_view::npos;
  std::vector<std::string> lines;
  for (auto [start, length] : last) lines.emplace_back(bytes.substr(start, length));
  return IsContinuationRecord(lines) ? last.front().first : std::string_view::npos;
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
    std::vector<std::string> last(ahead_.begin(), ahead_.end());
    if (IsContinuationRecord(last)) {
      record_ = std::move(last);
      ahead_.clear();
    } else {
      damaged_ = ahead_.size() == kContinuationRecordLines && !ahead_[0].empty() &&
                 ahead_[0][0] == kContinuationMark;
      for (const std::string& held : ahead_) damaged_ = damaged_ || BeginsRecord(held);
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
