// dictionary/letter_contents.h — for this subsystem only: the bytes of the letter file
// that OpenLetterFile opened, as the lookup reads them.
#pragma once

#include <string_view>

namespace dictionary {

// The whole open letter file; empty when none is open or it cannot be read. Valid until
// the letter file is closed.
std::string_view LetterFileContents();

}  // namespace dictionary
