/*
 * Spreads entries over temporary files and loads them back one file at a time. `Take` appends
 * records to the stream for an entry's direction and part; `ReadPart` closes that stream and reads
 * the file. A part can be read just once, since closing a closed stream fails, so every `Take`
 * must come before the merging.
 */
#include "entry_spill.h"

#include <cstdint>

#include "dictionary/letter_text.h"
#include "platform/private_directory.h"

namespace wb_files {

namespace {

// The part of an entry line: its key's first folded character after the empty key.
size_t PartOf(const std::string& line) {
  // Part 0 holds the empty keys; a first character folded to 97 goes to part 98.
  if (line.empty() || line[0] == '*') return 0;
  return 1 + dictionary::Folded(line[0]);
}

}  // namespace

EntrySpill::EntrySpill() : directory_(platform::MakePrivateDirectory("wb_files-")) {}

EntrySpill::~EntrySpill() {
  // The streams are closed before their directory is removed.
  for (auto& direction : files_)
    for (auto& file : direction) file.reset();
  if (!directory_.empty()) platform::RemoveDirectoryTree(directory_);
}

std::string EntrySpill::PathOf(int direction, size_t part) const {
  return directory_ + "/" + std::to_string(direction) + "-" + std::to_string(part);
}

std::ofstream& EntrySpill::File(int direction, size_t part) {
  std::unique_ptr<std::ofstream>& file = files_[direction][part];
  // Opened at its first entry, so a null stream marks a part without entries, which ForEachMerged
  // skips.
  if (!file) file = std::make_unique<std::ofstream>(PathOf(direction, part), std::ios::binary);
  return *file;
}

// Each entry as its rank, the length of its line and the line.
void EntrySpill::Take(EntryLines& lines) {
  int direction = 0;
  for (std::vector<Entry>* entries : {&lines.germanToEnglish, &lines.englishToGerman}) {
    for (const Entry& entry : *entries) {
      std::ofstream& out = File(direction, PartOf(entry.line));
      int32_t rank = entry.rank;
      auto length = static_cast<uint32_t>(entry.line.size());
      // Native byte order will do, as the same process reads it back; the line "ab*c" takes 4 + 4
      // + 4 = 12 bytes.
      out.write(reinterpret_cast<const char*>(&rank), sizeof rank);
      out.write(reinterpret_cast<const char*>(&length), sizeof length);
      out.write(entry.line.data(), static_cast<std::streamsize>(entry.line.size()));
      if (!out) written_ = false;
    }
    count_ += entries->size();
    entries->clear();
    ++direction;
  }
}

bool EntrySpill::ReadPart(int direction, size_t part, std::vector<Entry>& entries) {
  std::ofstream& out = *files_[direction][part];
  // Closing writes out what is still buffered, so a late write error shows here.
  out.close();
  if (!out) return false;
  std::ifstream in(PathOf(direction, part), std::ios::binary);
  for (;;) {
    int32_t rank = 0;
    uint32_t length = 0;
    if (!in.read(reinterpret_cast<char*>(&rank), sizeof rank)) break;
    if (!in.read(reinterpret_cast<char*>(&length), sizeof length)) return false;
    Entry entry{std::string(length, '\0'), rank};
    if (!in.read(entry.line.data(), length)) return false;
    entries.push_back(std::move(entry));
  }
  return in.eof();
}

}  // namespace wb_files
