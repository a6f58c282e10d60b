// trainer/schedule.h — inside the trainer: when each word is asked again, across runs.
//
// The rule is a Leitner scheme of seven boxes. A word answered right moves up a box and
// is due again after the box's interval: 1, 2, 4, 8, 16, 32 or 64 days (a new word
// starts in box 1, so right at once it waits 2 days). A wrong answer puts it back into
// box 1, a near miss one box down; either way it is due the next day. Boxes rather than
// the ease factors of SM-2: the trainer knows three outcomes, not a self-graded quality
// of 0 to 5, and a box and a date are what a person reading the file understands.
//
// The file "lernstand.txt" in the program directory is UTF-8, one line per word and
// direction: the language of the key ("de" or "en"), the box, the due date (YYYY-MM-DD)
// and the key, separated by tabs; lines beginning with "#" are remarks. It is replaced
// as a whole, through a temporary beside it, so that a kill leaves it old or new.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "trainer/trainer_parts.h"

namespace trainer {

struct Card {
  int box = 1;      // 1 to kBoxes
  int64_t due = 0;  // the day it is asked again, days since 1 January 1970
};

constexpr int kBoxes = 7;

// The date of a day, "2027-01-07", and back; false for a text that is no such date.
std::string DateOfDay(int64_t day);
bool DayOfDate(std::string_view date, int64_t& day);

class Schedule {
 public:
  enum class Loaded { Read, Missing, Damaged, Unreadable };

  // Reads the file; a line that cannot be understood is passed over and counted in
  // `Skipped`. Missing and Unreadable leave the schedule empty.
  Loaded Load(const std::string& dosPath);
  size_t Skipped() const { return skipped_; }
  // The text of the file, and writing it (false with the I/O result pending).
  std::string Text() const;
  bool Save(const std::string& dosPath) const;

  // `language` is 'd' for German keys, 'e' for English ones.
  const Card* Find(char language, const std::string& key) const;
  // The answer moves the word's card as the rule says.
  void Record(char language, const std::string& key, Verdict verdict, int64_t today);
  // The keys due on `today` or before, the longest overdue first.
  std::vector<std::string> Due(char language, int64_t today) const;
  // How many words of the language are due on `day` or before.
  size_t DueBy(char language, int64_t day) const;
  size_t Size() const { return cards_.size(); }

 private:
  std::unordered_map<std::string, Card> cards_;  // language and key (CP437)
  size_t skipped_ = 0;
};

// The schedule file of the program directory.
std::string SchedulePath();

}  // namespace trainer
