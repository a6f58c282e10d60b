// dictionary/dictionary_fault.h — what went wrong in the dictionary, as a value: which
// error and the file it concerns. The dictionary draws nothing and asks nothing; whoever
// owns the screen shows the message of a fault (translation::ShowDictionaryFault).
#pragma once

#include <functional>
#include <string>

namespace dictionary {

enum class DictionaryError {
  None,
  IndexMissing,          // the index cannot be read or is short
  LetterFileMissing,     // a letter file does not exist
  LetterFileUnreadable,  // a letter file cannot be read
  LetterFileTooLarge,    // larger than any letter file can sensibly be
  LetterFileDamaged,     // no entry line, cut short, or emptied
  MemoryLimit,           // a letter file does not fit into the memory reserve
  CannotCreateFile,      // a letter file cannot be created
  WriteFailed,           // a letter file or the index cannot be written
  IndexNotRenewed,       // a letter file was saved, its index record not
  Busy,                  // another program holds the dictionary's lock
};

struct DictionaryFault {
  DictionaryError error = DictionaryError::None;
  std::string file;  // the DOS path of the file it concerns; empty when none is known

  bool Failed() const { return error != DictionaryError::None; }
};

// Hears of faults where the dictionary goes on after them or finds more than one (a
// search over several letter files passes over one that cannot be used); an empty one
// hears nothing.
using FaultReport = std::function<void(const DictionaryFault&)>;

}  // namespace dictionary
