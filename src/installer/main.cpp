// installer — installs Varomik from the distribution it belongs to (the files beside it,
// or those of the installed system) into a directory of the user's choice. Without an
// argument it asks on the terminal; with a target directory as its argument it installs
// there without a question and without a screen (for scripts): only the unpacker's report
// and the outcome are printed.
#include <cstdio>
#include <string>

#include "installer/installer.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/installation.h"
#include "platform/program_information.h"
#include "platform/terminal/terminal.h"
#include "platform/termination.h"

namespace {

constexpr const char* kUsage =
    "Aufruf: installer [ZIELVERZEICHNIS]\n"
    "\n"
    "Installiert Varomik mit den Dateien, die neben dem Installationsprogramm liegen\n"
    "(oder denen des installierten Systems), in ein Programmverzeichnis. Ohne Angabe\n"
    "fragt das Programm nach dem Zielverzeichnis; mit Angabe installiert es ohne\n"
    "Rückfrage dorthin und behält ein vorhandenes Wörterbuch.\n"
    "\n"
    "  --help      diese Hilfe anzeigen und beenden\n"
    "  --version   Versionsangabe anzeigen und beenden\n"
    "\n"
    "Rückgabewert 0 nach der Installation, 1 nach Abbruch.\n";

// A directory given on the command line, as the program's DOS path.
std::string TargetOf(const std::string& argument) {
  std::string host = argument;
  if (host.empty() || host[0] != '/')
    host = platform::HostPath(platform::CurrentDirectory()) + "/" + argument;
  return platform::DosPathOf(host);
}

}  // namespace

int main(int argc, char** argv) {
  if (platform::AnswerInformationOption(argc, argv, "installer", kUsage)) return 0;
  installer::InstallerOptions options;
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  if (argc == 2) options.target = TargetOf(argv[1]);
  for (const std::string& directory : platform::DeliveredDirectories())
    options.sources.push_back(platform::DosPathOf(directory));

  // Without a question to ask, no terminal is needed: the screen is then kept in memory.
  bool terminal = options.target.empty();
  if (terminal) {
    if (!platform::terminal::Start()) return 1;
  } else {
    // Asked to end, the installation ends the unpacker first and is then aborted.
    platform::CatchTerminationSignals();
    platform::headless::Devices().SetWhenEmpty(
        platform::headless::HeadlessDevices::WhenEmpty::PressEsc);
  }
  int code = installer::RunInstaller(options);
  if (terminal) platform::terminal::Stop();
  for (const auto& line : installer::FarewellLines)
    std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  platform::FinishTermination();  // ended by a signal: the parent sees that signal
  return code;
}
