// platform/program_information.h — the information options every program answers in
// the manner of GNU programs: --help prints how it is called and --version its version,
// both to standard output, and the program ends with status 0.
#pragma once

#include <string>

namespace platform {

// The version of the programs, "2.2".
const char* ProgramVersion();

// "NAME (Varomik) VERSION" and the licence lines, for --version.
std::string VersionText(const std::string& program);

// When the only argument is --help or --version: prints `help` or the version text of
// `program` to standard output and returns true; the caller then ends with status 0.
bool AnswerInformationOption(int argc, char** argv, const std::string& program,
                             const std::string& help);

}  // namespace platform
