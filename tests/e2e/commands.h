// tests/e2e/commands.h — what the end-to-end tests read besides the screen: a whole file,
// and what a command prints, such as vdict of the build run beside the program.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/pty_terminal.h"

namespace e2e {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The standard output of a shell command.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// vdict of the build, started in `directory` with `arguments` (already quoted for the shell).
inline std::string VdictOutput(const std::string& directory, const std::string& arguments) {
  return CommandOutput("cd '" + directory + "' && '" + BuiltProgram("vdict") + "' " + arguments);
}

}  // namespace e2e
