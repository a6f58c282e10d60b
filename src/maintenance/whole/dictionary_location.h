// maintenance/whole/dictionary_location.h — inside dictionary maintenance: the files of a
// dictionary of either direction in any directory, and writing a letter file from
// SharedLineList.
#pragma once

#include <string>

#include "platform/file_staging.h"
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

// Replaces the letter file at `path` with the lines of SharedLineList, separated by a
// single CR, nothing after the last; the index record is rebuilt in `indexPath`. Shows
// message 11 or 8 and returns false on failure, leaving the old file as it was.
bool WriteLetterFile(const std::string& path, const std::string& indexPath);

// A whole-dictionary command's new version of the dictionary at a target: the target
// directory's lock is held, and the letter files and index are written into a staging
// directory beside the old ones, which they replace together at Commit or not at all.
// A rewrite that took the lock and ends without its switch (an error, a full disk, the
// user stopping it) tells the user, after the message that stopped it, that the target
// dictionary is as it was.
class DictionaryRewrite {
 public:
  DictionaryRewrite() = default;
  DictionaryRewrite(const DictionaryRewrite&) = delete;
  DictionaryRewrite& operator=(const DictionaryRewrite&) = delete;
  ~DictionaryRewrite();

  // Takes the lock and creates the staging directory with the target's index (an empty
  // one when the target has no complete index), so that the records of letters the
  // command does not write stay valid. Shows the message and returns false when the
  // directory is busy or nothing can be created there.
  bool Begin(const DictionaryLocation& target);
  // Where the new files are written.
  const DictionaryLocation& Staged() const { return staged_; }
  // Replaces the target's letter files and index with the staged ones; the program's own
  // index is read again when the target is the dictionary in use. Shows message 8 and
  // returns false when the switch failed.
  bool Commit();

 private:
  platform::DirectoryLock lock_;
  platform::StagedSet set_;
  DictionaryLocation target_, staged_;
  bool targetUntouched_ = false;  // the lock is held and the switch has not begun
};

}  // namespace maintenance
