#include "platform/terminal/terminal.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/terminal/clock.h"
#include "platform/terminal/display.h"
#include "platform/terminal/input.h"
#include "platform/terminal/printer.h"
#include "platform/terminal/programs.h"
#include "platform/terminal/tty_guard.h"
#include "platform/terminal/wakeup.h"

namespace platform::terminal {
namespace {

constexpr int kInputFd = STDIN_FILENO;
constexpr int kOutputFd = STDOUT_FILENO;

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Terminals that report the mouse in xterm's way.
bool ReportsMouse(std::string_view term) {
  return !term.empty() && term != "linux" && term != "dumb";
}

void WriteAll(const char* bytes) {
  std::string_view rest(bytes);
  while (!rest.empty()) {
    ssize_t n = write(kOutputFd, rest.data(), rest.size());
    if (n <= 0) return;
    rest.remove_prefix(static_cast<size_t>(n));
  }
}

struct Backend {
  Backend(TerminalFamily family, bool mouse, std::string_view printer, std::string printFile)
      : display(kOutputFd),
        input(kInputFd, family, EscapeDelayMs(Environment("ESCDELAY")), mouse,
              [this] { display.Resized(); }),
        clock(input),
        speaker(input),
        printer(printer, std::move(printFile)),
        programs([this] { Suspend(); }, [this] { Resume(); }) {}

  // Another program gets the terminal as the shell had it: no mouse reports, no curses.
  void Suspend() {
    if (input.DetectMouse()) WriteAll(kMouseOff);
    endwin();
  }
  void Resume() {
    refresh();  // curses mode again
    if (input.DetectMouse()) WriteAll(kMouseOn);
    display.Reopened();
  }

  TerminalDisplay display;
  TerminalInput input;
  TerminalClock clock;
  TerminalSpeaker speaker;
  PrinterPort printer;
  TerminalPrograms programs;
};

// The devices stay installed after Stop (the program may still present a last frame),
// so they live until the process ends.
std::optional<Backend> backend;
bool running = false;

// Curses in raw mode: every byte the keyboard sends reaches the key decoder unchanged.
bool StartCurses() {
  if (!newterm(nullptr, stdout, stdin)) return false;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  typeahead(-1);  // a frame is drawn whole even while keys arrive
  return true;
}

}  // namespace

bool Start() {
  if (running) return true;
  if (backend) {
    std::fprintf(stderr, "%s: the terminal cannot be taken over a second time\n",
                 program_invocation_short_name);
    return false;
  }
  if (!isatty(kInputFd) || !isatty(kOutputFd)) {
    std::fprintf(stderr, "%s: standard input and output must be a terminal\n",
                 program_invocation_short_name);
    return false;
  }
  std::setlocale(LC_CTYPE, "");  // the encoding only: numbers and messages stay as in C
  std::error_code ignored;
  std::string printFile = (std::filesystem::current_path(ignored) / "lpt1.prn").string();
  std::string_view term = Environment("TERM");
  bool mouse = ReportsMouse(term);

  SaveTerminal(kInputFd, kOutputFd);
  if (!StartCurses()) {
    std::fprintf(stderr, "%s: the terminal \"%.*s\" is unknown\n", program_invocation_short_name,
                 static_cast<int>(term.size()), term.data());
    return false;
  }
  Guard();
  StartWakeups();
  if (mouse) WriteAll(kMouseOn);
  WriteAll(kPasteOn);

  backend.emplace(FamilyOfTerm(term), mouse, Environment("VAROMIK_PRINTER"), printFile);
  InstallDevices(Devices{&backend->input, &backend->display, &backend->clock, &backend->speaker,
                         &backend->printer, &backend->programs});
  running = true;
  static bool stopAtExit = std::atexit(Stop) == 0;
  (void)stopAtExit;
  return true;
}

void Stop() {
  if (!running) return;
  running = false;
  backend->printer.Close();
  backend->display.Close();
  if (backend->input.DetectMouse()) WriteAll(kMouseOff);
  WriteAll(kPasteOff);
  endwin();
  StopWakeups();
  Unguard();
}

}  // namespace platform::terminal
