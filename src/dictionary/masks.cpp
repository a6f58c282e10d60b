// The selection masks of the viewer, the editor and the trainer, and the filters that
// test an entry against them.
#include <string_view>

#include "dictionary/entry.h"
#include "dictionary/lookup.h"
#include "platform/reset.h"

namespace dictionary {

std::string SearchMask;
std::string TypeMask;
std::string AreaMask;

namespace {

void ResetMasks() {
  SearchMask.clear();
  TypeMask.clear();
  AreaMask.clear();
}
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetMasks);

// Equal character by character, "?" in the pattern matching any character.
bool MatchesWithJoker(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != text[i]) return false;
  return true;
}

}  // namespace

// The mask is a beginning, an optional middle between the first two stars that must
// occur somewhere in the key (where "?" is an ordinary character), and an ending; a star
// after the second one is an ordinary character of the ending.
bool MatchesSearchMask(const std::string& key) {
  std::string_view mask(SearchMask), k(key);
  if (mask.empty() || mask == "*") return true;
  size_t first = mask.find('*');
  if (first == std::string_view::npos) return MatchesWithJoker(k, mask);
  size_t second = mask.find('*', first + 1);
  std::string_view beginning = mask.substr(0, first);
  std::string_view ending = mask.substr((second == std::string_view::npos ? first : second) + 1);
  if (k.size() < beginning.size() || !MatchesWithJoker(k.substr(0, beginning.size()), beginning))
    return false;
  if (second != std::string_view::npos) {
    std::string_view middle = mask.substr(first + 1, second - first - 1);
    if (middle.empty() || k.find(middle) == std::string_view::npos) return false;
  }
  return k.size() >= ending.size() && MatchesWithJoker(k.substr(k.size() - ending.size()), ending);
}

bool MatchesTypeMask() {
  return TypeMask.empty() || CurrentEntry.EntryTypes.find_first_of(TypeMask) != std::string::npos;
}

bool MatchesAreaMask() {
  return AreaMask.empty() || (!CurrentEntry.EntryArea.empty() &&
                              AreaMask.find(CurrentEntry.EntryArea) != std::string::npos);
}

}  // namespace dictionary
