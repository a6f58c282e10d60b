// trainer/trainer_parts.h — inside the trainer: its window, the answer, the result on the
// status row, the missed-words file and the draws.
#pragma once

#ifndef VAROMIK_INTERNAL_TRAINER
#error "trainer/trainer_parts.h is internal to the trainer; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <random>
#include <string>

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

// The answer is one of the translations, exactly (letter case and blanks count), also one
// that carries a remark after "#". An empty answer is never right.
bool AnswerIsRight(const std::string& answer, const std::string& translations);

// " richtig " or " falsch " at the 1-based column of row 25, and nine blanks before a
// question.
void ShowResult(bool right, int column);
void BlankResult(int column);

// right × 100 / asked, rounded down (0 before the first answer).
uint64_t Percentage(uint64_t right, uint64_t asked);

// "gesamt: " and the number, at the 1-based column of row 25 in 13 cells or as many as the
// number needs.
void ShowTotal(size_t count, int column);

// A status text for `ms` milliseconds.
void ShowForAWhile(const std::string& text, int ms);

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

// The stem forms of an irregular verb: its note between the first "(" and the first ")";
// empty when the note has none.
std::string StemForms(const std::string& note);
// The question for an irregular verb of the English→German dictionary: the translations
// of the verb ("gehen", "wecken/erwecken/aufwecken"), at most three; empty when there is
// none to ask.
std::string IrregularVerbPrompt(const dictionary::DictionaryEntry& e);

}  // namespace trainer
