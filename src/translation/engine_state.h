// translation/engine_state.h — the state of a running text translation: the source
// lines, the look-ahead with its three word slots, the output line being assembled and
// the translation file it goes into.
//
// One record for the whole translation. Between an interruption and its continuation it
// lives in the continuation record at the end of the translation file (continuation.h),
// so every field here that is needed to go on is written there.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/engine_state.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/dictionary_fault.h"
#include "platform/files.h"
#include "translation/text_rest.h"
#include "translation/text_translation.h"

namespace translation {

// The key of a word slot that holds no word yet.
constexpr char kNoWordMark = 1;

// Punctuation that belongs to the word before it and is carried over a line end with it,
// and the degree sign, which is the one of them beyond ASCII.
inline constexpr char kPunctuation[] = ".!?,;:-/)\"%";
inline constexpr char kDegreeSign[] = "\xC2\xB0";

// Widths of the translation screen's text areas, and of an output line after a choice.
constexpr size_t kAreaWidth = 72;

// A word or word group and its translations, separated by "/"; empty translations: the
// word is unknown (or has already been output, for CurrentWord in a continuation record).
// The key is UTF-8 like the source, as many bytes as the source text it stands for; the
// translations are the dictionary's, CP437, until they go into the output.
struct WordSlot {
  std::string key;
  std::string translations;
};

// The texts taken from the source and the output are UTF-8 (translation/utf8_text.h).
struct EngineState {
  std::string CurrentLine;  // the source line being translated
  std::string NextLine;     // the following source line, already read
  TextRest LineRest;        // the part of CurrentLine not yet processed
  size_t LinePosition = 1;  // 1-based byte position in CurrentLine of LineRest's first character
  // " " normally; empty when CurrentLine ends in a word split by a hyphen that goes on
  // at the start of NextLine.
  std::string LineJoin = " ";
  // The beginning of NextLine already consumed with a word (group) of CurrentLine.
  std::string CarriedText;
  // The bytes after CurrentLine's indentation that go on with an address the line before
  // divided at its end ("bian.org" of "fpolacco@de‐" / "bian.org>"): they are copied.
  // Set when the line begins and used before its first word, so no record holds it.
  size_t CopiedLineStart = 0;
  // The text the look-ahead takes its words from: the rest of CurrentLine, LineJoin and
  // NextLine, consumed ahead of the output. "{Start}" before the first line.
  TextRest LookAheadText;
  // The source word the look-ahead took last in its clause (empty after a punctuation
  // mark) and whether the next word it takes begins a sentence: that word's context.
  std::string LookAheadPrevious;
  bool LookAheadSentenceStart = true;
  // The particle of a separable verb whose verb the look-ahead has joined with it ("auf"
  // of "listet … auf"): where it ends its clause it is not translated on its own.
  std::string JoinedParticle;
  // A sentence began with a capital on a word left out ("Um … zu"): the next word's
  // translation takes the capital.
  bool CapitalHandedOn = false;
  // The second word of a conjunction in two parts whose first word the look-ahead has
  // taken ("noch" after "weder"), folded, and its translation.
  std::string PairedWord, PairedTranslation;
  WordSlot CurrentWord;  // the word being output
  WordSlot NextWord;     // the two words after it, looked up ahead
  WordSlot ThirdWord;
  bool WordPending = false;  // NextWord and ThirdWord hold words already looked up
  // Why the letter file of the word looked up last could not be used, when it could not.
  dictionary::DictionaryFault LetterFileFault;
  // The user left the choice of translations of CurrentWord for the entry dialog: the
  // translation is interrupted there and hands this to its caller.
  std::optional<EntryRequest> RequestedEntry;
  std::string OutputLine;    // the output line being assembled
  // The next translation begins a sentence: it gets a capital when its source word has one.
  bool SentenceStart = false;
  // The last translation ended in "-" and combines with the next one ("Kinder-" and
  // "Garten"): OutputLine ends in that "-" until the next translation replaces it. The
  // continuation record does not hold it: a continuation tells it from OutputLine.
  bool JoinNext = false;
  int32_t LineNumber = 0;  // source lines begun
};

extern EngineState Engine;

// state::TranslationFilePath(), open for writing while a translation runs.
extern platform::TextFile TranslationFile;

// The bytes of the punctuation character at text[pos], 0 when there is none.
inline size_t PunctuationSize(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  for (const char* p = kPunctuation; *p; ++p)
    if (*p == text[pos]) return 1;
  return text.substr(pos, 2) == kDegreeSign ? 2 : 0;
}

inline bool EndsSentence(char c) { return c == '.' || c == '!' || c == '?'; }

// A source line that ends in a blank is a piece of a longer line of the file that goes on
// in the next source line (source_reader.h).
inline bool GoesOnInNextLine(const std::string& line) { return !line.empty() && line.back() == ' '; }

// The blanks an indented line begins with. A word or word group that goes on from the
// line before goes on after them ("Prozess-" / "   gruppen"); the output keeps them.
inline size_t IndentationSize(std::string_view line) {
  size_t text = line.find_first_not_of(' ');
  return text == std::string_view::npos ? line.size() : text;
}

// What the look-ahead reads after the rest of CurrentLine: LineJoin, then NextLine from
// the end of its indentation.
inline std::string FollowingText() {
  return Engine.LineJoin + Engine.NextLine.substr(IndentationSize(Engine.NextLine));
}

}  // namespace translation
