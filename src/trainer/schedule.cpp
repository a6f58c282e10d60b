/*
 * Keeps the learner's progress: one card per word, with its box and the day it is due next. Load
 * fills the map from a tab-separated UTF-8 file, Record moves a card after an answer, Find, Due
 * and DueBy query the cards, and Save writes the whole map back. In memory a card's key is the
 * language letter followed by the CP437 word, and days are plain numbers; UTF-8 and written dates
 * exist only in the file. Save writes only cards in the map, so lines that Load skipped are not
 * carried over.
 */
#include "trainer/schedule.h"

#include <algorithm>
#include <cstdio>

#include "platform/calendar.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "state/run_state.h"

namespace trainer {

namespace {

// Days until the next question after a right answer, indexed by box - 1.
constexpr int64_t kIntervals[kBoxes] = {1, 2, 4, 8, 16, 32, 64};

// Accepts digits alone, no sign or blank. `value` has a meaning only when the result is true.
bool Digits(std::string_view text, int64_t& value) {
  if (text.empty()) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// One line of the file into its card; false when it is no such line.
bool ParseLine(std::string_view line, std::string& id, Card& card) {
  // For "de", box 3, a ten-character date and "Haus", boxEnd is 4 and dateEnd 15, and the id
  // becomes "dHaus". An empty word is refused.
  if (line.size() < 3 || line[2] != '\t' || (line.substr(0, 2) != "de" && line.substr(0, 2) != "en"))
    return false;
  size_t boxEnd = line.find('\t', 3);
  if (boxEnd == std::string_view::npos) return false;
  size_t dateEnd = line.find('\t', boxEnd + 1);
  if (dateEnd == std::string_view::npos || dateEnd + 1 >= line.size()) return false;
  int64_t box;
  if (!Digits(line.substr(3, boxEnd - 3), box) || box < 1 || box > kBoxes) return false;
  if (!DayOfDate(line.substr(boxEnd + 1, dateEnd - boxEnd - 1), card.due)) return false;
  std::string_view key = line.substr(dateEnd + 1);
  // Checked before the conversion to CP437; a further tab would mean an extra column.
  if (!platform::IsValidUtf8(key) || key.find('\t') != std::string_view::npos) return false;
  card.box = static_cast<int>(box);
  id = line[0] + platform::Utf8ToCp437(key);
  return true;
}

}  // namespace

std::string DateOfDay(int64_t day) {
  int64_t y, m, d;
  platform::CivilFromDays(day, y, m, d);
  char text[16];
  snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m),
           static_cast<int>(d));
  return text;
}

bool DayOfDate(std::string_view date, int64_t& day) {
  int64_t y, m, d;
  // The digit tests must come before the ranges, as m and d are unset until then.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !Digits(date.substr(0, 4), y) ||
      !Digits(date.substr(5, 2), m) || !Digits(date.substr(8, 2), d) || m < 1 || m > 12 || d < 1)
    return false;
  day = platform::DaysFromCivil(y, m, d);
  int64_t y2, m2, d2;
  platform::CivilFromDays(day, y2, m2, d2);
  // A day past the month's end comes back as another date: 31 April turns into 1 May. The year
  // needs no comparison, since two digits of days cannot reach the same date a year on.
  return m2 == m && d2 == d;  // no 31 April
}

Schedule::Loaded Schedule::Load(const std::string& dosPath) {
  // Cleared first, so a missing or unreadable file leaves an empty schedule rather than the
  // previous one.
  cards_.clear();
  skipped_ = 0;
  if (!platform::FileExists(dosPath)) return Loaded::Missing;
  std::string bytes;
  if (!platform::ReadFileContents(dosPath, bytes)) {
    platform::IOResult();  // answered by the caller's message
    return Loaded::Unreadable;
  }
  cards_.reserve(bytes.size() / 24);
  std::string id;
  ForEachLine(bytes, [&](std::string_view line) {
    if (line.empty() || line[0] == '#') return;
    Card card;
    if (ParseLine(line, id, card))
      cards_[id] = card;
    else
      ++skipped_;
  });
  return skipped_ > 0 ? Loaded::Damaged : Loaded::Read;
}

std::string Schedule::Text() const {
  std::vector<const std::pair<const std::string, Card>*> sorted;
  sorted.reserve(cards_.size());
  for (const auto& card : cards_) sorted.push_back(&card);
  // A fixed order makes equal cards give equal text: German words first, as 'd' sorts before 'e'.
  std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->first < b->first; });
  std::string text =
      "# Lernstand des Vokabeltrainers: Sprache des Worts, Fach (1-7), f\xC3\xA4llig am, Wort\n";
  text.reserve(cards_.size() * 32);
  for (const auto* card : sorted) {
    text += card->first[0] == 'd' ? "de\t" : "en\t";
    text += static_cast<char>('0' + card->second.box);
    text += '\t';
    text += DateOfDay(card->second.due);
    text += '\t';
    text += platform::Cp437ToUtf8(std::string_view(card->first).substr(1));
    text += '\n';
  }
  return text;
}

bool Schedule::Save(const std::string& dosPath) const {
  return platform::ReplaceFileContents(dosPath, Text());
}

// The pointer leads into cards_, so it must not be kept across a Load.
const Card* Schedule::Find(char language, const std::string& key) const {
  auto found = cards_.find(language + key);
  return found == cards_.end() ? nullptr : &found->second;
}

void Schedule::Record(char language, const std::string& key, Verdict verdict, int64_t today) {
  // Creates the card if the word has none yet.
  Card& card = cards_[language + key];
  if (verdict == Verdict::Right)
    card.box = std::min(card.box + 1, kBoxes);
  else if (verdict == Verdict::NearMiss)
    card.box = std::max(card.box - 1, 1);
  else
    card.box = 1;
  // Uses the box already moved: right in box 3 leads to box 4 and 8 days, right in box 7 stays
  // there with 64. Any other verdict brings the word back the next day.
  card.due = today + (verdict == Verdict::Right ? kIntervals[card.box - 1] : 1);
}

std::vector<std::string> Schedule::Due(char language, int64_t today) const {
  std::vector<std::pair<int64_t, std::string>> due;
  for (const auto& [id, card] : cards_)
    if (id[0] == language && card.due <= today) due.emplace_back(card.due, id.substr(1));
  // Pairs sort by day, then by word, so the longest overdue come first.
  std::sort(due.begin(), due.end());
  std::vector<std::string> keys;
  for (auto& [day, key] : due) keys.push_back(std::move(key));
  return keys;
}

size_t Schedule::DueBy(char language, int64_t day) const {
  return static_cast<size_t>(std::count_if(cards_.begin(), cards_.end(), [&](const auto& card) {
    return card.first[0] == language && card.second.due <= day;
  }));
}

std::string SchedulePath() { return state::ProgramDirectory + "lernstand.txt"; }

}  // namespace trainer
