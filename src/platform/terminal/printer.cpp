/*
 * Sends print data to a file or to a shell command, chosen by whether command_ is empty. Both are
 * opened by the first write that needs them; the file stays open until EndJob, while each form
 * feed ends the running command and the next bytes start a new one. Failures are gathered in
 * failed_, and later writes are still attempted.
 */
#include "platform/terminal/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace platform::terminal {
namespace {

// A command that has gone away must make the write fail, not end the program.
class NoBrokenPipeSignal {
 public:
  NoBrokenPipeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~NoBrokenPipeSignal() { sigaction(SIGPIPE, &previous_, nullptr); }
  NoBrokenPipeSignal(const NoBrokenPipeSignal&) = delete;
  NoBrokenPipeSignal& operator=(const NoBrokenPipeSignal&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace

PrinterPort::PrinterPort(std::string_view target, std::string defaultFile) {
  if (target.starts_with('|')) {
    command_ = target.substr(1);
  } else if (!target.empty()) {
    file_ = target;
  } else {
    file_ = std::move(defaultFile);
  }
}

void PrinterPort::Write(std::string_view bytes) {
  bool ok = command_.empty() ? AppendToFile(bytes) : PipeToCommand(bytes);
  if (!ok) failed_ = true;
}

void PrinterPort::EndJob() {
  if (job_ && !ClosePipe()) failed_ = true;
  if (file_handle_ >= 0 && close(file_handle_) != 0) failed_ = true;
  file_handle_ = -1;
}

bool PrinterPort::AppendToFile(std::string_view bytes) {
  if (file_handle_ < 0) {
    file_handle_ = open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file_handle_ < 0) return false;
  }
  while (!bytes.empty()) {
    ssize_t n = write(file_handle_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take only part of the data, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool PrinterPort::PipeToCommand(std::string_view bytes) {
  bool ok = true;
  while (!bytes.empty()) {
    if (!job_) {
      // The leading exec silences the shell and all it runs, keeping their output off the
      // terminal.
      job_ = popen(("exec >/dev/null 2>&1; " + command_).c_str(), "we");
      if (!job_) return false;
    }
    size_t end = bytes.find('\f');
    // The form feed goes with its page: "ab\fcd" sends "ab\f" to one command and "cd" to the next,
    // which stays open.
    size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
    {
      // Set up after popen, since a child would inherit the ignored signal. The flush must happen
      // while it is in force.
      NoBrokenPipeSignal guard;
      ok = std::fwrite(bytes.data(), 1, length, job_) == length && std::fflush(job_) == 0 && ok;
    }
    // ClosePipe comes first so that it runs even when the write failed.
    if (end != std::string_view::npos) ok = ClosePipe() && ok;
    bytes.remove_prefix(length);
  }
  return ok;
}

bool PrinterPort::ClosePipe() {
  NoBrokenPipeSignal guard;
  // Waits for the command to exit; a non-zero exit status counts as a failed print.
  int status = pclose(job_);
  job_ = nullptr;
  return status == 0;
}

}  // namespace platform::terminal
