/*
 * Runs a program on a pseudo-terminal and feeds what it writes to a libvterm screen that tests can
 * read. The constructor forks the program, and after that Pump is the one place that reads the
 * master side: it adds the bytes to output_ and passes them to the emulator, whose callbacks set
 * the mode flags and send answers back through Send. WaitForText, Settle and WaitForExit drive
 * Pump, so the screen moves on only inside these calls. The readers of rows, colours and cursor
 * look at the emulator's present state without taking in new output.
 */
#include "e2e/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdio>

#include "platform/cp437.h"

extern char** environ;

namespace e2e {

// libvterm takes plain function pointers, so these are static and get the PtyTerminal back through
// `user`. The emulator keeps that address, so the object has to stay where it was built.
struct EmulatorCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<PtyTerminal*>(user);
    switch (prop) {
      case VTERM_PROP_ALTSCREEN:
        self->altScreen_ = value->boolean;
        break;
      case VTERM_PROP_CURSORVISIBLE:
        self->cursorVisible_ = value->boolean;
        break;
      case VTERM_PROP_MOUSE:
        self->mouseMode_ = value->number;
        break;
      default:
        break;
    }
    // libvterm stores a property's new value only when the callback returns nonzero, so the
    // unwatched ones are accepted too.
    return 1;
  }

  // The emulator's answers to the program's queries go back to the program.
  static void Answer(const char* bytes, size_t length, void* user) {
    static_cast<PtyTerminal*>(user)->Send(std::string_view(bytes, length));
  }
};

namespace {

using Clock = std::chrono::steady_clock;

// The entries are matched by position: the fourth is the property callback.
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr, nullptr, nullptr, EmulatorCallbacks::SetTermProp, nullptr, nullptr, nullptr, nullptr,
};

// The test's environment with the terminal's own settings and the options' variables.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& extra) {
  std::map<std::string, std::string> variables;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    size_t eq = entry.find('=');
    if (eq != std::string::npos) variables[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  variables.erase("LINES");  // curses would take them over the terminal's real size
  variables.erase("COLUMNS");
  variables.erase("VAROMIK_PRINTER");
  variables["TERM"] = "xterm-256color";
  variables["LANG"] = "C.UTF-8";
  variables["LC_ALL"] = "C.UTF-8";
  // Applied last, so a test can replace even TERM or put back a variable erased above.
  for (const auto& [name, value] : extra) variables[name] = value;
  std::vector<std::string> result;
  for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
  return result;
}

// The pointers borrow the strings' buffers: `strings` must stay alive and unchanged until execve.
// The closing null ends the array as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The default is tested first because libvterm marks it by a flag on top of the indexed or RGB
// form.
int PaletteIndex(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;  // a direct RGB colour, which this program never sends
}

// In the session leader forked onto the terminal, as an interactive shell runs a
// command: the program starts in a process group of its own that gets the terminal, and
// its pid goes to `pidFd`. A hang-up is passed on to the program, and the leader ends
// without waiting for it (so the kernel hangs up the program's group once more); when
// the program ends first, the leader ends after it.
[[noreturn]] void RunAsJob(char** argv, char** envp, int pidFd) {
  // Blocked before the fork, so that a hang-up or the program's end stays pending until sigwait,
  // however early it comes.
  sigset_t signals, previous;
  sigemptyset(&signals);
  sigaddset(&signals, SIGHUP);
  sigaddset(&signals, SIGCHLD);
  sigaddset(&signals, SIGTTOU);  // taking the terminal from the background
  sigprocmask(SIG_BLOCK, &signals, &previous);
  pid_t job = fork();
  if (job == 0) {
    // Both sides of the fork call setpgid, so the group exists whichever of them runs first.
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    // The signal mask survives execve; without this the program would start with SIGHUP blocked.
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    execve(argv[0], argv, envp);
    _exit(127);
  }
  // No pid is written here, so the constructor keeps the leader as pid_ and WaitForExit reports
  // code 126.
  if (job < 0) _exit(126);
  setpgid(job, job);
  (void)!write(pidFd, &job, sizeof job);
  close_range(3, ~0U, 0);  // the test's descriptors (another terminal's master) stay the test's
  int signo = 0;
  sigwait(&signals, &signo);
  if (signo == SIGHUP) kill(job, SIGHUP);
  _exit(0);  // the program, ended or not, is left to the test
}

}  // namespace

PtyTerminal::PtyTerminal(const ProgramOptions& options) {
  std::vector<std::string> arguments{options.program};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> environment = ChildEnvironment(options.environment);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  vterm_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, EmulatorCallbacks::Answer, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  vterm_screen_reset(screen_, 1);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  // A program that its session leader leaves behind becomes the test's child, to be waited for.
  int pidPipe[2] = {-1, -1};
  // On failure pid_ stays -1 and Started() is false.
  if (options.jobOfShell && (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0 || pipe2(pidPipe, O_CLOEXEC) != 0))
    return;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // the crash tests need no core files
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
      _exit(126);
    if (options.jobOfShell) RunAsJob(argv.data(), envp.data(), pidPipe[1]);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // A program started later would otherwise inherit the master and keep this terminal from hanging
  // up in CloseWindow.
  if (pid_ > 0) fcntl(master_, F_SETFD, FD_CLOEXEC);
  if (options.jobOfShell) {
    // Closed before the read: while the test held a write end itself, a leader that ended without
    // writing would leave the read waiting forever.
    close(pidPipe[1]);
    pid_t job = -1;
    if (pid_ > 0 && read(pidPipe[0], &job, sizeof job) == sizeof job) {
      leader_ = pid_;
      pid_ = job;
    }
    close(pidPipe[0]);
  }
}

PtyTerminal::~PtyTerminal() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    int status = 0;
    // The leader goes first: it wakes when the program dies, and only after it has ended is the
    // program the test's child, which the next waitpid needs.
    if (leader_ > 0) waitpid(leader_, &status, 0);
    waitpid(pid_, &status, 0);
  }
  if (master_ >= 0) close(master_);
  vterm_free(vterm_);
}

void PtyTerminal::Send(std::string_view bytes) {
  // A write may take only part of the bytes, so the rest is sent again; after an error or a closed
  // window it is dropped.
  while (!bytes.empty() && master_ >= 0) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void PtyTerminal::Click(int column, int row) {
  char report[64];
  // SGR reports count from 1, with M for the press and m for the release: Click(4, 2) sends 0;5;3
  // twice.
  std::snprintf(report, sizeof report, "\x1b[<0;%d;%dM\x1b[<0;%d;%dm", column + 1, row + 1,
                column + 1, row + 1);
  Send(report);
}

void PtyTerminal::Resize(int columns, int rows) {
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::CloseWindow() {
  if (master_ < 0) return;
  close(master_);
  // Marks the window as closed for Send and Pump, and keeps the destructor from closing the
  // descriptor again.
  master_ = -1;
}

bool PtyTerminal::Pump(int timeoutMs) {
  if (master_ < 0) {
    if (timeoutMs > 0) usleep(static_cast<useconds_t>(timeoutMs) * 1000);  // window closed
    return false;
  }
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0) return false;
  // After a hang-up poll returns at once; the sleep keeps WaitForExit's loop from spinning. Output
  // still waiting sets POLLIN as well and is read first.
  if (!(fd.revents & POLLIN)) {
    if (timeoutMs > 0) usleep(static_cast<useconds_t>(timeoutMs) * 1000);  // hung up
    return false;
  }
  char buffer[65536];
  ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  output_.append(buffer, static_cast<size_t>(n));
  vterm_input_write(vterm_, buffer, static_cast<size_t>(n));
  return true;
}

bool PtyTerminal::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    // Looked for before the deadline is checked, so text that came with the last Pump still
    // counts.
    if (ScreenText().find(text) != std::string::npos) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    Pump(static_cast<int>(left.count()));
  }
}

void PtyTerminal::Settle(std::chrono::milliseconds quiet) {
  while (Pump(static_cast<int>(quiet.count()))) {
  }
}

std::string PtyTerminal::Row(int row) {
  int rows = 0, columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::string text;
  for (int column = 0; column < columns; ++column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    if (cell.chars[0] == static_cast<uint32_t>(-1)) continue;  // right half of a wide one
    platform::AppendUtf8(text, cell.chars[0] ? cell.chars[0] : U' ');
  }
  // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string PtyTerminal::ScreenText() {
  int rows = 0, columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::string text;
  for (int row = 0; row < rows; ++row) text += Row(row) + "\n";
  return text;
}

CellColours PtyTerminal::Colours(int column, int row) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  return {PaletteIndex(cell.fg, true), PaletteIndex(cell.bg, false), cell.attrs.bold != 0};
}

int PtyTerminal::CursorColumn() {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return pos.col;
}

int PtyTerminal::CursorRow() {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return pos.row;
}

ExitStatus PtyTerminal::WaitForExit(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (!reaped_ && pid_ > 0) {
    int status = 0;
    // The program is the test's child once its leader has ended.
    if (leader_ > 0 && waitpid(leader_, &status, WNOHANG) == leader_) leader_ = -1;
    // leader_ is negative when there never was a leader or once it has been reaped.
    if (leader_ < 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      status_.exited = WIFEXITED(status);
      status_.code = status_.exited ? WEXITSTATUS(status) : -1;
      status_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      break;
    }
    // reaped_ stays false, so a later call can go on waiting.
    if (Clock::now() >= deadline) return ExitStatus{};
    // Reading on while waiting matters: a program blocked on a full terminal buffer would never
    // end.
    Pump(20);
  }
  while (Pump(0)) {
  }
  return status_;
}

bool PtyTerminal::LineModeRestored() const {
  termios settings{};
  // On Linux the master shows the settings the program made on its side. After CloseWindow the
  // call fails and the answer is false.
  if (tcgetattr(master_, &settings) != 0) return false;
  return (settings.c_lflag & ICANON) && (settings.c_lflag & ECHO);
}

// The path is not checked; PtyTerminal reports a missing program as exit code 127.
std::string BuiltProgram(const std::string& name) {
  return std::string(VAROMIK_BIN_DIR) + "/" + name;
}

ProgramOptions VaromikIn(const std::string& directory,
                         std::map<std::string, std::string> environment) {
  ProgramOptions options;
  options.program = BuiltProgram("varomik");
  options.workingDirectory = directory;
  environment.try_emplace("VAROMIK_PRINTER", directory + "/lpt1.prn");
  options.environment = std::move(environment);
  return options;
}

ProgramOptions VaromikInWindow(const std::string& directory) {
  ProgramOptions options = VaromikIn(directory);
  options.jobOfShell = true;
  return options;
}

}  // namespace e2e
