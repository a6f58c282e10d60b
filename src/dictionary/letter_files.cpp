// Naming and opening letter files.
//
// A lookup reads the letter file from memory. The bytes of every letter file a lookup has
// read are kept, with the file's stamp, so that the next OpenLetterFile of the same file
// costs no open, no resolution of the DOS path and no read. Every writer of a letter file
// drops the copy through LetterFileChanged (RebuildIndexRecord calls it); a change by
// anything else (another program, a copy in the file manager) shows in the file's stamp,
// which is compared once in every series of lookups, that is after each LoadIndex, as the
// index itself is read afresh then. Readers that read line by line (LetterFile) get a
// real text file, opened when they first ask for it.
#include "dictionary/letter_files.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <new>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dictionary/letter_contents.h"
#include "dictionary/letter_search_data.h"
#include "dictionary/letters.h"
#include "platform/reset.h"
#include "state/settings.h"

namespace dictionary {
namespace {

constexpr size_t kLetterFileBuffer = 4096;
// More kept files than two full dictionaries have letters means that the dictionary
// directory changed; the old copies are then dropped.
constexpr size_t kMostKeptFiles = 64;

struct KeptFile {
  std::string dosPath;
  std::string hostPath;
  platform::FileStamp stamp;
  mutable uint64_t checkedInSeries = 0;  // the series of lookups the stamp was last compared in
  std::string bytes;
  mutable std::unique_ptr<ScanIndex> scanIndex;  // built by the first lookup
  mutable std::unique_ptr<LetterSearchData> searchData;  // built by the first search
};

// Keyed by the DOS path as LetterFilePath builds it.
std::unordered_map<std::string, std::shared_ptr<const KeptFile>> keptFiles;

struct OpenLetter {
  bool open = false;
  std::shared_ptr<const KeptFile> kept;
  platform::TextFile text;  // once a line reader has asked for it
};

OpenLetter openLetter;
uint64_t lookupSeries = 1;

// The letter files opened in the dictionary directory, by direction and folded initial:
// opening one again within the same series of lookups, as the text translation does for
// word after word, needs no path and no search among the kept files. Dropped with the
// kept files.
struct RecentLetters {
  std::string directory;
  std::array<std::shared_ptr<const KeptFile>, 256> byLetter[2];
};
RecentLetters recent;

std::shared_ptr<const KeptFile>& RecentSlot(uint8_t folded) {
  return recent.byLetter[state::GermanToEnglish() ? 1 : 0][folded];
}

const std::shared_ptr<const KeptFile>* RecentCopy(uint8_t folded) {
  if (recent.directory != state::Settings.DictionaryDirectory) return nullptr;
  const std::shared_ptr<const KeptFile>& kept = RecentSlot(folded);
  return kept && kept->checkedInSeries == lookupSeries ? &kept : nullptr;
}

void ForgetRecent() { recent = {}; }

// Notes the kept file of a folded initial in the current dictionary directory.
void RememberRecent(uint8_t folded, std::shared_ptr<const KeptFile> kept) {
  if (recent.directory != state::Settings.DictionaryDirectory) {
    ForgetRecent();
    recent.directory = state::Settings.DictionaryDirectory;
  }
  RecentSlot(folded) = std::move(kept);
}

void ResetLetterFiles() {
  CloseLetterFile();
  keptFiles.clear();
  ForgetRecent();
}
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetLetterFiles);

// The kept copy of `dosPath` when the file is still as it was read.
std::shared_ptr<const KeptFile> CurrentCopy(const std::string& dosPath) {
  auto found = keptFiles.find(dosPath);
  if (found == keptFiles.end()) return nullptr;
  const KeptFile& kept = *found->second;
  if (kept.checkedInSeries == lookupSeries) return found->second;
  platform::FileStamp stamp;
  if (platform::StampOfHostFile(kept.hostPath, stamp) && stamp == kept.stamp) {
    kept.checkedInSeries = lookupSeries;
    return found->second;
  }
  keptFiles.erase(found);
  return nullptr;
}

// An entry line as the program writes it: a key that begins with a letter, "*", an area
// digit, word-type letters up to a "#" remark or the second "*".
bool IsEntryLine(std::string_view line) {
  if (line.empty() || !IsLetter(static_cast<uint8_t>(line[0]))) return false;
  size_t star = line.find('*');
  if (star == std::string_view::npos || star + 1 >= line.size()) return false;
  if (line[star + 1] < '0' || line[star + 1] > '9') return false;
  for (size_t i = star + 2; i < line.size(); ++i) {
    char c = line[i];
    if (c == '*' || c == '#') return line.find('*', i) != std::string_view::npos;
    if (std::string_view("adbokprstveijw").find(c) == std::string_view::npos) return false;
  }
  return false;
}

bool HoldsNoLine(std::string_view bytes) {
  return bytes.find_first_not_of("\r\n") == std::string_view::npos;
}

// A file with lines that holds not one entry line is no letter file (random bytes, a file
// copied over it by mistake); an empty one is the letter file of an initial without words,
// unless the index counts entries for it (Kept checks that).
bool HoldsAnEntry(std::string_view bytes) {
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    if (IsEntryLine(bytes.substr(start, end - start))) return true;
    start = end + 1;
  }
  return HoldsNoLine(bytes);
}

// The last line of a file cut short in the middle of a line (a full disk, a broken copy)
// is no complete entry line; line ends after it do not count.
bool EndsWithEntryLine(std::string_view bytes) {
  size_t end = bytes.find_last_not_of("\r\n");
  if (end == std::string_view::npos) return true;  // no line at all
  size_t start = bytes.find_last_of("\r\n", end);
  start = start == std::string_view::npos ? 0 : start + 1;
  return IsEntryLine(bytes.substr(start, end + 1 - start));
}

// Reads the letter file whose host path and stamp `file` holds and checks it. The stamp is
// taken first, so that a change during the read shows as a changed stamp at the next
// opening. Touches nothing but `file`: several files may be read side by side.
DictionaryError Load(KeptFile& file) {
  if (file.stamp.size > kLargestLetterFile) return DictionaryError::LetterFileTooLarge;
  if (platform::ReadHostFile(file.hostPath, file.bytes) != 0)
    return DictionaryError::LetterFileUnreadable;
  if (!HoldsAnEntry(file.bytes) || !EndsWithEntryLine(file.bytes))
    return DictionaryError::LetterFileDamaged;
  return DictionaryError::None;
}

// A loaded file without lines of an initial for which the index counts entries has lost
// them (emptied by a full disk or by mistake): it is damaged, not a letter without words.
DictionaryError EmptinessProblem(const KeptFile& file, uint8_t folded) {
  return HoldsNoLine(file.bytes) && IndexCountsEntries(folded) ? DictionaryError::LetterFileDamaged
                                                               : DictionaryError::None;
}

void Keep(const std::shared_ptr<KeptFile>& file) {
  file->checkedInSeries = lookupSeries;
  if (keptFiles.size() >= kMostKeptFiles) {
    keptFiles.clear();
    ForgetRecent();
  }
  keptFiles[file->dosPath] = file;
}

std::shared_ptr<KeptFile> NewFile(const std::string& dosPath, const std::string& hostPath,
                                  const platform::FileStamp& stamp) {
  auto file = std::make_shared<KeptFile>();
  file->dosPath = dosPath;
  file->hostPath = hostPath;
  file->stamp = stamp;
  return file;
}

// Reads the letter file at `hostPath` whole and keeps it; null, with `problem` set, when
// it is no letter file that can be used.
std::shared_ptr<const KeptFile> ReadAndKeep(const std::string& dosPath, const std::string& hostPath,
                                            const platform::FileStamp& stamp, uint8_t folded,
                                            DictionaryError& problem) {
  std::shared_ptr<KeptFile> file = NewFile(dosPath, hostPath, stamp);
  problem = Load(*file);
  if (problem == DictionaryError::None) problem = EmptinessProblem(*file, folded);
  if (problem != DictionaryError::None) return nullptr;
  Keep(file);
  return file;
}

}  // namespace

std::string LetterFilePrefix() { return state::GermanToEnglish() ? "dic." : "lex."; }

std::string LetterFilePath(char letter) {
  return state::Settings.DictionaryDirectory + LetterFilePrefix() +
         static_cast<char>(FoldLetter(static_cast<uint8_t>(letter)));
}

DictionaryFault OpenLetterFile(char letter) {
  CloseLetterFile();
  uint8_t folded = FoldLetter(static_cast<uint8_t>(letter));
  if (const std::shared_ptr<const KeptFile>* kept = RecentCopy(folded)) {
    openLetter.open = true;
    openLetter.kept = *kept;
    return {};
  }
  std::string path = LetterFilePath(letter);
  std::shared_ptr<const KeptFile> kept = CurrentCopy(path);
  if (!kept) {
    std::string hostPath = platform::HostPath(path);
    platform::FileStamp stamp;
    DictionaryError problem = DictionaryError::LetterFileMissing;
    if (platform::StampOfHostFile(hostPath, stamp))
      kept = ReadAndKeep(path, hostPath, stamp, folded, problem);
    if (!kept) return {problem, path};
  }
  RememberRecent(folded, kept);
  openLetter.open = true;
  openLetter.kept = std::move(kept);
  return {};
}

void PrepareLetterFiles() {
  std::vector<std::shared_ptr<KeptFile>> files;
  std::vector<uint8_t> initials;  // of the files
  for (char letter : std::string_view(LetterTable, 30)) {
    auto folded = static_cast<uint8_t>(letter);
    if (!IsInitialLetter(folded)) continue;
    std::string path = LetterFilePath(letter);
    if (CurrentCopy(path)) continue;
    std::string hostPath = platform::HostPath(path);
    platform::FileStamp stamp;
    if (!platform::StampOfHostFile(hostPath, stamp)) continue;
    files.push_back(NewFile(path, hostPath, stamp));
    initials.push_back(folded);
  }
  // Each file is read and indexed by itself; one that fails is left to OpenLetterFile,
  // which tells the user why.
  std::atomic<size_t> next = 0;
  auto work = [&] {
    for (size_t i; (i = next++) < files.size();) {
      KeptFile& file = *files[i];
      try {
        if (Load(file) == DictionaryError::None)
          file.scanIndex = std::make_unique<ScanIndex>(BuildScanIndex(file.bytes));
      } catch (const std::bad_alloc&) {
        file.bytes = {};
        file.scanIndex.reset();
      }
    }
  };
  size_t helpers = std::min<size_t>({std::thread::hardware_concurrency(), 8, files.size()});
  std::vector<std::thread> threads;
  for (size_t i = 1; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < files.size(); ++i) {
    if (!files[i]->scanIndex || EmptinessProblem(*files[i], initials[i]) != DictionaryError::None)
      continue;
    Keep(files[i]);
    RememberRecent(initials[i], files[i]);
  }
}

platform::TextFile& LetterFile() {
  if (openLetter.open && openLetter.text.mode == platform::FileMode::Closed)
    platform::OpenTextRead(openLetter.text, openLetter.kept->dosPath, kLetterFileBuffer);
  return openLetter.text;
}

void CloseLetterFile() {
  if (openLetter.text.mode != platform::FileMode::Closed) platform::CloseText(openLetter.text);
  openLetter.open = false;
  openLetter.kept.reset();
}

std::string_view LetterFileContents() {
  if (!openLetter.open || !openLetter.kept) return {};
  return openLetter.kept->bytes;
}

std::string OpenLetterFilePath() {
  return openLetter.open && openLetter.kept ? openLetter.kept->dosPath : std::string();
}

void BeginLookupSeries() { ++lookupSeries; }

bool PreparedLetterFile(uint8_t folded, std::string_view& contents, const ScanIndex*& index) {
  const std::shared_ptr<const KeptFile>* kept = RecentCopy(folded);
  if (kept == nullptr || !(*kept)->scanIndex) return false;
  contents = (*kept)->bytes;
  index = (*kept)->scanIndex.get();
  return true;
}

const ScanIndex* LetterFileScanIndex() {
  if (!openLetter.kept) return nullptr;
  if (!openLetter.kept->scanIndex)
    openLetter.kept->scanIndex =
        std::make_unique<ScanIndex>(BuildScanIndex(openLetter.kept->bytes));
  return openLetter.kept->scanIndex.get();
}

bool LockDictionary(platform::DirectoryLock& lock, const std::string& dosDirectory) {
  return lock.Take(dosDirectory);
}

const LetterSearchData* LetterFileSearchData() {
  if (!openLetter.kept) return nullptr;
  if (!openLetter.kept->searchData)
    openLetter.kept->searchData =
        std::make_unique<LetterSearchData>(BuildLetterSearchData(openLetter.kept->bytes));
  return openLetter.kept->searchData.get();
}

void LetterFileChanged(const std::string& path) {
  ForgetRecent();
  std::string hostPath = platform::HostPath(path);
  for (auto it = keptFiles.begin(); it != keptFiles.end();) {
    if (it->first == path || it->second->hostPath == hostPath)
      it = keptFiles.erase(it);
    else
      ++it;
  }
}

}  // namespace dictionary
