// The training of collected entries, each asked once in random order: the words of a text
// file, the idioms, the irregular verbs.
#include <string>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "trainer/schedule.h"
#include "trainer/text_words.h"
#include "trainer/trainer.h"
#include "trainer/trainer_parts.h"
#include "translation/dictionary_shown.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/file_select_dialog.h"
#include "ui/screen.h"

namespace trainer {

using platform::literals::operator""_cp;
using dictionary::DictionaryEntry;

namespace {

// The typed rounds blank this column before a question and show the verdict in it afterwards, so
// both calls must be given the same value.
constexpr int kResultColumn = 61;
constexpr size_t kReadBuffer = 1 << 16;
// Counted in lines over all the letter files together. A smaller value makes Esc answer sooner but
// asks for the keyboard more often.
constexpr size_t kEscCheckInterval = 512;
// A flat charge for each collected entry, whatever the length of its strings. Claim and release
// must both use it, or the heap count would drift.
constexpr size_t kEntryBytes = 600;

// Takes an entry of the list at random out of it.
DictionaryEntry TakeAny(std::vector<DictionaryEntry>& list, std::mt19937& random) {
  // The list must not be empty. The drawn entry changes places with the last one, so taking it out
  // shifts nothing: from A B C D with i = 1, B is returned and A D C stays. The changed order does
  // no harm, as the next draw is random again.
  size_t i = Draw(random, list.size());
  std::swap(list[i], list.back());
  DictionaryEntry e = std::move(list.back());
  list.pop_back();
  return e;
}

// The trailing blanks overwrite what a longer earlier result left on the row. With 3 right of 4
// the label is followed by "3 von 4  (75%)".
std::string ResultText(const std::string& label, uint64_t right, uint64_t asked) {
  return label + std::to_string(right) + " von " + std::to_string(asked) + "  (" +
         std::to_string(Percentage(right, asked)) + "%)          ";
}

// The result in 40 cells from column 3 of the status row, clear of the total at column 46.
void WriteResultLine(const std::string& label, uint64_t right, uint64_t asked) {
  ui::WriteAt(ResultText(label, right, asked), 40, 2, 24, ui::kBarAttr);
}

// At the end of a list: a pause with `text`, then the last result and the wait for a key.
void EndOfList(const std::string& text, const std::string& label, uint64_t right, uint64_t asked) {
  ShowForAWhile(text, 1500);
  ui::ShowStatus(ResultText(label, right, asked) + "zum Beenden Taste drücken"_cp);
  ui::WaitEvent();
}

// The key is taken out of the queue, so one other than Esc is lost. A call reads one key at most;
// an Esc queued behind others is found by a later call.
bool EscWaiting() {
  if (!ui::KeyAvailable()) return false;
  ui::ReadKeyEvent();
  return ui::EventCode == platform::key::Esc;
}

// Collects the entries of the letter files at `paths` whose line `wanted` accepts.
// Esc or a lack of memory (message 5) stops it with what was found; a file that cannot
// be read ends it (message 2) and gives false.
template <class Wanted>
bool CollectFromLetterFiles(const std::vector<std::string>& paths, Wanted wanted,
                            std::vector<DictionaryEntry>& list) {
  size_t lines = 0;
  // Set by Esc and by lack of memory alike. Both end the search with a partial list and still give
  // true, so the caller trains with what there is.
  bool full = false;
  for (const std::string& path : paths) {
    platform::TextFile in;
    if (!platform::OpenTextRead(in, path, kReadBuffer)) {
      platform::IOResult();  // answered by the message
      ui::ShowError(ui::error::DictionaryFileNotFound);
      return false;
    }
    while (!full && !platform::AtEndOfFile(in)) {
      // The counter goes up for every line, but the keyboard is asked only at each 512th. After
      // Esc one more line is read and then dropped by the test of `full` below.
      if (++lines % kEscCheckInterval == 0 && EscWaiting()) full = true;
      std::string line = platform::ReadLine(in, dictionary::kMaxLineLength);
      // `wanted` parses an accepted line into CurrentEntry, which is what gets stored below. The
      // tests before it keep an empty line, or the one read after Esc, from reaching the parser.
      if (full || line.empty() || !wanted(line)) continue;
      // Tested before the claim, so the entry that no longer fits is dropped and nothing is
      // charged for it.
      if (platform::LargestFreeBlock() < kEntryBytes) {
        ui::ShowError(ui::error::MemoryLimit);
        full = true;
        continue;
      }
      platform::ClaimHeap(kEntryBytes);
      // Copied at once, since the next accepted line overwrites CurrentEntry.
      list.push_back(dictionary::CurrentEntry);
    }
    platform::CloseText(in);
    platform::IOResult();  // what could be read was collected
    // Leaves only after the file is closed, so that a stopped search holds no open file.
    if (full) break;
  }
  return true;
}

// Gives back one charge per entry, 120000 bytes for 200 entries. It must therefore run while the
// list still has its collected length, before TakeAny shortens it. The entries themselves stay
// usable.
void ReleaseCollected(const std::vector<DictionaryEntry>& list) {
  platform::ReleaseHeap(list.size() * kEntryBytes);
}

std::vector<std::string> LetterPathsOf(const std::string& prefix, const std::string& initials) {
  std::vector<std::string> paths;
  for (char c : initials) paths.push_back(state::Settings.DictionaryDirectory + prefix + c);
  return paths;
}

// The text is empty: its only line is empty or begins with a blank.
bool TextIsEmpty(const std::string& dosPath) {
  platform::TextFile f;
  if (!platform::OpenTextRead(f, dosPath)) {
    platform::IOResult();  // answered by the message
    ui::ShowError(ui::error::TextFileNotFound);
    // True here as well, though nothing is known of the text: to the caller it means that a
    // message was shown and no round may start.
    return true;
  }
  std::string first = platform::ReadLine(f, 2);
  bool only = platform::AtEndOfFile(f);
  platform::CloseText(f);
  platform::IOResult();  // a read error shows when the text is read for its words
  if (only && (first.empty() || first[0] == ' ')) {
    ui::ShowError(ui::error::TextFileEmpty);
    return true;
  }
  return false;
}

}  // namespace

void TrainFileWords() {
  // A file already picked in the file manager is used without asking. Otherwise CurrentFileName
  // holds the pattern for the dialog and is read again below as the chosen name.
  if (!(state::FileManagerActive && !state::CurrentFileName.empty())) {
    state::CurrentFileName = "*.txt";
    if (!ui::FileSelectDialog()) return;
  }
  std::string text = state::CurrentFileName;
  // The text is tested first, so the index is loaded only for a text worth searching.
  if (TextIsEmpty(text) || !translation::LoadIndexOrShowError()) return;
  OpenTrainerWindow("Vokabeltrainer");
  ui::ShowStatus("Suche Wörter in Textdatei ...                ESC: Suche unterbrechen"_cp);
  TextWords words;
  if (!CollectTextWords(text, words) || words.failed) {
    ui::FlushEvents();
    return;
  }
  // The entries are moved out of `words`, so words.entries must not be read after this loop;
  // words.occurrences still may.
  std::vector<DictionaryEntry> list;
  for (DictionaryEntry& e : words.entries)
    if (!e.EntryTranslations.empty()) list.push_back(std::move(e));  // else nothing to check
  if (words.occurrences == 0 || list.empty()) {
    ShowForAWhile("Keine im Wörterbuch vorhandenen Wörter gefunden."_cp, 1500);
    return ui::FlushEvents();
  }
  // The minimum applies to words.occurrences, not to the length of the list, so a list with a
  // single entry can pass.
  if (words.occurrences < 3) {
    ShowForAWhile("Zuwenig Wörter gefunden."_cp, 1500);
    return ui::FlushEvents();
  }
  // Set before Create, so it names the missed words even if their file cannot be created and the
  // round does not start.
  state::CurrentFileName = MissedWords::Path();
  MissedWords missed;
  if (!missed.Create()) return ui::FlushEvents();
  Schedule schedule;
  bool save = OpenSchedule(schedule);
  ui::ShowStatus("");
  ShowTotal(list.size(), 46);
  std::mt19937 random = NewGenerator();
  RoundTally tally;
  const std::string label = "richtige Übers.: "_cp;
  // Tells a round that was broken off from one that ran out of words. Only the second gets the
  // closing message, but both go on to Close and CloseRound.
  bool left = false;
  while (!list.empty()) {
    DictionaryEntry e = TakeAny(list, random);
    BlankResult(kResultColumn);
    crt::Write(e.EntryKey + ": ");
    std::string answer;
    if (!ReadAnswer(answer)) {
      left = true;
      break;
    }
    if (!JudgeAndRecord(e, answer, kResultColumn, 100, schedule, tally, missed)) {
      left = true;
      break;
    }
    crt::WriteLn();
    WriteResultLine(label, tally.right, tally.asked);
    platform::Delay(400);
  }
  if (!left) ShowForAWhile("Das waren alle Wörter."_cp, 1500);
  missed.Close();
  CloseRound(schedule, save, tally, kPressAKey);
  ui::FlushEvents();
}

// Nothing is typed or judged here: a key press uncovers the translation, and neither the schedule
// nor the missed words are touched.
void TrainIdioms() {
  OpenTrainerWindow("Vokabeltrainer - Redewendungen");
  ui::ShowStatus("Suche Redewendungen heraus ...             ESC: Suche unterbrechen");
  std::vector<DictionaryEntry> list;
  std::string initials(dictionary::LetterTable, dictionary::InitialCount());
  auto idiom = [](const std::string& line) {
    // Only the character after the first star counts: "x*3y" is accepted, "x*1*3" is not, nor is a
    // line ending at its star. Testing the raw line first saves parsing all the others.
    size_t star = line.find('*');
    if (star == std::string::npos || star + 1 >= line.size() || line[star + 1] != '3') return false;
    dictionary::ParseEntryLine(line);
    return true;
  };
  bool collected = CollectFromLetterFiles(
      LetterPathsOf(state::GermanToEnglish() ? "dic." : "lex.", initials), idiom, list);
  // Comes before the test of `collected`, because a search that failed at a later file has already
  // claimed heap for the entries found until then.
  ReleaseCollected(list);
  if (!collected) return ui::FlushEvents();
  if (list.empty()) {
    ShowForAWhile("Keine Redewendungen gefunden.", 1500);
    return ui::FlushEvents();
  }
  ui::ShowStatus("");
  ui::WriteAt("ESC: Abbruch      bel. Taste: Übersetzung zeigen"_cp, 48, 25, 24, ui::kBarAttr);
  ShowTotal(list.size(), 3);
  ui::CursorOff();
  std::mt19937 random = NewGenerator();
  bool left = false;
  for (size_t n = 1; !list.empty(); ++n) {
    DictionaryEntry e = TakeAny(list, random);
    std::string number = std::to_string(n) + ".: ";
    crt::Write(number + e.EntryKey);
    crt::WriteLn();
    ui::WaitEvent();
    // A click in these cells counts as Esc. Leaving here skips the translation of the idiom on
    // show.
    if ((ui::MouseClicked && ui::MouseIn(4, 6, 3, 3)) || ui::EventCode == platform::key::Esc) {
      left = true;
      break;
    }
    // Puts the translation right under the key: "12.: " has 5 characters, so it starts in column
    // 6.
    crt::GotoXY(static_cast<int>(number.size()) + 1, crt::WhereY());
    crt::Write(e.EntryTranslations);
    crt::WriteLn();
    crt::WriteLn();
  }
  if (!left) {
    ui::ShowStatus("Das waren alle gef. Redewendungen.       zum Beenden Taste drücken"_cp);
    ui::WaitEvent();
  }
  ui::FlushEvents();
}

// The irregular verbs come from the English→German dictionary, whatever the direction.
void TrainIrregularVerbs() {
  OpenTrainerWindow("Vokabeltrainer - unregelm. Verben");
  ui::ShowStatus("Suche unregelm. Verben heraus ...                ESC: Suche unterbrechen");
  std::vector<DictionaryEntry> list;
  // A verb is asked only with something to ask and stem forms to expect.
  auto irregular = [](const std::string& line) {
    size_t star = line.find('*');
    size_t second = star == std::string::npos ? star : line.find('*', star + 1);
    // A cheap test before parsing. In "x*unregelm.*y" the word stands at 2 and the second star at
    // 11, so the line passes. A line without the word gives npos, which is greater than any
    // position, and is turned down too. The word may still stand before the first star, hence the
    // second look in EntryNote.
    if (second == std::string::npos || line.find("unregelm.") > second) return false;
    dictionary::ParseEntryLine(line);
    const DictionaryEntry& e = dictionary::CurrentEntry;
    return e.EntryNote.find("unregelm.") != std::string::npos && !StemForms(e.EntryNote).empty() &&
           !IrregularVerbPrompt(e).empty();
  };
  // Prefix and number of initials are fixed, so the direction is not consulted.
  bool collected = CollectFromLetterFiles(
      LetterPathsOf("lex.", std::string(dictionary::LetterTable, 26)), irregular, list);
  ReleaseCollected(list);
  if (!collected) return ui::FlushEvents();
  if (list.empty()) {
    ShowForAWhile("Keine unregelm. Verben gefunden.", 1500);
    return ui::FlushEvents();
  }
  ui::ShowStatus("");
  ShowTotal(list.size(), 46);
  std::mt19937 random = NewGenerator();
  // Plain counters suffice, as this round keeps no missed words and no schedule.
  uint64_t right = 0, asked = 0;
  const std::string label = "richtig angegeben: ";
  bool left = false;
  while (!list.empty()) {
    DictionaryEntry e = TakeAny(list, random);
    // Counted before the answer is read. If the user leaves at the prompt, the extra count is
    // never shown, since both result lines are then skipped.
    ++asked;
    BlankResult(kResultColumn);
    crt::Write(IrregularVerbPrompt(e) + ": ");
    std::string answer;
    if (!ReadAnswer(answer)) {
      left = true;
      break;
    }
    std::string stems = StemForms(e.EntryNote);
    crt::Write("Stammformen: " + stems);
    crt::WriteLn();
    Judgement judgement = JudgeAnswer(answer, StemFormChoices(stems), "");
    ShowResult(judgement.verdict, kResultColumn);
    // A near miss gets the stored form shown, but neither a point nor the tone.
    if (judgement.verdict == Verdict::NearMiss) ShowNearMiss(judgement.stored);
    if (judgement.verdict == Verdict::Right) {
      ++right;
      platform::Delay(100);
    } else if (judgement.verdict == Verdict::Wrong) {
      platform::Tone(800, 100);
    }
    crt::WriteLn();
    WriteResultLine(label, right, asked);
    platform::Delay(400);
  }
  if (!left) EndOfList("Das waren alle gef. unregelm. Verben.", label, right, asked);
  ui::FlushEvents();
}

}  // namespace trainer
