/*
 * Picks a fixed German text for each trouble and returns it as a new string; the _cp suffix puts
 * the umlauts into CP437.
 */
#include "dictionary/dictionary_messages.h"

#include "platform/cp437_literal.h"
#include "ui/errors.h"

namespace dictionary {

using platform::literals::operator""_cp;

std::string LetterFileProblemMessage(LetterFileProblem problem) {
  switch (problem) {
    case LetterFileProblem::TooLarge:
      return "Wörterbuchdatei zu groß !"_cp;
    case LetterFileProblem::Damaged:
      return "Wörterbuchdatei beschädigt !"_cp;
    // A value without a case of its own also ends here, so no problem goes without a text.
    default:
      return ui::ErrorText(ui::error::DictionaryFileNotFound);
  }
}

std::string DictionaryBusyMessage() {
  return "Wörterbuch wird von einem anderen Programm bearbeitet !"_cp;
}

}  // namespace dictionary
