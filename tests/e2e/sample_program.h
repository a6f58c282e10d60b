// tests/e2e/sample_program.h — a program directory for the real program: the delivered
// configuration (English→German, or switched to German→English) and the sample
// dictionary in "wb"; and the way from the start screen to the menu bar.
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

// Builds the sample dictionary in "wb" of `dir`; false when wb_files failed.
inline bool BuildSampleDictionary(const testing_support::TempDir& dir) {
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "wb");
  std::string build = "cd '" + dir.path() + "/wb' && '" + BuiltProgram("wb_files") +
                      "' --sample > /dev/null";
  return std::system(build.c_str()) == 0;
}

inline void PrepareSampleProgram(const testing_support::TempDir& dir, bool germanToEnglish) {
  std::string cfg = ReadFile(std::filesystem::path(VAROMIK_DATA_DIR) / "varomik.cfg");
  size_t direction = cfg.find("~Richtung");
  ASSERT_NE(direction, std::string::npos);
  if (germanToEnglish) cfg[direction + 26] = ' ';  // the box of line 12 empty
  dir.Write("varomik.cfg", cfg);
  ASSERT_TRUE(BuildSampleDictionary(dir));
}

// Passes the start screen with a key and waits for the menu bar.
inline void StartAtTheBar(PtyTerminal& terminal) {
  ASSERT_TRUE(terminal.WaitForText("Weiter mit einer beliebigen Taste")) << terminal.ScreenText();
  terminal.Send(" ");
  ASSERT_TRUE(terminal.WaitForText("ESC: zurück zur Menüleiste")) << terminal.ScreenText();
}

}  // namespace e2e
