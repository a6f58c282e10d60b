// Splitting an entry line into its fields, and the names of word types.
#include <string_view>

#include "dictionary/entry.h"
#include "dictionary/entry_parts.h"
#include "platform/cp437_literal.h"
#include "platform/reset.h"

namespace dictionary {

using platform::literals::operator""_cp;

// Entry lines are first split into views at their first two stars, and the views are then copied,
// cut to their limits, into a record. That record is the shared one unless the caller passes its
// own. Word-type letters become display names through a separate table lookup.
DictionaryEntry CurrentEntry;

namespace {

void ResetEntry() { CurrentEntry = DictionaryEntry{}; }
// The constant exists for its initializer, which registers the reset during static initialization.
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetEntry);

std::string Cut(std::string_view text, size_t limit) { return std::string(text.substr(0, limit)); }

}  // namespace

// The parts are views into `line`, so they are valid only while its characters are.
bool SplitEntryLine(std::string_view line, EntryParts& parts) {
  size_t first = line.find('*');
  parts = EntryParts{line.substr(0, first), {}, {}};
  if (first == std::string_view::npos) return false;
  size_t second = line.find('*', first + 1);
  // For "ab*cd*e" the stars are at 2 and 5, so the length is 5 - 2 - 1 = 2, giving "cd".
  parts.middle = line.substr(
      first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
  if (second == std::string_view::npos) return false;
  parts.translations = line.substr(second + 1);
  return true;
}

// A line with fewer than two stars gives only its key.
void ParseEntryLine(std::string_view line) { ParseEntryLine(line, CurrentEntry); }

// `line` must not view a string of `entry`, whose fields are overwritten while the parts are still
// being read.
void ParseEntryLine(std::string_view line, DictionaryEntry& entry) {
  EntryParts parts;
  bool complete = SplitEntryLine(line, parts);
  entry.EntryKey = Cut(parts.key, kMaxKeyLength);
  entry.EntryHeadword = entry.EntryKey;
  // Clearing comes before the early return, so a reused record keeps nothing of its previous
  // entry.
  entry.EntryArea.clear();
  entry.EntryTypes.clear();
  entry.EntryNote.clear();
  entry.EntryTranslations.clear();
  if (!complete) return;
  entry.EntryTranslations = Cut(parts.translations, kMaxTextLength);
  entry.EntryArea = std::string(AreaOf(parts.middle));
  // The codes are cut to 255 characters before the note is taken out of them.
  std::string_view codes = CodesOf(parts.middle).substr(0, kMaxTextLength);
  // A middle field "as#n" gives area "a", codes "s#n", types "s" and note "n".
  entry.EntryTypes = std::string(TypesOf(codes));
  std::string_view remark = RemarkOf(codes);
  if (!remark.empty()) entry.EntryNote = std::string(remark.substr(1));
}

std::string WordTypeName(char letter) {
  // Both tables share one order: 's' is at position 7, which holds "Subst.".
  static const std::string_view kLetters = "adbokprstveijw";
  static const std::string kNames[] = {
      "Adj.",   "Adv.", "Adj/Adv", "Pron/Adv", "Konj.",  "Pron.",   "Präp."_cp,
      "Subst.", "Art.", "Verb",    "Part.II",  "Part.I", "Interj.", "",
  };
  size_t position = kLetters.find(letter);
  return position == std::string_view::npos ? std::string() : kNames[position];
}

}  // namespace dictionary
