// tools/vdict/vdict.h — the command-line front end of the dictionary: options and modes.
//
// vdict [--from de|en] [--inflect] [--dir DIR] [WORDS…] looks up the words (or, without
// words, each line of standard input) the way the word translation does and prints one
// tab-separated line per key found. A mode is one function over the options; further
// modes join Mode and Run.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "state/settings.h"

namespace vdict {

enum class Mode { Lookup, Help };

// Exit status of every mode.
constexpr int kAllFound = 0, kSomeUnknown = 1, kDictionaryMissing = 2, kUsageError = 2;

struct Options {
  Mode mode = Mode::Lookup;
  std::optional<state::Direction> from;  // from the configuration when not given
  bool inflect = false;
  std::string dir;                 // host path; from the configuration when empty
  std::vector<std::string> words;  // UTF-8; standard input when empty
};

// False, with a message in `error`, for an unknown option or a missing value.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// Runs the chosen mode in the current directory and returns the exit status.
int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vdict
