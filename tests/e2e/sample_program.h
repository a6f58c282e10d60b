// tests/e2e/sample_program.h — a program directory for the real program: the delivered
// configuration (English→German, or switched to German→English) and the sample
// dictionary in "wb".
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "harness/temp_dir.h"

namespace e2e {

inline void PrepareSampleProgram(const testing_support::TempDir& dir, bool germanToEnglish) {
  std::string cfg = ReadFile(std::filesystem::path(VAROMIK_DATA_DIR) / "varomik.cfg");
  size_t direction = cfg.find("~Richtung");
  ASSERT_NE(direction, std::string::npos);
  if (germanToEnglish) cfg[direction + 26] = ' ';  // the box of line 12 empty
  dir.Write("varomik.cfg", cfg);
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "wb");
  std::string build = "cd '" + dir.path() + "/wb' && '" + BuiltProgram("wb_files") +
                      "' --sample > /dev/null";
  ASSERT_EQ(std::system(build.c_str()), 0);
}

}  // namespace e2e
