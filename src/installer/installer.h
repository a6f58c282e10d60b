// installer/installer.h — the installation program: copies the program and its data
// files from the distribution into a target directory, creates the dictionary directory
// "wb" there and has the unpacker fill it.
//
// Keyboard only. Every failure ends with "Installation abgebrochen !" and exit code 1,
// naming the file concerned, and removes the directories the installation created.
// A reinstallation keeps the user's "varomik.cfg" and asks before unpacking over an
// existing dictionary.
#pragma once

#include <string>
#include <vector>

namespace installer {

struct InstallerOptions {
  // Empty: the user is welcomed and asked for the target. Otherwise the installation
  // runs into this DOS path without a question, and keeps an existing dictionary.
  std::string target;
  // The directories the distribution's files are taken from (DOS paths), each file from
  // the first that holds it; empty: the current directory.
  std::vector<std::string> sources;
};

// Runs the installation; returns the exit code (0 installed, 1 aborted).
int RunInstaller(const InstallerOptions& options);

// What the user should read after the screen has been given back: the outcome, and
// after a success where the program is and how it is started, in UTF-8 (the paths as
// they are on disk).
extern std::vector<std::string> FarewellLines;

// The distribution's files in the order they are copied, and the unpacker.
// kLookupProgram, the dictionary on the command line, is installed beside the program.
extern const std::vector<std::string> kFileList;
constexpr const char* kUnpacker = "wb_files";
constexpr const char* kLookupProgram = "vdict";
constexpr const char* kDefaultTarget = "c:\\varomik";
constexpr const char* kDictionaryDirectory = "wb";

}  // namespace installer
