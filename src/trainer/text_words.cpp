#include "trainer/text_words.h"

#include <map>

#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "platform/text_encoding.h"
#include "translation/dictionary_shown.h"
#include "ui/errors.h"
#include "ui/events.h"

namespace trainer {

namespace {

constexpr size_t kReadBuffer = 1 << 16;
constexpr size_t kLongestLine = size_t{1} << 24;
constexpr size_t kEntryBytes = 600;  // what a kept entry claims of the memory budget
constexpr size_t kEscCheckInterval = 256;
// A key is at most 80 characters: the lookup needs no more of the text than a little beyond.
constexpr size_t kLookupWindow = 128;

bool OpenText(platform::TextFile& f, const std::string& dosPath) {
  if (platform::OpenTextRead(f, dosPath, kReadBuffer)) return true;
  platform::IOResult();  // answered by the message
  ui::ShowError(ui::error::TextFileNotFound);
  return false;
}

// The encoding of the whole file, read once in pieces.
bool DetectEncoding(const std::string& dosPath, platform::TextEncoding& encoding) {
  platform::TextFile f;
  if (!OpenText(f, dosPath)) return false;
  platform::TextEncodingDetector detector;
  while (!platform::AtEndOfFile(f)) detector.Feed(platform::ReadLine(f, kLongestLine) + "\n");
  platform::CloseText(f);
  platform::IOResult();  // a read error shows when the text is read for its words
  encoding = detector.Result();
  return true;
}

// Stands in a line for a letter CP437 lacks: no letter, and in no key; any other
// character CP437 lacks („ “ – €) is a blank between words.
constexpr char kNoDictionaryCharacter = '\x7F';

// The words of one line; false when the scan ends here. The letters next to a character
// CP437 lacks belong to a word the dictionary cannot hold ("Kaňon" is no "Kanon").
bool ScanLine(std::string w, std::map<std::string, dictionary::DictionaryEntry>& found,
              TextWords& words) {
  size_t at = 0;
  while (at < w.size()) {
    while (at < w.size() && !dictionary::IsLetter(static_cast<uint8_t>(w[at]))) ++at;
    if (at >= w.size()) break;
    size_t word = at;
    while (at < w.size() && dictionary::IsLetter(static_cast<uint8_t>(w[at]))) ++at;
    if ((word > 0 && w[word - 1] == kNoDictionaryCharacter) ||
        (at < w.size() && w[at] == kNoDictionaryCharacter))
      continue;
    uint8_t initial = static_cast<uint8_t>(w[word]);
    if (!dictionary::IsInitialLetter(initial)) continue;  // no letter file in this direction
    if (!translation::OpenLetterFileOrShowError(static_cast<char>(initial))) {
      words.failed = true;
      return false;
    }
    if (!dictionary::LookupEntry(w.substr(word, kLookupWindow))) continue;
    ++words.occurrences;
    const dictionary::DictionaryEntry& e = dictionary::CurrentEntry;
    at = word + std::max<size_t>(1, e.EntryKey.size());
    if (found.count(e.EntryKey)) continue;
    if (platform::LargestFreeBlock() < kEntryBytes) {
      ui::ShowError(ui::error::MemoryLimit);
      words.stopped = true;
      return false;
    }
    platform::ClaimHeap(kEntryBytes);
    found.emplace(e.EntryKey, e);
  }
  return true;
}

}  // namespace

bool CollectTextWords(const std::string& dosPath, TextWords& words) {
  words = TextWords{};
  platform::TextEncoding encoding;
  if (!DetectEncoding(dosPath, encoding)) return false;
  platform::TextFile f;
  if (!OpenText(f, dosPath)) return false;
  std::map<std::string, dictionary::DictionaryEntry> found;
  for (size_t lines = 0; !platform::AtEndOfFile(f); ++lines) {
    if (lines % kEscCheckInterval == 0 && ui::KeyAvailable()) {
      ui::ReadKeyEvent();
      if (ui::EventCode == platform::key::Esc) {
        words.stopped = true;
        break;
      }
    }
    std::string line = platform::Utf8ToCp437Marking(
        platform::DecodeToUtf8(platform::ReadLine(f, kLongestLine), encoding),
        kNoDictionaryCharacter, ' ');
    if (!ScanLine(line, found, words)) break;
  }
  platform::CloseText(f);
  platform::IOResult();  // the words read so far are used
  platform::ReleaseHeap(found.size() * kEntryBytes);
  for (auto& [key, entry] : found) words.entries.push_back(std::move(entry));
  return true;
}

}  // namespace trainer
