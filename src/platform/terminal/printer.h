// platform/terminal/printer.h — the first parallel printer as a file or a command.
//
// The target is the value of VAROMIK_PRINTER: a file that every write is appended to, or,
// when it begins with "|", a command (run by the shell) that each print job is piped to;
// a job ends with a form feed, with EndJob or when the printer is closed. The file stays
// open for a job, so a job of many lines costs one write per line. The command's own output is
// discarded so that it cannot spoil the screen. Without a target the printer is a file.
#pragma once

#ifndef VAROMIK_INTERNAL_TERMINAL
#error "platform/terminal/printer.h is internal to the terminal backend; other parts of the program use its public headers"
#endif

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/devices.h"

namespace platform::terminal {

class PrinterPort : public PrinterDevice {
 public:
  // `target` as VAROMIK_PRINTER gives it (may be empty); `defaultFile` is used without it.
  PrinterPort(std::string_view target, std::string defaultFile);
  ~PrinterPort() override { Close(); }
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  void Write(std::string_view bytes) override;
  bool Failed() override { return failed_; }
  void ClearError() override { failed_ = false; }

  // Ends a running job.
  void EndJob() override;
  void Close() { EndJob(); }

 private:
  bool AppendToFile(std::string_view bytes);
  bool PipeToCommand(std::string_view bytes);
  bool ClosePipe();

  std::string file_;          // the printer is this file, or
  std::string command_;       // the printer is this command
  std::FILE* job_ = nullptr;  // the pipe to the command of the running job
  int file_handle_ = -1;      // the file of the running job
  bool failed_ = false;
};

}  // namespace platform::terminal
