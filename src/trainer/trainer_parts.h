// trainer/trainer_parts.h — inside the trainer: its window, the answer, the result on the
// status row, the missed-words file and the draws.
#pragma once

#ifndef VAROMIK_INTERNAL_TRAINER
#error "trainer/trainer_parts.h is internal to the trainer; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "dictionary/entry.h"
#include "platform/files.h"

namespace trainer {

// The generator of one training run, seeded once.
std::mt19937 NewGenerator();
// A number from 0 to n − 1, each as likely (n > 0).
size_t Draw(std::mt19937& random, size_t n);

// The trainer's window (3,4)–(77,23) with its title; the text window inside it scrolls.
void OpenTrainerWindow(const std::string& title);

// Empties the keyboard buffer and reads the answer at the cursor; false when the user
// leaves with Esc or the close box.
bool ReadAnswer(std::string& answer);

// How an answer was judged. A near miss counts as wrong for the schedule, but is shown
// as what it is.
enum class Verdict { Wrong, NearMiss, Right };
struct Judgement {
  Verdict verdict = Verdict::Wrong;
  std::string stored;  // the translation answered (or nearly), as stored, up to its "#"
};

// The answer against the translations of `key` ("/" between them): right when it equals
// one of them without what a learner would not type: the remark after "#", whatever is
// in brackets, placeholders (sth., sb., etw., jdn., …), a leading "to", a leading article
// when the key has none, letter case, blanks and punctuation; ä, ö, ü and ß may be typed
// as ae, oe, ue and ss. A near miss has one word of five letters or more one letter off
// (changed, missing, extra, or swapped with its neighbour) and every other word right.
// An empty answer is wrong.
Judgement JudgeAnswer(const std::string& answer, const std::string& translations,
                      const std::string& key);
// The stem forms "awake, awoke/awaked, awoken" as the translations JudgeAnswer takes: each
// choice of the alternatives, the forms joined by ", ".
std::string StemFormChoices(const std::string& stems);

// " richtig ", " fast richtig " or " falsch " at the 1-based column of row 25; before a
// question, BlankResult blanks the place the longest of them takes.
void ShowResult(Verdict verdict, int column);
void BlankResult(int column);
// Below the translations of a near miss: "fast richtig: " and the stored spelling.
void ShowNearMiss(const std::string& stored);

// right × 100 / asked, rounded down (0 before the first answer).
uint64_t Percentage(uint64_t right, uint64_t asked);

// "gesamt: " and the number, at the 1-based column of row 25 in 13 cells or as many as the
// number needs.
void ShowTotal(size_t count, int column);

// A status text for `ms` milliseconds.
void ShowForAWhile(const std::string& text, int ms);

class Schedule;

// The answers of a round.
struct RoundTally {
  uint64_t asked = 0, right = 0, nearMisses = 0;
  void Count(Verdict verdict);
};

// The language of the current direction's keys in the schedule: 'd' or 'e'.
char KeyLanguage();

// Loads the schedule of the program directory. A missing file is reported as a new
// schedule, a damaged one (its unreadable lines passed over, the whole file kept as
// "lernstand.bak") and one that cannot be read with a message; the round goes on either
// way. False when the schedule must not be saved: the file could not be read.
bool OpenSchedule(Schedule& schedule);
// The end of a round in which something was asked: the schedule is saved (message 8 when
// that fails), and the statistics of the round replace the result on row 25, in its 40
// cells, with `closing` from column 46 ("zum Beenden Taste drücken", or why the round
// ended), until a key is pressed.
void CloseRound(const Schedule& schedule, bool save, const RoundTally& tally,
                const std::string& closing);
// "gefragt 12 richtig 8 fast 2 morgen 5": asked, right, near misses, due tomorrow.
std::string RoundStatistics(const RoundTally& tally, size_t dueTomorrow);

extern const char* const kPressAKey;  // "zum Beenden Taste drücken" (CP437)

// The keys missed in a training run: "deutsch.txt" or "englisch.txt" in the program
// directory (named after the language of the keys), one key per line with CR LF. The old
// file is replaced only when the run ends with all its keys written.
class MissedWords {
 public:
  // False (message 11) when the file cannot be created.
  bool Create();
  // False (message 8) when the key cannot be written.
  bool Add(const std::string& key);
  void Close();
  static std::string Path();

 private:
  platform::TextFile file_;
};

// After the answer to an entry of the first two modes: "Übers.: " and its translations in
// the window, the verdict at `column` of row 25 (with the stored spelling of a near
// miss), counted and recorded in the schedule; a key not answered right goes to the
// missed-words file. A right answer pauses `ms`, a wrong one sounds a tone that long.
// False when the missed key cannot be written (message 8): the run ends.
bool JudgeAndRecord(const dictionary::DictionaryEntry& e, const std::string& answer, int column,
                    int ms, Schedule& schedule, RoundTally& tally, MissedWords& missed);

// The lines of a file's bytes, each without its line end (LF or CR LF).
void ForEachLine(std::string_view bytes, const std::function<void(std::string_view line)>& take);
// The text without blanks, tabs and CRs at either end.
std::string Trimmed(std::string_view text);

// The stem forms of an irregular verb: its note between the first "(" and the first ")";
// empty when the note has none.
std::string StemForms(const std::string& note);
// The question for an irregular verb of the English→German dictionary: the translations
// of the verb ("gehen", "wecken/erwecken/aufwecken"), at most three; empty when there is
// none to ask.
std::string IrregularVerbPrompt(const dictionary::DictionaryEntry& e);

}  // namespace trainer
