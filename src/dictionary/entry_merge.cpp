#include "dictionary/entry_merge.h"

#include <algorithm>
#include <string_view>

#include "dictionary/entry.h"
#include "dictionary/entry_parts.h"
#include "dictionary/letter_text.h"

namespace dictionary {

bool SameEntryKey(const std::string& a, const std::string& b) {
  size_t d = a.find('*');
  if (d == std::string::npos || d == 0 || b.empty()) return false;
  // a from its second character up to and with its first "*", against as many
  // characters of b after its first.
  std::string_view k = std::string_view(a).substr(1, d);
  return CompareFoldedPrefix(std::string_view(b).substr(1), k, d) == 0;
}

bool MergeEntryLines(const std::string& a, const std::string& b, std::string& merged) {
  EntryParts partsA, partsB;
  if (!SplitEntryLine(a, partsA) || !SplitEntryLine(b, partsB)) return false;
  std::string_view codesA = CodesOf(partsA.middle), codesB = CodesOf(partsB.middle);
  std::string typesA(TypesOf(codesA)), typesB(TypesOf(codesB));
  std::string_view remark = RemarkOf(codesA).empty() ? RemarkOf(codesB) : RemarkOf(codesA);
  std::string translations = "/" + std::string(partsA.translations) + "/";

  // b's translations, each followed by "/", one after the other.
  std::string fromB = std::string(partsB.translations) + "/";
  for (size_t pos = 0; pos < fromB.size();) {
    size_t slash = fromB.find('/', pos);
    std::string t = fromB.substr(pos, slash - pos);
    pos = slash + 1;
    std::string v = t.substr(0, t.find('#'));
    bool isNew = !v.empty() && translations.find("/" + v + "/") == std::string::npos &&
                 translations.find("/" + v + "#") == std::string::npos;
    if (isNew) {
      // One letter for all translations becomes one per translation before a letter of
      // another type joins it.
      if (typesA.size() == 1 && typesA != "w" && typesA != typesB)
        typesA.assign(std::count(translations.begin(), translations.end(), '/') - 1, typesA[0]);
      bool sameSingle = typesA == typesB && typesA.size() == 1;
      if (typesA != "w" && !sameSingle && !typesB.empty()) typesA += typesB[0];
      translations += t + "/";
    }
    if (typesB.size() > 1) typesB.erase(0, 1);
  }
  translations = translations.substr(1, translations.size() - 2);

  std::string line = std::string(partsA.key) + "*" + std::string(AreaOf(partsA.middle)) + typesA +
                     std::string(remark) + "*" + translations;
  if (line.size() > kMaxLineLength || translations.size() > kMaxTextLength) return false;
  merged = std::move(line);
  return true;
}

}  // namespace dictionary
