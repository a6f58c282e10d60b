/*
 * Splits a letter file into entry lines, an untouched remainder and a note of its final line end,
 * and puts the three together again on saving. New lines wait in a map ordered like the file, and
 * saving merges the two sequences in one pass. Find has to come before Insert or Replace, which
 * rely on its result. Each stored line is charged to the heap budget, and the running total lets
 * Clear give everything back at once.
 */
#include "maintenance/entries/letter_list.h"

#include <algorithm>

#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "maintenance/key_order.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "state/settings.h"
#include "translation/dictionary_shown.h"
#include "ui/errors.h"

namespace maintenance {
namespace {

// What a line costs beyond its characters, and what must stay free for one more.
constexpr size_t kLineOverhead = 32;
constexpr size_t kAddReserve = 500;

// True while the line stands before `key` in the file, where positive CompareKeys results come
// first; the bisection in Find and the merge in SaveLetterList both depend on this order.
bool EntryBelow(const std::string& line, std::string_view key) {
  return CompareKeys(KeyOfLine(line), key) > 0;
}

}  // namespace

bool LetterList::Descending::operator()(const std::string& a, const std::string& b) const {
  return CompareKeys(a, b) > 0;
}

void LetterList::Claim(const std::string& line) {
  // A line of 40 characters claims 72 bytes; Release has to use the same sum or the total drifts.
  platform::ClaimHeap(line.size() + kLineOverhead);
  claimed_ += line.size() + kLineOverhead;
}

void LetterList::Release(const std::string& line) {
  platform::ReleaseHeap(line.size() + kLineOverhead);
  claimed_ -= line.size() + kLineOverhead;
}

std::string* LetterList::Find(std::string_view key) {
  auto added = added_.find(std::string(key));
  if (added != added_.end()) return &added->second;
  auto at = std::partition_point(entries_.begin(), entries_.end(),
                                 [&](const std::string& line) { return EntryBelow(line, key); });
  // The bisection only yields the place where the key would stand, so SameKey decides whether it
  // is there.
  return at != entries_.end() && SameKey(KeyOfLine(*at), key) ? &*at : nullptr;
}

bool LetterList::Insert(const std::string& line) {
  if (platform::LargestFreeBlock() < kAddReserve) return false;
  Claim(line);
  // The key must be one that Find did not know, because emplace keeps an existing line.
  added_.emplace(std::string(KeyOfLine(line)), line);
  changed_ = true;
  return true;
}

void LetterList::Replace(std::string* stored, const std::string& line) {
  // An equal line leaves changed_ alone, which spares the file a rewrite. A differing one must
  // have the same key, since nothing is reordered here.
  if (*stored == line) return;
  Release(*stored);
  Claim(line);
  *stored = line;
  changed_ = true;
}

void LetterList::Clear() {
  platform::ReleaseHeap(claimed_);
  claimed_ = 0;
  entries_.clear();
  added_.clear();
  rest_.clear();
  letter_ = 0;
  finalLineEnd_ = changed_ = false;
}

bool LoadLetterList(LetterList& list, char letter) {
  list.Clear();
  std::string bytes;
  if (!platform::ReadFileContents(dictionary::LetterFilePath(letter), bytes)) {
    platform::IOResult();  // the message says what went wrong
    ui::ShowError(ui::error::DictionaryFileNotFound);
    return false;
  }
  list.finalLineEnd_ = !bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n');
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    // The remainder starts with the empty line's own line end: "a\r\rb" gives the entry "a" and
    // the rest "\rb".
    if (end == at) {
      list.rest_ = bytes.substr(at);
      break;
    }
    if (platform::LargestFreeBlock() < kAddReserve) {
      ui::ShowError(ui::error::MemoryLimit);
      list.Clear();
      return false;
    }
    list.entries_.push_back(bytes.substr(at, end - at));
    list.Claim(list.entries_.back());
    // CR LF is skipped as one line end; otherwise its LF would look like an empty line and end the
    // entries.
    at = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  list.letter_ = letter;
  return true;
}

bool SaveLetterList(LetterList& list) {
  // A list with no letter loaded also leaves here, as a success.
  if (!list.changed_) {
    list.Clear();
    return true;
  }
  // The new lines go in before the first entry whose key sorts below theirs.
  std::string bytes;
  auto added = list.added_.begin();
  auto append = [&bytes](const std::string& line) {
    if (!bytes.empty()) bytes += '\r';
    bytes += line;
  };
  for (const std::string& entry : list.entries_) {
    for (; added != list.added_.end() && !EntryBelow(entry, added->first); ++added)
      append(added->second);
    append(entry);
  }
  for (; added != list.added_.end(); ++added) append(added->second);
  if (!list.rest_.empty()) {
    if (!bytes.empty()) bytes += '\r';
    bytes += list.rest_;
  } else if (list.finalLineEnd_) {
    bytes += '\r';
  }
  std::string path = dictionary::LetterFilePath(list.letter_);
  // The index file is tested before the letter file is touched, because its record must be
  // rewritten right afterwards.
  if (!platform::CanReplaceFile(dictionary::IndexFilePath()) ||
      !platform::ReplaceFileContents(path, bytes)) {
    bool writeError = platform::IOResult() == platform::io::WriteError;
    ui::ShowError(writeError ? ui::error::WriteFailed : ui::error::CannotCreateFile);
    return false;
  }
  if (!translation::RebuildIndexRecordOrShowError(path, state::Settings.DictionaryDirectory))
    return false;
  list.Clear();
  return true;
}

}  // namespace maintenance
