/*
 * Keeps a text record of the user's keys for both directions and turns those of the current
 * direction into a glossary. Recording reads the whole record, appends the keys not yet in it and
 * replaces the file. The glossary takes only keys from the record; types, notes and translations
 * are read afresh from the letter files.
 */
#include "dictionary/own_entries.h"

#include <set>
#include <string_view>

#include "dictionary/entry.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "state/run_state.h"

namespace dictionary {

namespace {

const char* DirectionTag() { return state::GermanToEnglish() ? "de" : "en"; }

// The recorded lines as they are in the file, and the keys of the current direction.
std::vector<std::string> RecordLines() {
  std::vector<std::string> lines;
  std::string bytes;
  if (!platform::ReadFileContents(OwnEntriesPath(), bytes)) {
    platform::IOResult();  // no record yet
    return lines;
  }
  // Cutting at LF and dropping one CR before it accepts both LF and CR LF, and a last line without
  // a line end counts as well. Empty lines are left out.
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

// Only lines with the current direction's tag and a tab count. Keys are converted from UTF-8 to
// CP437, the encoding of the letter files, so they can be compared with parsed entries directly.
std::set<std::string> RecordedKeys() {
  std::set<std::string> keys;
  std::string prefix = std::string(DirectionTag()) + "\t";
  for (const std::string& line : RecordLines())
    if (line.starts_with(prefix)) keys.insert(platform::Utf8ToCp437(line.substr(prefix.size())));
  return keys;
}

}  // namespace

std::string OwnEntriesPath() { return state::ProgramDirectory + "eigene.lst"; }

bool RecordOwnEntries(const std::vector<std::string>& keys) {
  std::set<std::string> known = RecordedKeys();
  std::string bytes;
  // The lines of both directions are carried over, because the file is replaced as a whole;
  // leaving any out would lose them.
  for (const std::string& line : RecordLines()) bytes += line + "\r\n";
  bool added = false;
  for (const std::string& key : keys) {
    // insert reports false for a key already recorded and for one repeated within `keys`, so
    // "Haus" given twice adds one line.
    if (key.empty() || !known.insert(key).second) continue;
    bytes += std::string(DirectionTag()) + "\t" + platform::Cp437ToUtf8(key) + "\r\n";
    added = true;
  }
  // With nothing new the file is not touched and the result is true.
  return !added || platform::ReplaceFileContents(OwnEntriesPath(), bytes);
}

std::string OwnEntriesGlossary(size_t& count) {
  count = 0;
  std::string out = state::GermanToEnglish() ? "de\ten\n" : "en\tde\n";
  std::set<std::string> keys = RecordedKeys();
  // Folded initials, so that "Haus" and "haus" lead to one reading of the file for "h".
  std::set<char> letters;
  for (const std::string& key : keys)
    letters.insert(static_cast<char>(FoldLetter(static_cast<uint8_t>(key[0]))));
  for (char letter : letters) {
    std::string bytes;
    bool read = platform::ReadFileContents(LetterFilePath(letter), bytes);
    platform::IOResult();  // a letter file that cannot be read has no entries to give
    if (!read) continue;
    for (size_t at = 0; at < bytes.size();) {
      size_t end = bytes.find('\r', at);
      if (end == std::string::npos) end = bytes.size();
      std::string_view line(bytes.data() + at, end - at);
      at = end + 1;
      DictionaryEntry entry;
      ParseEntryLine(line, entry);
      // The comparison is exact, including letter case. Each line with a recorded key counts, even
      // if it yields no translation row below.
      if (!keys.count(entry.EntryKey)) continue;
      ++count;
      std::string about = entry.EntryTypes + (entry.EntryNote.empty() ? "" : " " + entry.EntryNote);
      // Splits the translations at "/". For "a/b" `from` goes 0, 2, 4 and stops beyond the size of
      // 3; an empty part, as in "a//b", gives no row.
      for (size_t from = 0; from <= entry.EntryTranslations.size();) {
        size_t slash = entry.EntryTranslations.find('/', from);
        if (slash == std::string::npos) slash = entry.EntryTranslations.size();
        std::string translation = entry.EntryTranslations.substr(from, slash - from);
        if (!translation.empty())
          out += platform::Cp437ToUtf8(entry.EntryKey) + "\t" + platform::Cp437ToUtf8(translation) +
                 "\t" + platform::Cp437ToUtf8(about) + "\n";
        from = slash + 1;
      }
    }
  }
  return out;
}

}  // namespace dictionary
