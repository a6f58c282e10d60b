/*
 * Turns the faults that the dictionary calls answer with into German messages for the user and
 * reduces them to a yes or no for the caller. The wrappers that can fail run one dictionary call,
 * pass its fault through ShowDictionaryFault, which takes the text from DictionaryFaultMessage,
 * and return whether it succeeded.
 */
#include "translation/dictionary_shown.h"

#include "dictionary/index.h"
#include "dictionary/letter_file_editing.h"
#include "dictionary/letter_files.h"
#include "platform/cp437_literal.h"
#include "ui/errors.h"
#include "ui/screen.h"

namespace translation {

using platform::literals::operator""_cp;
using dictionary::DictionaryError;

std::string DictionaryFaultMessage(const dictionary::DictionaryFault& fault) {
  // Without a default label, a compiler that checks enum switches can point out an error added
  // later; until it has a case, its message is empty.
  switch (fault.error) {
    case DictionaryError::None:
      return {};
    case DictionaryError::IndexMissing:
      return ui::ErrorText(ui::error::IndexFileNotFound);
    // A letter file that is missing and one that cannot be read give the same message.
    case DictionaryError::LetterFileMissing:
    case DictionaryError::LetterFileUnreadable:
      return ui::ErrorText(ui::error::DictionaryFileNotFound);
    case DictionaryError::LetterFileTooLarge:
      return "Wörterbuchdatei zu groß !"_cp;
    case DictionaryError::LetterFileDamaged:
      return "Wörterbuchdatei beschädigt !"_cp;
    case DictionaryError::MemoryLimit:
      return ui::ErrorText(ui::error::MemoryLimit);
    case DictionaryError::CannotCreateFile:
      return ui::ErrorText(ui::error::CannotCreateFile);
    case DictionaryError::WriteFailed:
      return ui::ErrorText(ui::error::WriteFailed);
    case DictionaryError::IndexNotRenewed:
      return "Wörterbuchdatei gespeichert, Indexdatei nicht erneuert !"_cp;
    case DictionaryError::Busy:
      return "Wörterbuch wird von einem anderen Programm bearbeitet !"_cp;
  }
  return {};
}

void ShowDictionaryFault(const dictionary::DictionaryFault& fault) {
  if (fault.Failed()) ui::ShowErrorText(DictionaryFaultMessage(fault));
}

bool LoadIndexOrShowError() {
  if (dictionary::LoadIndex()) return true;
  // LoadIndex answers only true or false, so the fault is put together here; the message depends
  // on the error alone, not on the path.
  ShowDictionaryFault({DictionaryError::IndexMissing, dictionary::IndexFilePath()});
  return false;
}

bool OpenLetterFileOrShowError(char letter) {
  dictionary::DictionaryFault fault = dictionary::OpenLetterFile(letter);
  // Needs no test first, as a fault that has not failed shows nothing.
  ShowDictionaryFault(fault);
  return !fault.Failed();
}

void ReviseDictionaryFileWithStatus() {
  // Shown before the call, so that the user sees it while the work runs.
  ui::ShowStatus("Überarbeite Wörterbuchdatei ..."_cp);
  dictionary::ReviseDictionaryFile();
}

bool RebuildIndexRecordOrShowError(const std::string& letterFilePath,
                                   const std::string& indexLocation) {
  dictionary::DictionaryFault fault = dictionary::RebuildIndexRecord(letterFilePath, indexLocation);
  ShowDictionaryFault(fault);
  return !fault.Failed();
}

}  // namespace translation
