/*
 * Turns faults into the messages the program shows. A dictionary fault is first mapped to a
 * translation fault that keeps its file, and FaultMessage maps it back when the text is wanted, so
 * that the dictionary's own wording is used. Other faults take their text from the numbered error
 * texts or from literals here.
 */
#include "translation/translation_error.h"

#include "platform/cp437_literal.h"
#include "translation/dictionary_shown.h"
#include "ui/errors.h"

namespace translation {

using platform::literals::operator""_cp;
using dictionary::DictionaryError;

// The file travels with the error, since the message is made later from the fault alone. No error
// gives a default fault with an empty file.
TranslationFault FaultOfDictionary(const dictionary::DictionaryFault& fault) {
  switch (fault.error) {
    case DictionaryError::None:
      return {};
    case DictionaryError::IndexMissing:
      return {TranslationError::IndexMissing, fault.file};
    case DictionaryError::LetterFileTooLarge:
      return {TranslationError::LetterFileTooLarge, fault.file};
    case DictionaryError::LetterFileDamaged:
      return {TranslationError::LetterFileDamaged, fault.file};
    // Any other dictionary error counts as a missing letter file, so FaultMessage later words it
    // as one; the distinction is lost here.
    default:
      return {TranslationError::LetterFileMissing, fault.file};
  }
}

// The switch has no default, so a compiler that warns about unhandled enumerators points out a new
// error without a message. `fault.file` matters only to the four dictionary errors.
std::string FaultMessage(const TranslationFault& fault) {
  switch (fault.error) {
    case TranslationError::None:
      return {};
    case TranslationError::TextMissing:
      return ui::ErrorText(ui::error::TextFileNotFound);
    case TranslationError::TextEmpty:
      return ui::ErrorText(ui::error::TextFileEmpty);
    case TranslationError::TextNoRegularFile:
      return "Textdatei ist keine gewöhnliche Datei !"_cp;
    case TranslationError::TextShorter:
      return "Textdatei ist kürzer als bei der Unterbrechung !"_cp;
    case TranslationError::TextChanged:
      return "Textdatei wurde seit der Unterbrechung verändert !"_cp;
    case TranslationError::RecordDamaged:
      return "Fortsetzungsdaten in varomik.tmp beschädigt !"_cp;
    case TranslationError::IntermediateKept:
      return "Zwischendatei varomik.xxx bleibt erhalten !"_cp;
    case TranslationError::TranslationMissing:
      return ui::ErrorText(ui::error::TemporaryNotFound);
    case TranslationError::CannotCreateTranslation:
      return ui::ErrorText(ui::error::CannotCreateTemporary);
    case TranslationError::CannotRename:
      return ui::ErrorText(ui::error::CannotRename);
    case TranslationError::WriteFailed:
      return ui::ErrorText(ui::error::WriteFailed);
    case TranslationError::CannotCreateUnknownList:
      return ui::ErrorText(ui::error::CannotCreateFile);
    case TranslationError::UnknownListUnreadable:
      // Plain ASCII, which is the same in CP437, so it needs no _cp; the literals with umlauts do.
      return "Wortliste unbek.lst nicht lesbar !";
    case TranslationError::MemoryLimit:
      return ui::ErrorText(ui::error::MemoryLimit);
    case TranslationError::IndexMissing:
      return DictionaryFaultMessage({DictionaryError::IndexMissing, fault.file});
    case TranslationError::LetterFileMissing:
      return DictionaryFaultMessage({DictionaryError::LetterFileMissing, fault.file});
    case TranslationError::LetterFileTooLarge:
      return DictionaryFaultMessage({DictionaryError::LetterFileTooLarge, fault.file});
    case TranslationError::LetterFileDamaged:
      return DictionaryFaultMessage({DictionaryError::LetterFileDamaged, fault.file});
  }
  // Reached only by a value outside the enumerators.
  return {};
}

void ShowFault(const TranslationFault& fault) { ui::ShowErrorText(FaultMessage(fault)); }

}  // namespace translation
