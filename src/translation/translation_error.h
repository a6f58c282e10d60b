// translation/translation_error.h — why a text translation stopped or what went wrong on
// the way, as a value: which error, and the file it concerns. The front of the
// translation decides what to do with it: the screen shows its message, a translation
// without a user passes it on to its caller.
#pragma once

#include <string>

#include "dictionary/dictionary_fault.h"

namespace translation {

enum class TranslationError {
  None,
  TextMissing,         // the source cannot be opened or read
  TextEmpty,           // the source holds no line
  TextNoRegularFile,   // the source is a FIFO, a device or a directory
  TextShorter,         // a continuation's source is shorter than at the interruption
  TextChanged,         // a continuation's source differs from what was translated
  RecordDamaged,       // the continuation record of "varomik.tmp" does not fit together
  IntermediateKept,    // a continuation cut short left "varomik.xxx", which stays
  TranslationMissing,  // "varomik.tmp" is missing or cannot be read
  CannotCreateTranslation,
  CannotRename,
  WriteFailed,              // the translation file or the unknown-word list
  CannotCreateUnknownList,  // "unbek.lst"
  UnknownListUnreadable,    // "unbek.lst" could not be read to its end
  MemoryLimit,              // the unknown words fill the memory reserve
  IndexMissing,             // the dictionary's index is missing or short
  LetterFileMissing,        // a letter file is missing or cannot be read
  LetterFileTooLarge,
  LetterFileDamaged,
};

struct TranslationFault {
  TranslationError error = TranslationError::None;
  std::string file;  // the DOS path of the file it concerns; empty when none is known
};

// A fault of the dictionary as the translation's: a letter file (LetterFileMissing also
// for one that cannot be read) or the index, with its file.
TranslationFault FaultOfDictionary(const dictionary::DictionaryFault& fault);

// The message of `fault` as the program shows it (CP437).
std::string FaultMessage(const TranslationFault& fault);

// Shows the message of `fault` on the status line.
void ShowFault(const TranslationFault& fault);

}  // namespace translation
