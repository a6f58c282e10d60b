// translation/continuation.h — stopping a text translation at a word and going on later,
// also in a later run of the program.
//
// The translation file then holds the lines translated so far, each with CR LF, the
// output line in progress with CR LF, and a continuation record of 18 lines, each with CR
// LF: ESC and LineNumber; CurrentFileName; SentenceStart and WordPending ("TRUE" or
// "FALSE"); LineRest, CurrentLine, NextLine, CarriedText, LineJoin; LinePosition; the
// byte position in the source where the next source line begins; LookAheadText; the keys
// and translations of CurrentWord (translations empty when it has been output), NextWord
// and ThirdWord. "varomik.xxx" holds the old translation file while a continuation
// copies it.
#pragma once

namespace translation {

// Writes the pending output line and the continuation record, closes the files, writes
// the unknown-word list and gives the screen back. The event queue is emptied unless
// WordEntryRequest keeps a menu event for the menu loop.
void InterruptTranslation();

// Restores the engine from the record, rebuilds "varomik.tmp" without it (left open for
// writing) and opens the source at the stored position. FailureFlag when it cannot:
// messages 15, 14 or 1, or none when the file holds no record (its text is kept).
void ResumeTranslation();

}  // namespace translation
