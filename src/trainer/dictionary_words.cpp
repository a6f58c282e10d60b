// Training random words of the dictionary that pass the selection masks.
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
#include "trainer/trainer.h"
#include "trainer/trainer_parts.h"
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

// The line can be asked now: its key was not asked yet, it passes the masks, it is no
// participle and no verb form ending in "s", and it has translations to check against.
bool Askable(const std::string& line, const std::set<std::string>& asked) {
  if (line.empty()) return false;
  dictionary::ParseEntryLine(line);
  const dictionary::DictionaryEntry& e = dictionary::CurrentEntry;
  if (e.EntryKey.empty() || e.EntryTranslations.empty() || asked.count(e.EntryKey)) return false;
  if (!dictionary::MatchesSearchMask(e.EntryKey) || !dictionary::MatchesAreaMask() ||
      !dictionary::MatchesTypeMask())
    return false;
  if (e.EntryTypes.find_first_of("ie") != std::string::npos) return false;
  return !(e.EntryTypes == "v" && e.EntryKey.back() == 's');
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
               const std::string& initials, const std::set<std::string>& asked) {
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
      letter.count = dictionary::LetterEntryCount(initial);
      if (state::FailureFlag) return Drawn::Stopped;  // message 2 or 13 shown
      letter.counted = true;
      letter.limit = letter.count;
      if (letter.count == 0) continue;
    }
    size_t drawn = Draw(random, letter.limit) + 1;
    if (!dictionary::OpenLetterFile(initial)) return Drawn::Stopped;  // message 2 shown
    platform::TextFile& file = dictionary::LetterFile();
    bool askableBefore = false;
    std::string chosen;
    for (size_t n = 1; n <= letter.count && !platform::AtEndOfFile(file); ++n) {
      std::string line = platform::ReadLine(file, dictionary::kMaxLineLength);
      if (line.empty()) break;  // the entries end at an empty line
      bool askable = Askable(line, asked);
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
  std::mt19937 random = NewGenerator();
  std::string initials(dictionary::LetterTable, dictionary::InitialCount());
  std::array<Letter, dictionary::kGermanInitials> letters{};
  std::set<std::string> asked;
  uint64_t right = 0;
  for (;;) {
    Drawn drawn = DrawWord(random, letters, initials, asked);
    if (drawn == Drawn::NoneLeft) ShowForAWhile("Keine passenden Wörter gefunden."_cp, 1500);
    if (drawn != Drawn::Word) break;
    dictionary::DictionaryEntry e = dictionary::CurrentEntry;
    asked.insert(e.EntryKey);
    BlankResult(kResultColumn);
    crt::Write(e.EntryKey + ": ");
    std::string answer;
    if (!ReadAnswer(answer)) break;
    crt::Write("Übers.: "_cp + e.EntryTranslations);
    crt::WriteLn();
    if (AnswerIsRight(answer, e.EntryTranslations)) {
      ++right;
      ShowResult(true, kResultColumn);
      platform::Delay(200);
    } else {
      ShowResult(false, kResultColumn);
      if (!missed.Add(e.EntryKey)) break;
      platform::Tone(800, 200);
    }
    platform::Delay(300);
    crt::WriteLn();
    std::string result = "richtige Übers.: "_cp + std::to_string(right) + " von " +
                         std::to_string(asked.size()) + "   (" +
                         std::to_string(Percentage(right, asked.size())) + "%)             ";
    ui::WriteAt(result, static_cast<int>(result.size()), 2, 24, ui::kBarAttr);
  }
  missed.Close();
  ui::FlushEvents();
}

}  // namespace trainer
