// The workbench: started in its program directory, takes no arguments. An installed
// program started elsewhere works in the user's program directory, made at its first
// start.
#include <cstdio>

#include "platform/cp437.h"
#include "platform/installation.h"
#include "platform/program_information.h"
#include "platform/terminal/terminal.h"
#include "platform/termination.h"
#include "shell/program.h"

namespace {

constexpr const char* kHelp =
    "Aufruf: varomik [--help | --version]\n"
    "\n"
    "Das Wörterbuch- und Übersetzungsprogramm für Englisch und Deutsch, mit einem\n"
    "Bildschirm von 80x25 Zeichen. Es arbeitet im Programmverzeichnis, dem aktuellen\n"
    "Verzeichnis, wenn es varomik.cfg enthält; ein installiertes Programm sonst in\n"
    "$VAROMIK_HOME oder ~/varomik, das beim ersten Start eingerichtet wird.\n"
    "\n"
    "  --help      diese Hilfe anzeigen und beenden\n"
    "  --version   Versionsangabe anzeigen und beenden\n"
    "\n"
    "Umgebung: VAROMIK_HOME (Programmverzeichnis), VAROMIK_PRINTER (Druckausgabe:\n"
    "eine Datei oder |Befehl), ESCDELAY (Wartezeit nach Esc in Millisekunden).\n"
    "Mehr in varomik(1).\n";

}  // namespace

int main(int argc, char** argv) {
  if (platform::AnswerInformationOption(argc, argv, "varomik", kHelp)) return 0;
  if (argc > 1) {
    std::fprintf(stderr, "varomik: unbekannte Angabe %s\n(varomik --help erklärt den Aufruf)\n",
                 argv[1]);
    return 1;
  }
  if (!platform::EnterUserProgramDirectory()) return 1;
  if (!platform::terminal::Start()) return 1;
  int code = shell::RunProgram();
  platform::terminal::Stop();
  if (!shell::FarewellMessage.empty())
    std::printf("%s\n", platform::Cp437ToUtf8(shell::FarewellMessage).c_str());
  std::fflush(stdout);
  platform::FinishTermination();  // ended by a signal: the parent sees that signal
  return code;
}
