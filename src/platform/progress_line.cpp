#include "platform/progress_line.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace platform {

ProgressLine::ProgressLine(bool wanted) : shown_(wanted && isatty(STDERR_FILENO) == 1) {}

ProgressLine::~ProgressLine() { Clear(); }

void ProgressLine::Show(const std::string& text) {
  if (!shown_ || text == text_) return;
  text_ = text;
  // Back to the start of the line, the text, and the rest of the old one erased.
  std::fprintf(stderr, "\r%s\x1b[K", text.c_str());
  std::fflush(stderr);
}

void ProgressLine::Clear() {
  if (!shown_ || text_.empty()) return;
  text_.clear();
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

std::string Percent(int64_t done, int64_t total) {
  int64_t share = total > 0 ? done * 100 / total : 100;
  if (share < 0) share = 0;
  if (share > 100) share = 100;
  return std::to_string(share) + " %";
}

}  // namespace platform
