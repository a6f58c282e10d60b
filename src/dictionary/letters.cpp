// The valid initials of the current direction.
#include "dictionary/letters.h"

namespace dictionary {

bool IsInitialLetter(uint8_t c) {
  int index = LetterIndex(FoldLetter(c));
  return index >= 1 && index <= InitialCount();
}

}  // namespace dictionary
