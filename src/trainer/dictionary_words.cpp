// Training words of the dictionary that pass the selection masks: the words the schedule
// has due first, then new ones, the common words first at a level.
#include <array>
#include <set>
#include <string>

#include "dictionary/entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "maintenance/selection_dialog.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "trainer/common_words.h"
#include "trainer/schedule.h"
#include "trainer/trainer.h"
#include "trainer/trainer_parts.h"
#include "translation/dictionary_shown.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace trainer {

using platform::literals::operator""_cp;

namespace {

constexpr int kResultColumn = 56;

// What the draws have learnt of a letter file: its entry count, and the line below which
// every word that can still be asked lies (lines from there to the end were all turned
// down, and stay so: the masks do not change and asked keys stay asked).
struct Letter {
  bool counted = false;
  size_t count = 0;
  size_t limit = 0;
  bool Exhausted() const { return counted && limit == 0; }
};

// The entry in CurrentEntry can be asked now: its key was not asked yet, it passes the
// masks, it is no participle and no verb form ending in "s", and it has translations to
// check against.
bool AskableEntry(const std::set<std::string>& asked) {
  const dictionary::DictionaryEntry& e = dictionary::CurrentEntry;
  if (e.EntryKey.empty() || e.EntryTranslations.empty() || asked.count(e.EntryKey)) return false;
  if (!dictionary::MatchesSearchMask(e.EntryKey) || !dictionary::MatchesAreaMask() ||
      !dictionary::MatchesTypeMask())
    return false;
  if (e.EntryTypes.find_first_of("ie") != std::string::npos) return false;
  return !(e.EntryTypes == "v" && e.EntryKey.back() == 's');
}

// A new word: askable, and not in the schedule (a word there is asked when it is due).
bool AskableNew(const std::set<std::string>& asked, const Schedule& schedule) {
  return AskableEntry(asked) && !schedule.Find(KeyLanguage(), dictionary::CurrentEntry.EntryKey);
}

bool Askable(const std::string& line, const std::set<std::string>& asked, const Schedule& schedule) {
  if (line.empty()) return false;
  dictionary::ParseEntryLine(line);
  return AskableNew(asked, schedule);
}

enum class Found { Entry, None, Failed };

// The entry whose key is exactly `key`, into CurrentEntry; Failed after the message of a
// letter file that cannot be opened.
Found LookUpKey(const std::string& key) {
  if (key.empty() || !dictionary::IsInitialLetter(static_cast<uint8_t>(key[0]))) return Found::None;
  if (!translation::OpenLetterFileOrShowError(key[0])) return Found::Failed;
  bool found = dictionary::LookupEntry(key) && dictionary::CurrentEntry.EntryKey == key;
  return found ? Found::Entry : Found::None;
}

enum class Drawn { Word, NoneLeft, Stopped };

bool EscWaiting() {
  if (!ui::KeyAvailable()) return false;
  ui::ReadKeyEvent();
  return ui::EventCode == platform::key::Esc;
}

// Draws a letter and a line of it, then takes the first askable line from there to the end
// of the file, as the word of the next question (in CurrentEntry). Each draw reads the
// letter file once: the lines before the drawn one are tested too, so that a letter with
// nothing left is known at once and the draws end when no letter has anything left.
Drawn DrawWord(std::mt19937& random, std::array<Letter, dictionary::kGermanInitials>& letters,
               const std::string& initials, const std::set<std::string>& asked,
               const Schedule& schedule) {
  for (;;) {
    if (EscWaiting()) return Drawn::Stopped;
    std::string live;
    for (size_t i = 0; i < initials.size(); ++i)
      if (!letters[i].Exhausted()) live += static_cast<char>(i);
    if (live.empty()) return Drawn::NoneLeft;
    size_t i = static_cast<size_t>(live[Draw(random, live.size())]);
    Letter& letter = letters[i];
    char initial = initials[i];
    if (!letter.counted) {
      if (dictionary::DictionaryFault fault = dictionary::LetterEntryCount(initial, letter.count);
          fault.Failed()) {
        translation::ShowDictionaryFault(fault);
        return Drawn::Stopped;
      }
      letter.counted = true;
      letter.limit = letter.count;
      if (letter.count == 0) continue;
    }
    size_t drawn = Draw(random, letter.limit) + 1;
    if (!translation::OpenLetterFileOrShowError(initial)) return Drawn::Stopped;
    platform::TextFile& file = dictionary::LetterFile();
    bool askableBefore = false;
    std::string chosen;
    for (size_t n = 1; n <= letter.count && !platform::AtEndOfFile(file); ++n) {
      std::string line = platform::ReadLine(file, dictionary::kMaxLineLength);
      if (line.empty()) break;  // the entries end at an empty line
      bool askable = Askable(line, asked, schedule);
      if (n < drawn) {
        askableBefore = askableBefore || askable;
      } else if (askable) {
        chosen = line;
        break;
      }
    }
    dictionary::CloseLetterFile();
    platform::IOResult();  // what could be read was tested
    if (!chosen.empty()) {
      dictionary::ParseEntryLine(chosen);
      return Drawn::Word;
    }
    letter.limit = askableBefore ? drawn - 1 : 0;
  }
}

// Where the words of a round come from besides the random draw: the due words, then the
// common words of the frequency list, by class; at the level "alle" the random draw
// follows.
struct Sources {
  std::vector<std::string> due;
  size_t nextDue = 0;
  bool common = false;  // the frequency list was read
  std::vector<std::vector<std::string>> classes;
  bool thenAll = true;
};

// The next word at a level: from the commonest class with words left, at random.
Drawn DrawCommonWord(std::mt19937& random, Sources& sources, const std::set<std::string>& asked,
                     const Schedule& schedule) {
  for (auto& words : sources.classes) {
    while (!words.empty()) {
      if (EscWaiting()) return Drawn::Stopped;
      size_t i = Draw(random, words.size());
      std::swap(words[i], words.back());
      std::string key = std::move(words.back());
      words.pop_back();
      Found found = LookUpKey(key);
      if (found == Found::Failed) return Drawn::Stopped;
      if (found == Found::Entry && AskableNew(asked, schedule)) return Drawn::Word;
    }
  }
  return Drawn::NoneLeft;
}

Drawn NextWord(std::mt19937& random, Sources& sources, std::array<Letter, dictionary::kGermanInitials>& letters,
               const std::string& initials, const std::set<std::string>& asked,
               const Schedule& schedule) {
  while (sources.nextDue < sources.due.size()) {
    Found found = LookUpKey(sources.due[sources.nextDue++]);
    if (found == Found::Failed) return Drawn::Stopped;
    if (found == Found::Entry && AskableEntry(asked)) return Drawn::Word;
  }
  if (sources.common) {
    Drawn drawn = DrawCommonWord(random, sources, asked, schedule);
    if (drawn != Drawn::NoneLeft || !sources.thenAll) return drawn;
  }
  return DrawWord(random, letters, initials, asked, schedule);
}

// The due words and the common words of the level; false when the round cannot start
// (message 13: the index is needed for looking the words up).
bool PrepareSources(const Schedule& schedule, Sources& sources) {
  sources.due = schedule.Due(KeyLanguage(), platform::Today());
  LevelSetting setting = ReadLevel();
  sources.thenAll = setting.level == Level::All;
  sources.common = LoadCommonWords(sources.thenAll ? Level::Building : setting.level, sources.classes);
  if (!sources.common && !sources.thenAll) {
    sources.thenAll = true;  // the whole dictionary rather than nothing
    if (setting.stated)
      ShowForAWhile("Keine Häufigkeitsliste: Wörter aus dem ganzen Wörterbuch."_cp, 1500);
  }
  return (sources.due.empty() && !sources.common) || translation::LoadIndexOrShowError();
}

}  // namespace

void TrainDictionaryWords() {
  state::FailureFlag = false;
  dictionary::AreaMask = "0";
  dictionary::SearchMask.clear();
  dictionary::TypeMask = "svadbp";
  if (!maintenance::SelectEntriesDialog()) return;  // Esc: no run, the old missed words stay
  ui::ShowStatus("ESC: Abbruch");
  OpenTrainerWindow("Vokabeltrainer");
  MissedWords missed;
  if (!missed.Create()) {
    ui::FlushEvents();
    return;
  }
  Schedule schedule;
  bool save = OpenSchedule(schedule);
  Sources sources;
  if (!PrepareSources(schedule, sources)) {
    missed.Close();
    return ui::FlushEvents();
  }
  ui::ShowStatus("ESC: Abbruch");
  std::mt19937 random = NewGenerator();
  std::string initials(dictionary::LetterTable, dictionary::InitialCount());
  std::array<Letter, dictionary::kGermanInitials> letters{};
  std::set<std::string> asked;
  RoundTally tally;
  const std::string noneLeft = "Keine passenden Wörter gefunden."_cp;
  std::string closing = kPressAKey;
  for (;;) {
    Drawn drawn = NextWord(random, sources, letters, initials, asked, schedule);
    if (drawn == Drawn::NoneLeft) {
      ShowForAWhile(noneLeft, 1500);
      closing = noneLeft;
    }
    if (drawn != Drawn::Word) break;
    dictionary::DictionaryEntry e = dictionary::CurrentEntry;
    asked.insert(e.EntryKey);
    BlankResult(kResultColumn);
    crt::Write(e.EntryKey + ": ");
    std::string answer;
    if (!ReadAnswer(answer)) break;
    if (!JudgeAndRecord(e, answer, kResultColumn, 200, schedule, tally, missed)) break;
    platform::Delay(300);
    crt::WriteLn();
    std::string result = "richtige Übers.: "_cp + std::to_string(tally.right) + " von " +
                         std::to_string(asked.size()) + "   (" +
                         std::to_string(Percentage(tally.right, asked.size())) + "%)             ";
    ui::WriteAt(result, static_cast<int>(result.size()), 2, 24, ui::kBarAttr);
  }
  missed.Close();
  CloseRound(schedule, save, tally, closing);
  ui::FlushEvents();
}

}  // namespace trainer
