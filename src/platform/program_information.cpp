/*
 * Answers a lone --help or --version on standard output, with a version fixed at compile time.
 */
#include "platform/program_information.h"

#include <cstdio>

namespace platform {

const char* ProgramVersion() { return VAROMIK_VERSION; }

std::string VersionText(const std::string& program) {
  // Adjacent literals are joined at compile time, so VAROMIK_VERSION must expand to a string
  // literal.
  return program + " (Varomik) " VAROMIK_VERSION
                   "\n"
                   "Dies ist freie Software; es gibt KEINE Garantie, auch nicht für die\n"
                   "Marktreife oder die Verwendbarkeit für einen bestimmten Zweck.\n";
}

bool AnswerInformationOption(int argc, char** argv, const std::string& program,
                             const std::string& help) {
  // argv[0] counts too, so 2 means one argument; `--help x` prints nothing and returns false.
  if (argc != 2) return false;
  std::string option = argv[1];
  if (option != "--help" && option != "--version") return false;
  std::string text = option == "--help" ? help : VersionText(program);
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  return true;
}

}  // namespace platform
