// What the four training modes share: the window, the answer, the result, the draws and
// the missed-words file.
#include "trainer/trainer_parts.h"

#include <chrono>
#include <optional>

#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/devices.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "trainer/schedule.h"
#include "trainer/trainer.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace trainer {

using platform::literals::operator""_cp;

namespace {

// Empty means that each run seeds from the clock. A set seed stays until the state reset, so every
// run started meanwhile draws the same sequence.
std::optional<uint32_t> injectedSeed;
void ResetSeed() { injectedSeed.reset(); }
// Nothing reads this constant; its initialiser runs at program start for the sake of registering
// the reset, so it must not be removed as unused.
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetSeed);

// Black on green, on brown and on red.
constexpr uint8_t kRightAttr = 0x20, kNearAttr = 0x60, kWrongAttr = 0x40;
// The widest of the three result texts, counted with its blanks; BlankResult clears this many
// cells, so a longer text needs a larger number here.
constexpr int kResultCells = 14;  // " fast richtig "
constexpr int kStatusRow = 24;                           // row 25, 0-based
constexpr size_t kTotalCells = 13;

}  // namespace

void SetTrainerSeed(uint32_t seed) { injectedSeed = seed; }

std::mt19937 NewGenerator() {
  if (injectedSeed) return std::mt19937(*injectedSeed);
  return std::mt19937(static_cast<uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ platform::Milliseconds()));
}

size_t Draw(std::mt19937& random, size_t n) {
  // Both bounds are inclusive, hence n − 1. With n = 0 the subtraction would wrap to the largest
  // size_t, so the caller must rule out an empty choice first.
  return std::uniform_int_distribution<size_t>(0, n - 1)(random);
}

void OpenTrainerWindow(const std::string& title) {
  ui::OpenWindow(3, 4, 77, 23, title);
  crt::TextColor(crt::Black);
  ui::CursorOn();
}

bool ReadAnswer(std::string& answer) {
  ui::FlushEvents();
  crt::TextColor(crt::Blue);
  // The close box "[─]" of the window, columns 5–7 of row 4.
  answer = ui::InputField(
      {.width = 72, .rows = 17, .maxLength = 80, .cancelColumn = 4, .cancelRow = 3}, "");
  crt::TextColor(crt::Black);
  // Leaving is told by the flag, not by the text: an empty answer still returns true and goes on
  // to be judged.
  return !state::FailureFlag;
}

void ShowResult(Verdict verdict, int column) {
  // The verdict is the index into both tables, so their order must stay that of the enumerators:
  // Wrong 0, NearMiss 1, Right 2.
  static const std::string kTexts[] = {" falsch ", " fast richtig ", " richtig "};
  static const uint8_t kAttrs[] = {kWrongAttr, kNearAttr, kRightAttr};
  size_t i = static_cast<size_t>(verdict);
  ui::WriteAt(kTexts[i], static_cast<int>(kTexts[i].size()), column - 1, kStatusRow, kAttrs[i]);
}

void ShowNearMiss(const std::string& stored) {
  crt::Write("fast richtig: " + stored);
  crt::WriteLn();
}

void BlankResult(int column) { ui::WriteAt("", kResultCells, column - 1, kStatusRow, ui::kBarAttr); }

// Multiplying before dividing keeps the fraction: 2 of 3 gives 200 / 3 = 66, where 2 / 3 first
// would give 0.
uint64_t Percentage(uint64_t right, uint64_t asked) { return asked == 0 ? 0 : right * 100 / asked; }

void ShowTotal(size_t count, int column) {
  std::string text = "gesamt: " + std::to_string(count) + "     ";
  int cells = static_cast<int>(std::max(text.size(), kTotalCells));
  ui::WriteAt(text, cells, column - 1, kStatusRow, ui::kBarAttr);
}

void ShowForAWhile(const std::string& text, int ms) {
  ui::ShowStatus(text);
  platform::Delay(ms);
}

// 0x81 is "ü" in CP437. The "c" after it is written as \x63 because a hex escape takes in every
// hex digit that follows, and "c" is one.
const char* const kPressAKey = "zum Beenden Taste dr\x81\x63ken";

void RoundTally::Count(Verdict verdict) {
  // Wrong answers have no counter of their own: they are asked less right less nearMisses.
  ++asked;
  right += verdict == Verdict::Right;
  nearMisses += verdict == Verdict::NearMiss;
}

char KeyLanguage() { return state::GermanToEnglish() ? 'd' : 'e'; }

bool OpenSchedule(Schedule& schedule) {
  switch (schedule.Load(SchedulePath())) {
    case Schedule::Loaded::Read:
      return true;
    case Schedule::Loaded::Missing:
      ShowForAWhile("Noch kein Lernstand: lernstand.txt wird angelegt.", 1500);
      return true;
    case Schedule::Loaded::Damaged: {
      std::string bytes;
      // The copy is made before any save can replace the damaged file and drop the lines passed
      // over. If reading or copying fails, `kept` is false and the caller is told not to save, so
      // the only full copy survives.
      bool kept = platform::ReadFileContents(SchedulePath(), bytes) &&
                  platform::ReplaceFileContents(state::ProgramDirectory + "lernstand.bak", bytes);
      platform::IOResult();  // told by the message
      std::string lines = std::to_string(schedule.Skipped()) +
                          (schedule.Skipped() == 1 ? " Zeile" : " Zeilen");
      ui::ShowErrorText("Lernstand beschädigt: "_cp + lines +
                        (kept ? " übergangen (alt: lernstand.bak) !"_cp : " übergangen !"_cp));
      return kept;
    }
    case Schedule::Loaded::Unreadable:
      ui::ShowErrorText("Lernstand nicht lesbar, er bleibt unverändert !"_cp);
      // The schedule is empty here although the file exists; saving it would wipe out every stored
      // box and date.
      return false;
  }
  return false;
}

std::string RoundStatistics(const RoundTally& tally, size_t dueTomorrow) {
  return "gefragt " + std::to_string(tally.asked) + " richtig " + std::to_string(tally.right) +
         " fast " + std::to_string(tally.nearMisses) + " morgen " + std::to_string(dueTomorrow);
}

void CloseRound(const Schedule& schedule, bool save, const RoundTally& tally,
                const std::string& closing) {
  // A round left before its first answer changed no card, so it neither writes the file nor waits
  // for a key.
  if (tally.asked == 0) return;
  if (save && !schedule.Save(SchedulePath())) {
    platform::IOResult();  // answered by the message
    ui::ShowError(ui::error::WriteFailed);
  }
  ui::ShowStatus("");
  // DueBy counts everything due up to tomorrow, so words still overdue are in the number as well
  // as those missed in this round.
  ui::WriteAt(RoundStatistics(tally, schedule.DueBy(KeyLanguage(), platform::Today() + 1)), 40, 2,
              kStatusRow, ui::kBarAttr);
  ui::WriteAt(closing, static_cast<int>(closing.size()), 45, kStatusRow, ui::kBarAttr);
  ui::WaitEvent();
}

std::string MissedWords::Path() {
  return state::ProgramDirectory + (state::GermanToEnglish() ? "deutsch.txt" : "englisch.txt");
}

bool MissedWords::Create() {
  if (platform::CreateTextReplacing(file_, Path())) return true;
  platform::IOResult();  // answered by the message
  ui::ShowError(ui::error::CannotCreateFile);
  return false;
}

bool MissedWords::Add(const std::string& key) {
  platform::WriteLine(file_, key);
  // Both signs are needed: the pending I/O result and the file's own record of a failed write.
  if (platform::PeekIOResult() == platform::io::Ok && !file_.writeFailed) return true;
  platform::IOResult();  // answered by the message
  ui::ShowError(ui::error::WriteFailed);
  return false;
}

void MissedWords::Close() {
  if (file_.mode == platform::FileMode::Closed) return;
  if (!platform::CloseText(file_)) {
    platform::IOResult();  // answered by the message
    ui::ShowError(ui::error::WriteFailed);
  }
}

bool JudgeAndRecord(const dictionary::DictionaryEntry& e, const std::string& answer, int column,
                    int ms, Schedule& schedule, RoundTally& tally, MissedWords& missed) {
  crt::Write("Übers.: "_cp + e.EntryTranslations);
  crt::WriteLn();
  Judgement judgement = JudgeAnswer(answer, e.EntryTranslations, e.EntryKey);
  tally.Count(judgement.verdict);
  // Tally and schedule are updated before the missed key is written, so an answer still counts
  // when that write fails and the round ends.
  schedule.Record(KeyLanguage(), e.EntryKey, judgement.verdict, platform::Today());
  ShowResult(judgement.verdict, column);
  if (judgement.verdict == Verdict::NearMiss) ShowNearMiss(judgement.stored);
  if (judgement.verdict == Verdict::Right) {
    platform::Delay(ms);
    return true;
  }
  if (!missed.Add(e.EntryKey)) return false;
  if (judgement.verdict == Verdict::Wrong) platform::Tone(800, ms);
  return true;
}

void ForEachLine(std::string_view bytes, const std::function<void(std::string_view line)>& take) {
  for (size_t from = 0; from < bytes.size();) {
    // Without a further line feed, find gives npos and min turns it into the end of the bytes.
    // "a\n\nb" yields "a", "" and "b"; a line feed at the very end adds no empty line.
    size_t end = std::min(bytes.find('\n', from), bytes.size());
    std::string_view line = bytes.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    take(line);
  }
}

std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

std::string StemForms(const std::string& note) {
  size_t open = note.find('('), close = note.find(')');
  // A ")" ahead of the first "(" also counts as no stem forms; the length below would otherwise
  // wrap.
  if (open == std::string::npos || close == std::string::npos || close < open) return "";
  return note.substr(open + 1, close - open - 1);
}

std::string IrregularVerbPrompt(const dictionary::DictionaryEntry& e) {
  std::vector<std::string> translations;
  // The "<=" lets an empty text or one ending in "/" yield a last empty translation, so positions
  // keep matching the type letters.
  for (size_t from = 0; from <= e.EntryTranslations.size();) {
    size_t slash = e.EntryTranslations.find('/', from);
    if (slash == std::string::npos) slash = e.EntryTranslations.size();
    translations.push_back(e.EntryTranslations.substr(from, slash - from));
    from = slash + 1;
  }
  // The translations before the first verb's are of other word types; a single type
  // letter stands for every translation.
  std::string types = e.EntryTypes.size() == 1 ? "vvv" : e.EntryTypes + " ";
  // Type letters and translations run in parallel. With types "sv" and "Gang/gehen", both `next`
  // and `position` are 1: "gehen" is taken, and the blank appended to the types ends the loop.
  size_t v = e.EntryTypes.find('v');
  size_t next = v == std::string::npos ? 0 : v;
  size_t position = types.find('v');
  int taken = 1;
  const std::string& key = e.EntryKey;
  // When the first two stem forms equal the key and the first two translations share their first
  // character, only one is asked: "put" with "(put, put, put)" and "setzen/stellen" starts at
  // taken = 3 and gives "setzen".
  if (e.EntryNote.find("(" + key + ", " + key + ",") != std::string::npos) {
    size_t slash = e.EntryTranslations.find('/');
    if (slash != std::string::npos && slash + 1 < e.EntryTranslations.size() &&
        e.EntryTranslations[slash + 1] == e.EntryTranslations[0])
      taken = 3;
  }
  std::string prompt;
  // One translation per "v", at most three, and never past the last translation.
  while (position != std::string::npos && position < types.size() && types[position] == 'v' &&
         taken < 4 && next < translations.size()) {
    std::string t = translations[next++];
    // The remark from "#" on is cut off. A translation that is nothing but a remark adds no text,
    // yet uses up one of the three places.
    t = t.substr(0, t.find('#'));
    if (!t.empty()) prompt += (prompt.empty() ? "" : "/") + t;
    ++position;
    ++taken;
  }
  return prompt;
}

}  // namespace trainer
