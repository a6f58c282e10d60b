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

#include <memory>
#include <unordered_map>

#include "dictionary/letter_contents.h"
#include "dictionary/letters.h"
#include "platform/reset.h"
#include "state/settings.h"
#include "ui/errors.h"

namespace dictionary {
namespace {

constexpr size_t kLetterFileBuffer = 4096;
// More kept files than two full dictionaries have letters means that the dictionary
// directory changed; the old copies are then dropped.
constexpr size_t kMostKeptFiles = 64;

struct KeptFile {
  std::string hostPath;
  platform::FileStamp stamp;
  mutable uint64_t checkedInSeries = 0;  // the series of lookups the stamp was last compared in
  std::string bytes;
  mutable std::unique_ptr<ScanIndex> scanIndex;  // built by the first lookup
};

// Keyed by the DOS path as LetterFilePath builds it.
std::unordered_map<std::string, std::shared_ptr<const KeptFile>> keptFiles;

struct OpenLetter {
  bool open = false;
  std::string dosPath;
  std::string hostPath;
  std::shared_ptr<const KeptFile> kept;  // once a lookup has read the file
  platform::TextFile text;               // once a line reader has asked for it
};

OpenLetter openLetter;
uint64_t lookupSeries = 1;

void ResetLetterFiles() {
  CloseLetterFile();
  keptFiles.clear();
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

// Reads the open letter file whole and keeps it. The stamp is taken first, so that a
// change during the read shows as a changed stamp at the next opening.
std::shared_ptr<const KeptFile> ReadAndKeep() {
  auto file = std::make_shared<KeptFile>();
  file->hostPath = openLetter.hostPath;
  if (!platform::StampOfHostFile(file->hostPath, file->stamp) ||
      !platform::ReadFileContents(openLetter.dosPath, file->bytes)) {
    platform::IOResult();  // the file then reads as empty: nothing is found in it
    return nullptr;
  }
  file->checkedInSeries = lookupSeries;
  if (keptFiles.size() >= kMostKeptFiles) keptFiles.clear();
  keptFiles[openLetter.dosPath] = file;
  return file;
}

}  // namespace

std::string LetterFilePrefix() { return state::GermanToEnglish() ? "dic." : "lex."; }

std::string LetterFilePath(char letter) {
  return state::Settings.DictionaryDirectory + LetterFilePrefix() +
         static_cast<char>(FoldLetter(static_cast<uint8_t>(letter)));
}

bool OpenLetterFile(char letter) {
  CloseLetterFile();
  std::string path = LetterFilePath(letter);
  std::shared_ptr<const KeptFile> kept = CurrentCopy(path);
  std::string hostPath;
  if (kept) {
    hostPath = kept->hostPath;
  } else {
    hostPath = platform::HostPath(path);
    platform::FileStamp stamp;
    if (!platform::StampOfHostFile(hostPath, stamp)) {
      ui::ShowError(ui::error::DictionaryFileNotFound);
      return false;
    }
  }
  openLetter.open = true;
  openLetter.dosPath = std::move(path);
  openLetter.hostPath = std::move(hostPath);
  openLetter.kept = std::move(kept);
  return true;
}

platform::TextFile& LetterFile() {
  if (openLetter.open && openLetter.text.mode == platform::FileMode::Closed)
    platform::OpenTextRead(openLetter.text, openLetter.dosPath, kLetterFileBuffer);
  return openLetter.text;
}

void CloseLetterFile() {
  if (openLetter.text.mode != platform::FileMode::Closed) platform::CloseText(openLetter.text);
  openLetter.open = false;
  openLetter.kept.reset();
}

std::string_view LetterFileContents() {
  if (!openLetter.open) return {};
  if (!openLetter.kept) openLetter.kept = ReadAndKeep();
  return openLetter.kept ? std::string_view(openLetter.kept->bytes) : std::string_view();
}

void BeginLookupSeries() { ++lookupSeries; }

const ScanIndex* LetterFileScanIndex() {
  if (!openLetter.kept) return nullptr;
  if (!openLetter.kept->scanIndex)
    openLetter.kept->scanIndex =
        std::make_unique<ScanIndex>(BuildScanIndex(openLetter.kept->bytes));
  return openLetter.kept->scanIndex.get();
}

void LetterFileChanged(const std::string& path) {
  std::string hostPath = platform::HostPath(path);
  for (auto it = keptFiles.begin(); it != keptFiles.end();) {
    if (it->first == path || it->second->hostPath == hostPath)
      it = keptFiles.erase(it);
    else
      ++it;
  }
}

}  // namespace dictionary
