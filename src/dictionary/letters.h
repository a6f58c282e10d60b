// dictionary/letters.h — the letters of the dictionary: which characters are letters,
// their index, their folding, and the initials of each direction.
#pragma once

#include <cstdint>

namespace dictionary {

// "abcdefghijklmnopqrstuvwxyzüäößABCDEFGHIJKLMNOPQRSTUVWXYZÜÄÖ" in CP437: a character is a
// letter exactly when it occurs here.
extern const char LetterTable[60];

bool IsLetter(uint8_t c);
// Position in the table, less 30 above 30: a–z 1–26, ü 27, ä 28, ö 29, ß 30, capitals as
// their lower-case partner; 0 for a character that is no letter.
int LetterIndex(uint8_t c);
// Capitals of the table to their lower-case partner; every other character unchanged.
uint8_t FoldLetter(uint8_t c);
// The folded character is a valid initial of the current direction: a–z, ü, ä, ö for
// German→English, a–z for English→German.
bool IsInitialLetter(uint8_t c);

}  // namespace dictionary
