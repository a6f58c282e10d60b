// translation/dictionary_shown.h — the dictionary opened for the user: where the
// dictionary answers with a trouble, the message is shown on the status line.
#pragma once

namespace translation {

// Loads the index of the current direction (dictionary::LoadIndex); message 13 and false
// when it is missing or short.
bool LoadIndexOrShowError();

}  // namespace translation
