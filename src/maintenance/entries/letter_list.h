// maintenance/entries/letter_list.h — the letter file that the extension from a text file holds
// in memory while it merges word pairs into it, one letter at a time.
//
// The entries (the lines before the first empty line) keep their order; new lines are
// kept apart in the file's order and go in at their places when the list is saved, so
// that finding a key is a bisection and adding one costs no move of the others, in
// whatever order the keys come. Lines after an empty line are kept as they are. Every
// line claims its memory from the heap budget.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace maintenance {

class LetterList {
 public:
  LetterList() = default;
  LetterList(const LetterList&) = delete;
  LetterList& operator=(const LetterList&) = delete;
  ~LetterList() { Clear(); }

  bool Loaded() const { return letter_ != 0; }
  char Letter() const { return letter_; }

  // The stored line of `key`, null when there is none; valid until the next change.
  std::string* Find(std::string_view key);
  // A line of a new key; false, with nothing changed, when the memory reserve is used up.
  bool Insert(const std::string& line);
  // Puts `line` in place of a line that Find returned (a change only when it differs).
  void Replace(std::string* stored, const std::string& line);

  // Every line released; no letter loaded.
  void Clear();

 private:
  friend bool LoadLetterList(LetterList& list, char letter);
  friend bool SaveLetterList(LetterList& list);

  struct Descending {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  void Claim(const std::string& line);
  void Release(const std::string& line);

  char letter_ = 0;
  std::vector<std::string> entries_;
  std::map<std::string, std::string, Descending> added_;  // by key
  std::string rest_;        // from an empty line on, as it was
  bool finalLineEnd_ = false;
  bool changed_ = false;
  size_t claimed_ = 0;
};

// Reads the letter file of `letter` in the current direction into the list; message 2
// when it cannot be read, message 5 and an empty list when it does not fit into memory.
bool LoadLetterList(LetterList& list, char letter);

// Writes the list back as its letter file, lines separated by a single CR, when anything
// changed, replacing the file whole, and rebuilds the letter's index record; then the
// list is cleared. False after a message (11 or 8 when the file cannot be replaced, the
// index's own), with the list kept.
bool SaveLetterList(LetterList& list);

}  // namespace maintenance
