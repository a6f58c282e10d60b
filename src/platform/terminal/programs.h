// platform/terminal/programs.h — another program on the terminal: curses mode ends while
// it runs, so the program sees the terminal as the shell left it, and the PC screen is
// shown again, whole, when it has ended.
#pragma once

#ifndef VAROMIK_INTERNAL_TERMINAL
#error "platform/terminal/programs.h is internal to the terminal backend; other parts of the program use platform/programs.h"
#endif

#include <functional>

#include "platform/programs.h"

namespace platform::terminal {

class TerminalPrograms : public ProgramDevice {
 public:
  // `suspend` gives the terminal back, `resume` takes it again and redraws the screen.
  TerminalPrograms(std::function<void()> suspend, std::function<void()> resume)
      : suspend_(std::move(suspend)), resume_(std::move(resume)) {}

  ProgramOutcome Run(const std::string& program, const std::string& directory) override;

 private:
  std::function<void()> suspend_, resume_;
};

}  // namespace platform::terminal
