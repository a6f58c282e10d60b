// maintenance/whole/work_progress.h — how far a command on whole dictionaries has come, shown
// while it works: its status line carries the letter files done of all and offers Esc,
// and the screen is put out after every letter file, so that the log and the status line
// are seen as the work goes on. Esc (or a signal that ends the program) stops the command
// between two letter files: what it staged is thrown away, the old target stays whole.
#pragma once

#include <cstddef>
#include <string>

namespace maintenance {

class WorkProgress {
 public:
  explicit WorkProgress(size_t total) : total_(total) {}
  // `status` (CP437) on the status line, with the figure and "ESC: Abbruch".
  void Show(const std::string& status);
  // A letter file is done: the figure moves on and the screen is put out. False when the
  // user pressed Esc: the command ends, and its rewrite, never committed, says that the
  // dictionary is unchanged.
  bool Step();

 private:
  size_t total_, done_ = 0;
  std::string status_;
};

}  // namespace maintenance
