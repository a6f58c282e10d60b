// platform/progress_line.h — how far a long piece of work has come, for the command-line
// programs: one line on standard error, rewritten in place, and only when standard error
// is a terminal, so that it never gets into standard output, a file or a pipe.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class ProgressLine {
 public:
  // Shown when `wanted` and standard error is a terminal.
  explicit ProgressLine(bool wanted = true);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool Shown() const { return shown_; }
  // Replaces the line by `text` (UTF-8); the same text again writes nothing.
  void Show(const std::string& text);
  // Removes the line, so that what follows begins at the start of an empty one.
  void Clear();

 private:
  bool shown_;
  std::string text_;
};

// Whether standard output is a terminal: output that shows on it shows the progress
// itself, and a progress line would be written into it.
bool StandardOutputIsTerminal();

// "12 %": the share of `done` in `total`, 0 to 100.
std::string Percent(int64_t done, int64_t total);

}  // namespace platform
