// maintenance/dictionary_location.h — inside dictionary maintenance: the files of a
// dictionary of either direction in any directory, and writing a letter file from
// SharedLineList.
#pragma once

#include <string>

#include "state/settings.h"

namespace maintenance {

// A dictionary of one direction: its directory, a full DOS path ending in "\".
struct DictionaryLocation {
  std::string directory;
  state::Direction direction = state::Direction::EnglishToGerman;
};

state::Direction OtherDirection(state::Direction d);

// "dic." or "lex.".
std::string LetterFilePrefixOf(state::Direction d);
// The initials that have a letter file: a–z, ü, ä, ö or a–z.
std::string InitialsOf(state::Direction d);
// The folded character is an initial with a letter file in direction d.
bool IsInitialOf(uint8_t c, state::Direction d);

std::string LetterPath(const DictionaryLocation& at, char initial);
std::string IndexPath(const DictionaryLocation& at);

// A directory as typed in a dialog, made a full DOS path ending in "\": a value with a
// drive stays as it is, one starting with "/" is a path on drive Z:, any other is taken
// relative to ProgramDirectory.
std::string AbsoluteDirectory(const std::string& typed);

// The directory of the dictionary in use as a dialog shows it: relative to
// ProgramDirectory when it lies inside it, without its trailing "\".
std::string DictionaryDirectoryForDialog();

// Creates `prefix` + "idx" with 3538 zero bytes (message 11, or 8 for a short write, and
// FailureFlag on failure).
bool CreateEmptyIndex(const std::string& prefix);
// Creates the index only when there is no complete one, so that the records of letters
// the command does not reach stay valid.
bool EnsureIndex(const DictionaryLocation& at);

// Replaces the letter file at `path` with the lines of SharedLineList, separated by a
// single CR, nothing after the last; the index record is rebuilt in `indexPath`. Shows
// message 11 or 8 and returns false on failure, leaving the old file as it was.
bool WriteLetterFile(const std::string& path, const std::string& indexPath);

}  // namespace maintenance
