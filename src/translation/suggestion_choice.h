// translation/suggestion_choice.h — inside the translation: the keys nearest to an
// unknown word offered in choice rows, as the translations of an entry are, for the user
// to take one.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/suggestion_choice.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <functional>
#include <string>
#include <vector>

namespace translation {

// Where the rows are drawn: 0-based screen cells of the first row, its width and the
// number of rows shown (the rows scroll when there are more).
struct ChoicePlace {
  int column = 0;
  int row = 0;
  size_t width = 0;
  size_t rows = 1;
};

// Draws `keys` in rows at `place`, the one under the cursor highlighted, and waits: Left,
// Right, Up and Down move the cursor, Enter (or a second click on the same key) takes the
// key under it: true with it in `chosen`. Any other key or click ends the choice: false,
// with that event left in EventCode, EventChar and the mouse state for the caller. The
// rows stay on the screen either way.
bool ChooseSuggestion(const std::vector<std::string>& keys, const ChoicePlace& place,
                      std::string& chosen);

// The prompt for an unknown word (`startPrompt` draws it and places the cursor for the
// field), with `keys` (the nearest keys, perhaps none) shown in the choice area: Down goes
// to them, and taking one there answers with its translation, chosen as the translations
// of an entry are when it has several; any other key there goes back to the prompt.
// Returns the answer, empty when the field was cancelled or left empty; the choice area is
// cleared again.
std::string PromptWithSuggestions(const std::vector<std::string>& keys,
                                  const std::function<void()>& startPrompt);

}  // namespace translation
