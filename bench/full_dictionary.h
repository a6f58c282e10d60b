// bench/full_dictionary.h — what the benchmarks on the full dictionary share: a work
// directory of their own below the system's temporary directory, and the dictionary of
// both directions, taken from VAROMIK_DICTIONARY or built there once with wb_files (its
// path comes from the build as WB_FILES).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/headless/headless.h"
#include "state/run_state.h"
#include "state/settings.h"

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

// A fresh program directory `work`/program with a copy of `dictionary` in "wb", in use
// as the program's directory and dictionary directory; the headless user answers every
// wait with Enter.
inline std::filesystem::path FreshProgramDirectory(const std::filesystem::path& work,
                                                   const std::filesystem::path& dictionary) {
  std::filesystem::path program = work / "program";
  std::filesystem::remove_all(program);
  std::filesystem::create_directories(program);
  std::filesystem::copy(dictionary, program / "wb", std::filesystem::copy_options::recursive);
  platform::headless::Devices().Reset();
  platform::headless::Devices().SetWhenEmpty(
      platform::headless::HeadlessDevices::WhenEmpty::PressEnter);
  state::ProgramDirectory = platform::DosPathOf(program.string()) + "\\";
  state::Settings.DictionaryDirectory = state::ProgramDirectory + "wb\\";
  return program;
}

}  // namespace bench
