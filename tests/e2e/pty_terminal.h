// tests/e2e/pty_terminal.h — a program running on a pseudo-terminal, watched through a
// terminal emulator (libvterm), for end-to-end tests.
//
// The program starts on an 80×25 xterm-256color terminal in a UTF-8 locale. A test sends
// the bytes a terminal would send (keys, SGR mouse reports), waits until the screen shows
// a text, reads rows and cell colours, and waits for the program to end. The program's
// output is taken in only while the test waits or reads, so everything is read from one
// thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

struct ProgramOptions {
  std::string program;  // path of the executable
  std::vector<std::string> arguments;
  std::string workingDirectory;                    // empty: the test's own
  std::map<std::string, std::string> environment;  // added to (or replacing in) the test's
  int columns = 80;
  int rows = 25;
  // The program runs as the foreground job of a shell, as in a terminal window: the
  // session leader that holds the terminal passes its hang-up on to the job and ends, as
  // an interactive shell does, and the kernel then hangs up the job's group as well.
  // Pid() is still the program's.
  bool jobOfShell = false;
};

// A colour as the emulator holds it: a palette index (-1 for the terminal's default).
struct CellColours {
  int foreground = -1;
  int background = -1;
  bool bold = false;
};

// How the program ended.
struct ExitStatus {
  bool exited = false;  // false: killed by a signal, or still running after the timeout
  int code = -1;        // exit code, when it exited
  int signal = 0;       // the signal that ended it
};

class PtyTerminal {
 public:
  explicit PtyTerminal(const ProgramOptions& options);
  ~PtyTerminal();  // a program still running is killed
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // Input, as a terminal sends it.
  void Send(std::string_view bytes);
  void Click(int column, int row);     // press and release of the left button, 0-based cell
  void Resize(int columns, int rows);  // as a user drags the window: the program gets SIGWINCH
  // As a terminal emulator whose window is closed: the master side is closed, so the
  // program's terminal hangs up (SIGHUP, end of input, writes failing). The screen keeps
  // what it showed last.
  void CloseWindow();

  // Waits until the screen shows `text` (UTF-8) somewhere; false after the timeout. The
  // timeout is generous: on a machine busy with the rest of the suite a program can take
  // seconds for a step, and waiting longer costs nothing when the text comes.
  bool WaitForText(std::string_view text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Takes in what the program has written so far, waiting at most `quiet` for more.
  void Settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));

  std::string Row(int row);  // UTF-8, trailing blanks removed
  std::string ScreenText();  // all rows, one per line
  CellColours Colours(int column, int row);
  int CursorColumn();
  int CursorRow();

  // The state the emulator was left in: a program that restored the terminal has left
  // the alternate screen, shows the cursor and no longer asks for mouse reports.
  bool AlternateScreen() const { return altScreen_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool MouseReporting() const { return mouseMode_ != 0; }
  // Every byte the program wrote.
  const std::string& Output() const { return output_; }

  // Waits for the program to end, taking in its last output.
  ExitStatus WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));

  // The terminal's line discipline as the program left it: canonical mode with echo.
  bool LineModeRestored() const;

 private:
  friend struct EmulatorCallbacks;
  bool Pump(int timeoutMs);  // reads output once; false when nothing came

  pid_t pid_ = -1;
  pid_t leader_ = -1;  // the session leader when the program runs as its job
  int master_ = -1;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string output_;
  bool altScreen_ = false;
  bool cursorVisible_ = true;
  int mouseMode_ = 0;
  bool reaped_ = false;
  ExitStatus status_;
};

// The path of a program the build puts in its bin directory (varomik, installer, …).
std::string BuiltProgram(const std::string& name);

// Starts build/bin/varomik in its program directory `directory`, with VAROMIK_PRINTER
// pointing at a file there unless `environment` says otherwise.
ProgramOptions VaromikIn(const std::string& directory,
                         std::map<std::string, std::string> environment = {});

// The same as a terminal window runs it: the foreground job of a shell (jobOfShell).
ProgramOptions VaromikInWindow(const std::string& directory);

}  // namespace e2e
