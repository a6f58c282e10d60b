// translation/front.h — what the text translation engine needs from whoever watches it
// run: showing the source and the output, offering a choice of translations and taking
// the answer, confirming that a translation file is replaced, hearing about errors (as
// values) and telling the engine about an interruption.
//
// Two fronts implement it: the translation screen (screen_front.h), where the user
// watches and answers, and the batch front of a translation without a user
// (batch_translation.h), which shows nothing, records the error and never waits.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/front.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <string>
#include <string_view>

#include "translation/translation_error.h"

namespace translation {

// The questions the engine asks before it goes on.
enum class Question {
  DiscardInterrupted,          // "varomik.tmp" holds an interrupted translation
  ReplaceUnsaved,              // "varomik.tmp" holds a translation not saved yet
  ContinueInCurrentDirection,  // the continuation record does not name its direction
};

// What the front found between two words.
enum class Poll { Nothing, Interrupt, ToggleAsking };

// How a choice among translations ended.
enum class ChoiceOutcome {
  Chosen,        // `chosen` holds the text
  Cancelled,     // the translation is interrupted at the word
  LeftForEntry,  // as Cancelled, and the user asked to enter the word in the dictionary
  FromMemory,    // the user took the similar segment offered (SegmentOffered) instead
};

class TranslationFront {
 public:
  virtual ~TranslationFront() = default;

  // The translation of `source` (its DOS path as given) has started (Begin) or goes on
  // from a continuation record (ShowContinued); it has run to its end (Finished); it
  // gives the front up (GiveBack).
  virtual void Begin(const std::string& source) = 0;
  virtual void ShowContinued(const std::string& source) = 0;
  virtual void Finished() = 0;
  virtual void GiveBack() = 0;
  // Input typed meanwhile is of no use any more.
  virtual void DiscardInput() = 0;

  // The selection mode and the line counter.
  virtual void ShowStatus() = 0;
  virtual void ShowLineNumber() = 0;

  // The source: a line scrolls in, the current one is done, or the word (group) at
  // `start` (a byte offset in CurrentLine, UTF-8) of `length` bytes, with `carried` from NextLine,
  // is marked while the user is asked about it (`asking`) and unmarked again.
  virtual void ShowSourceLine(const std::string& line) = 0;
  virtual void FinishSourceLine() = 0;
  virtual void MarkSourceWord(size_t start, size_t length, const std::string& carried,
                              bool asking) = 0;

  // The output as it is produced (UTF-8; a character at a time, or a text); `unknown`
  // for a word left untranslated. Lengths count characters.
  virtual void ShowOutputChar(std::string_view character) = 0;
  virtual void ShowOutputText(const std::string& text, bool unknown) = 0;
  // A translation the memory held for a segment of the source, marked as such.
  virtual void ShowMemoryText(const std::string& text) = 0;
  // The translation the memory holds for a segment `percent` % like the one that begins
  // here, offered while the user chooses among its words' translations.
  virtual void ShowSimilarSegment(int percent, const std::string& translation) = 0;
  virtual void StartOutputRow() = 0;
  virtual bool OutputAtRowStart() = 0;
  virtual void MakeRoomForOutput(size_t length) = 0;

  // The user's choice among `translations` (separated by "/"), CP437 as the dictionary
  // gives them and as the choice is returned.
  virtual ChoiceOutcome ChooseTranslation(const std::string& translations, std::string& chosen) = 0;
  // The translation the user types for the unknown word at `start` of CurrentLine that
  // stands there as `sourceForm`; empty for none. The answer is CP437, the dictionary's
  // kind of text, as the unknown-word list keeps it.
  virtual std::string AskUnknownTranslation(size_t start, const std::string& sourceForm) = 0;
  virtual bool Confirm(Question question) = 0;
  virtual void ReportError(const TranslationFault& fault) = 0;
  // A letter file that the lookup of a word's base forms or parts passed over because it
  // cannot be used; the translation goes on.
  virtual void ReportPassedOver(const TranslationFault& fault) = 0;
  virtual Poll PollInterruption() = 0;
};

}  // namespace translation
