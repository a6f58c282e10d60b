// tests/e2e/commands.h — what the end-to-end tests read besides the screen: a whole file,
// and what a command prints, such as vdict of the build run beside the program.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"

namespace e2e {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in `directory` that begin with a dot: what a replacement of a file leaves
// when it is cut off before its temporary takes the file's place.
inline std::vector<std::string> HiddenFiles(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(".")) names.push_back(name);
  }
  return names;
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
