// dictionary/entry.h — one dictionary entry and the shared record it is parsed into.
//
// An entry line reads: key "*" area types ["#" note] "*" translations, where each
// translation may carry a remark of its own after "#", and translations are separated
// by "/".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dictionary {

constexpr size_t kMaxKeyLength = 80;
constexpr size_t kMaxLineLength = 510;
constexpr size_t kMaxTextLength = 255;

struct DictionaryEntry {
  std::string EntryKey;           // at most 80 characters
  std::string EntryArea;          // at most one character
  std::string EntryTypes;         // word-type letters before any "#"
  std::string EntryNote;          // after the first "#" of the middle field
  std::string EntryTranslations;  // everything after the second "*", at most 255
  int64_t EntryPosition = 0;      // byte offset in the letter file, set by the lookup
  // The key as the letter file holds it: EntryKey is the text's form where an inflected
  // form or a base form found the entry ("Befehle" for the key Befehl), and the compound.
  std::string EntryHeadword;
};

// The one record every reader of the dictionary takes its entry from.
extern DictionaryEntry CurrentEntry;

// Splits a line into the fields of CurrentEntry, or of `entry` (EntryPosition excepted);
// fields missing from a line with fewer than two "*" are left empty.
void ParseEntryLine(std::string_view line);
void ParseEntryLine(std::string_view line, DictionaryEntry& entry);

// Names of the word-type letters as lists show them ("Adj.", "Subst.", …; empty for w).
std::string WordTypeName(char letter);

}  // namespace dictionary
