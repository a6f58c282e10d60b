#include "state/continuation_record.h"

#include <string_view>

namespace state {

namespace {

constexpr char kRecordMark = 27;
// Output lines and the look-ahead text are not limited to 255 characters.
constexpr size_t kLongestLine = size_t{1} << 20;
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

}  // namespace

bool IsContinuationRecord(const std::vector<std::string>& lines) {
  if (lines.size() != kContinuationRecordLines) return false;
  const std::string& first = lines[0];
  return first.size() >= 2 && first[0] == kRecordMark &&
         IsNumber(std::string_view(first).substr(1)) && IsFlag(lines[2]) && IsFlag(lines[3]) &&
         (lines[8].empty() || lines[8] == " ") && IsNumber(lines[9]) && IsNumber(lines[10]);
}

bool TranslationFileReader::Open(const std::string& dosPath) {
  ahead_.clear();
  record_.clear();
  atEnd_ = readFailed_ = false;
  return platform::OpenTextRead(file_, dosPath, kReadBuffer);
}

bool TranslationFileReader::NextLine(std::string& line) {
  while (!atEnd_ && ahead_.size() <= kContinuationRecordLines) {
    if (platform::AtEndOfFile(file_)) {
      atEnd_ = true;
      break;
    }
    ahead_.push_back(platform::ReadLine(file_, kLongestLine));
  }
  if (platform::PeekIOResult() == platform::io::ReadError) readFailed_ = true;
  if (atEnd_ && record_.empty() && ahead_.size() == kContinuationRecordLines) {
    std::vector<std::string> last(ahead_.begin(), ahead_.end());
    if (IsContinuationRecord(last)) {
      record_ = std::move(last);
      ahead_.clear();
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
