#include "translation/translation_error.h"

#include "dictionary/dictionary_messages.h"
#include "platform/cp437_literal.h"
#include "ui/errors.h"

namespace translation {

using platform::literals::operator""_cp;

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
      return "Wortliste unbek.lst nicht lesbar !";
    case TranslationError::MemoryLimit:
      return ui::ErrorText(ui::error::MemoryLimit);
    case TranslationError::IndexMissing:
      return ui::ErrorText(ui::error::IndexFileNotFound);
    case TranslationError::LetterFileMissing:
      return dictionary::LetterFileProblemMessage(dictionary::LetterFileProblem::Missing);
    case TranslationError::LetterFileTooLarge:
      return dictionary::LetterFileProblemMessage(dictionary::LetterFileProblem::TooLarge);
    case TranslationError::LetterFileDamaged:
      return dictionary::LetterFileProblemMessage(dictionary::LetterFileProblem::Damaged);
  }
  return {};
}

void ShowFault(const TranslationFault& fault) { ui::ShowErrorText(FaultMessage(fault)); }

}  // namespace translation
