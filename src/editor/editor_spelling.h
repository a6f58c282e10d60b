// editor/editor_spelling.h — the words of the text Hunspell does not know, for marking
// them in the window (Ctrl+F8) and going to them with suggestions (Alt+F8).
#pragma once

#ifndef VAROMIK_INTERNAL_EDITOR
#error \
    "editor/editor_spelling.h is internal to the editor; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <string>
#include <vector>

namespace editor {

struct MisspeltWord {
  size_t column = 0;  // 1-based
  size_t count = 0;   // its columns
  std::string utf8;   // the word as Hunspell was asked
};

// True while the window marks misspelt words: marking is on, and the text's language has
// a dictionary.
bool MisspeltShown();

// The words of `line` (in the lines' form) that Hunspell does not take in the text's
// language, left to right. A word is a run of letters (IsWordLetter), with an apostrophe
// or hyphen between letters; a word next to a digit is not checked. Kept per line text,
// so that drawing a line again asks Hunspell nothing.
const std::vector<MisspeltWord>& MisspeltWords(const std::string& line);

}  // namespace editor
