// bench/full_dictionary.h — what the benchmarks on the full dictionary share: a work
// directory of their own below the system's temporary directory, and the dictionary of
// both directions, taken from VAROMIK_DICTIONARY or built there once with wb_files (its
// path comes from the build as WB_FILES).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline std::filesystem::path WorkDirectory(const std::string& name) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("varomik-" + name);
  std::filesystem::create_directories(dir);
  return dir;
}

// Empty when it could not be built.
inline std::filesystem::path FullDictionary(const std::filesystem::path& work) {
  if (const char* given = std::getenv("VAROMIK_DICTIONARY")) return given;
  std::filesystem::path dir = work / "full";
  if (!std::filesystem::exists(dir / "lex.idx")) {
    std::filesystem::create_directories(dir);
    std::string command = "cd '" + dir.string() + "' && '" WB_FILES "' > /dev/null";
    if (std::system(command.c_str()) != 0) return {};
  }
  return dir;
}

}  // namespace bench
