// tools/wb_files/entry_spill.h — the entry lines of a whole word list kept on disk while
// they are made, so that a build needs memory for the entries of one initial at a time.
//
// MergedByKey orders the entries by their folded key, and only entries of the same key
// are merged: those whose keys begin with different folded characters never meet. The
// entries are therefore kept in one file for each direction and first folded character
// of the key, in the order they came; read back part by part in the order of that
// character, and each part merged on its own, they give the lines MergedByKey gives for
// all of them at once, in the same order.
#pragma once

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "word_list.h"

namespace wb_files {

class EntrySpill {
 public:
  // In a private directory of its own below $TMPDIR; Ready is false when none can be made.
  EntrySpill();
  ~EntrySpill();
  EntrySpill(const EntrySpill&) = delete;
  EntrySpill& operator=(const EntrySpill&) = delete;
  bool Ready() const { return !directory_.empty(); }

  // Takes the entries of both directions out of `lines` (leaving them empty).
  void Take(EntryLines& lines);
  // False when an entry could not be written.
  bool Written() const { return written_; }
  // The entries taken so far.
  size_t Count() const { return count_; }

  // The entries of one direction merged by key, as MergedByKey gives them, handed to
  // `merged` a part at a time in their order; false when a part could not be read back.
  template <typename Merged>
  bool ForEachMerged(bool germanToEnglish, Merged&& merged);

 private:
  static constexpr size_t kParts = 257;  // an empty key, then each first folded character
  std::ofstream& File(int direction, size_t part);
  std::string PathOf(int direction, size_t part) const;
  bool ReadPart(int direction, size_t part, std::vector<Entry>& entries);

  std::string directory_;
  std::array<std::array<std::unique_ptr<std::ofstream>, kParts>, 2> files_;
  bool written_ = true;
  size_t count_ = 0;
};

template <typename Merged>
bool EntrySpill::ForEachMerged(bool germanToEnglish, Merged&& merged) {
  int direction = germanToEnglish ? 0 : 1;
  std::vector<Entry> entries;
  for (size_t part = 0; part < kParts; ++part) {
    if (!files_[direction][part]) continue;
    if (!ReadPart(direction, part, entries)) return false;
    merged(MergedByKey(std::move(entries)));
    entries.clear();
  }
  return true;
}

}  // namespace wb_files
