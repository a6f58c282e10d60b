/*
 * Brings an entry's codes into their stored form and derives entries for the opposite direction
 * from its translations. NormaliseCodes puts an area character and a type in front;
 * BuildReverseEntries expects that form and pairs type letters with translations by position.
 * AddReverseTranslation keeps this pairing when a translation joins an existing entry.
 */
#include "maintenance/entries/entry_codes.h"

#include <algorithm>

#include "dictionary/entry.h"
#include "maintenance/blanks.h"

namespace maintenance {

std::string NormaliseCodes(std::string codes) {
  // Only a "#" with nothing after it is dropped: "5#" becomes "5", then "5w" below.
  if (!codes.empty() && codes.back() == '#' && codes.find('#') == codes.size() - 1)
    codes.pop_back();
  if (codes.empty()) return "0w";
  // Unsigned, so that characters above 127 count as letters too; "#" sorts below '9' and is left
  // to the later steps.
  if (static_cast<unsigned char>(codes[0]) > '9') codes.insert(0, "0");
  if (codes.size() == 1) codes += 'w';
  if (codes[0] == '#') codes.insert(0, "0w");
  if (codes[1] == '#') codes.insert(1, "w");
  return codes;
}

std::vector<ReverseEntry> BuildReverseEntries(const std::string& key, const std::string& codes,
                                              const std::string& translations,
                                              bool (*isInitial)(unsigned char)) {
  std::vector<ReverseEntry> entries;
  std::string types = codes.size() > 1 ? codes.substr(1, codes.find('#') - 1) : "w";
  if (types.empty()) types = "w";
  std::string area = codes.substr(0, 1);
  size_t letter = 0;
  // The added slash ends the last translation like the others.
  std::string rest = translations + "/";
  for (size_t slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
    std::string translation = rest.substr(0, slash);
    rest.erase(0, slash + 1);
    std::string reversed = WithoutOuterBlanks(translation.substr(0, translation.find('#')));
    if (!reversed.empty() && reversed.size() <= dictionary::kMaxKeyLength &&
        isInitial(static_cast<unsigned char>(reversed[0])))
      entries.push_back({reversed, key, area + types[letter]});
    // The letters stay paired with the translations, also with those that give no entry.
    letter = std::min(letter + 1, types.size() - 1);
  }
  return entries;
}

std::string AddReverseTranslation(const std::string& stored, const std::string& translation,
                                  char type, std::string& codes) {
  // The slashes restrict the search to whole translations: "Hau" is not found in "/Haus/".
  std::string framed = "/" + stored + "/";
  if (framed.find("/" + translation + "/") != std::string::npos ||
      framed.find("/" + translation + "#") != std::string::npos)
    return stored;
  std::string added = stored.empty() ? translation : stored + "/" + translation;
  if (added.size() > dictionary::kMaxTextLength) return stored;
  if (type == '\0') return added;
  size_t letters = codes.size() > 1 ? codes.size() - 1 : 0;
  char first = letters > 0 ? codes[1] : '\0';
  bool oneTranslation = stored.find('/') == std::string::npos;
  if (letters > 1) {
    codes += type;
  } else if (oneTranslation && first != type) {
    codes += type;
  } else if (letters == 1 && !oneTranslation && first != type) {
    // One letter stood for all translations so far and is now written out: "a/b/c" with "0s" and
    // type 'v' gives "0sss", then "0sssv". An equal type needs no letter, since the last one
    // carries on.
    codes.append(std::count(stored.begin(), stored.end(), '/'), first);
    codes += type;
  }
  return added;
}

}  // namespace maintenance
