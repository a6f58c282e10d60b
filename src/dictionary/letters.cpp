// The valid initials of the current direction.
#include "dictionary/letters.h"

#include "state/settings.h"

namespace dictionary {

bool IsInitialLetter(uint8_t c) {
  int index = LetterIndex(FoldLetter(c));
  int initials = state::GermanToEnglish() ? 29 : 26;
  return index >= 1 && index <= initials;
}

}  // namespace dictionary
