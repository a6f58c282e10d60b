/*
 * Turns a directory and a direction into the paths of letter files and index, and replaces a
 * dictionary's files as a set. Paths are plain concatenations, so a directory has to end in a
 * backslash, as AbsoluteDirectory ensures. A rewrite runs in a fixed order: Begin takes the lock
 * and prepares a staging directory, the caller writes its files to the staged location, and Commit
 * switches them in. If the rewrite ends before that, the destructor discards the staged files.
 */
#include "maintenance/whole/dictionary_location.h"

#include <cstring>

#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "translation/dictionary_shown.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace maintenance {

using platform::literals::operator""_cp;

namespace {

constexpr size_t kWriteBuffer = 1 << 16;
constexpr int kUnchangedPause = 1000;

// Reports the pending result of a failed replacement: 8 for a write that came back
// short, 11 for a file that could not be created at all.
void ShowReplaceError() {
  int result = platform::IOResult();
  ui::ShowError(result == platform::io::WriteError ? ui::error::WriteFailed
                                                   : ui::error::CannotCreateFile);
}

}  // namespace

state::Direction OtherDirection(state::Direction d) {
  return d == state::Direction::GermanToEnglish ? state::Direction::EnglishToGerman
                                                : state::Direction::GermanToEnglish;
}

// The dot belongs to the prefix, so the initial or "idx" appended to it becomes the extension, as
// in "dic.idx".
std::string LetterFilePrefixOf(state::Direction d) {
  return d == state::Direction::GermanToEnglish ? "dic." : "lex.";
}

// Both directions take the front of the same table; only the number of letters can differ.
std::string InitialsOf(state::Direction d) {
  return std::string(dictionary::LetterTable, dictionary::InitialCount(d));
}

bool IsInitialOf(uint8_t c, state::Direction d) {
  uint8_t folded = dictionary::FoldLetter(c);
  return folded != 0 && InitialsOf(d).find(static_cast<char>(folded)) != std::string::npos;
}

std::string LetterPath(const DictionaryLocation& at, char initial) {
  return at.directory + LetterFilePrefixOf(at.direction) + initial;
}

std::string IndexPath(const DictionaryLocation& at) {
  return at.directory + LetterFilePrefixOf(at.direction) + "idx";
}

// Relative input is placed under the program directory, so empty input yields that directory
// itself. "/data/x/" loses its last slash, becomes "Z:/data/x" and ends as "Z:\data\x\".
std::string AbsoluteDirectory(const std::string& typed) {
  std::string d = typed;
  // A separator after a colon stays, so "C:\" remains a root.
  while (d.size() > 1 && (d.back() == '\\' || d.back() == '/') && d[d.size() - 2] != ':')
    d.pop_back();
  // Has to precede the conversion below, since a leading "/" is what marks a path for drive Z:.
  if (d.find(':') == std::string::npos) d = d.starts_with("/") ? "Z:" + d : state::ProgramDirectory + d;
  for (char& c : d)
    if (c == '/') c = '\\';
  if (d.back() != '\\') d += '\\';
  return d;
}

std::string DictionaryDirectoryForDialog() {
  std::string d = state::Settings.DictionaryDirectory;
  const std::string& program = state::ProgramDirectory;
  // Strictly longer, so the program directory itself is shown in full and not as an empty field.
  // AbsoluteDirectory puts the removed part back.
  if (d.size() > program.size() && d.compare(0, program.size(), program) == 0)
    d = d.substr(program.size());
  if (d.size() > 1 && d.back() == '\\' && d[d.size() - 2] != ':') d.pop_back();
  return d;
}

bool CreateEmptyIndex(const std::string& prefix) {
  // An empty index is a full-sized file of zero bytes; Begin accepts an existing index only at
  // exactly this size.
  if (platform::ReplaceFileContents(prefix + "idx", std::string(dictionary::kIndexFileSize, '\0'))) {
    dictionary::LetterFileChanged(prefix + "idx");
    return true;
  }
  ShowReplaceError();
  state::FailureFlag = true;
  return false;
}

bool WriteLetterFile(const std::string& path, const std::string& indexPath) {
  using store::SharedLineList;
  platform::TextFile out;
  if (!platform::CreateTextReplacing(out, path, kWriteBuffer)) {
    ShowReplaceError();
    return false;
  }
  SharedLineList.GoFirst();
  bool first = true;
  while (!SharedLineList.AtEnd()) {
    // The carriage return separates entries and does not end them: two lines give "a\rb", and an
    // empty list gives a file of length 0, which HoldsEntries counts as no entries.
    if (!first) platform::WriteText(out, "\r");
    platform::WriteText(out, SharedLineList.CurrentText());
    first = false;
    SharedLineList.GoNext();
  }
  // The writes above are not checked one by one; the result of closing decides, and the index
  // record is rebuilt only after it succeeds.
  if (!platform::CloseText(out)) {
    platform::IOResult();  // reported below
    ui::ShowError(ui::error::WriteFailed);
    return false;
  }
  return translation::RebuildIndexRecordOrShowError(path, indexPath);
}

bool DictionaryRewrite::Begin(const DictionaryLocation& target) {
  target_ = target;
  if (!dictionary::LockDictionary(lock_, target.directory)) {
    translation::ShowDictionaryFault({dictionary::DictionaryError::Busy, target.directory});
    return false;
  }
  // Set once the lock is held: from here on, any return before Commit makes the destructor clean
  // up and tell the user.
  targetUntouched_ = true;
  if (!set_.Begin(target.directory)) {
    platform::IOResult();  // answered by the message
    ui::ShowError(ui::error::CannotCreateFile);
    return false;
  }
  staged_ = {set_.Directory(), target.direction};
  std::string index;
  // The old index is the starting point, so records of letters that are not rewritten are kept.
  if (platform::FileSize(IndexPath(target)) == static_cast<int64_t>(dictionary::kIndexFileSize) &&
      platform::ReadFileContents(IndexPath(target), index) &&
      platform::ReplaceFileContents(IndexPath(staged_), index))
    return true;
  platform::IOResult();  // an index that cannot be taken over starts empty
  return CreateEmptyIndex(staged_.directory + LetterFilePrefixOf(staged_.direction));
}

// The lock is a member and outlives this body, so the staged files are discarded before it is
// destroyed.
DictionaryRewrite::~DictionaryRewrite() {
  if (!targetUntouched_) return;
  set_.Discard();
  ui::ShowStatus("Wörterbuch unverändert."_cp);
  platform::Delay(kUnchangedPause);
  ui::FlushEvents();
}

bool DictionaryRewrite::Commit() {
  bool switched = set_.Commit();
  // A switch that began and could not end is completed by the next taker of the lock;
  // only one that never began (its staging directory is still there) left the target.
  targetUntouched_ = !switched && !set_.Directory().empty();
  if (!switched) {
    platform::IOResult();  // answered by the message
    ui::ShowError(ui::error::WriteFailed);
    return false;
  }
  for (char initial : InitialsOf(target_.direction))
    dictionary::LetterFileChanged(LetterPath(target_, initial));
  dictionary::LetterFileChanged(IndexPath(target_));
  // Only the dictionary in use has its index reloaded. False from a failed load still means that
  // the files were replaced.
  return !platform::SameFile(IndexPath(target_), dictionary::IndexFilePath()) ||
         translation::LoadIndexOrShowError();
}

}  // namespace maintenance
