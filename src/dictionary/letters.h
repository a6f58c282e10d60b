// dictionary/letters.h — the letters of the dictionary: which characters are letters,
// their index, their folding, and the initials of each direction.
#pragma once

#include <array>
#include <cstdint>

#include "platform/cp437.h"
#include "state/settings.h"

namespace dictionary {

// "abcdefghijklmnopqrstuvwxyzüäößABCDEFGHIJKLMNOPQRSTUVWXYZÜÄÖ" in CP437: a character is a
// letter exactly when it occurs here.
inline constexpr char LetterTable[60] =
    "abcdefghijklmnopqrstuvwxyz\x81\x84\x94\xE1"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x9A\x8E\x99";

// The answers below for all 256 codes, because the lookup asks them for every character
// it compares.
struct LetterCodes {
  std::array<uint8_t, 256> index{};  // letter index, 0 for no letter
  std::array<uint8_t, 256> folded{};
};
constexpr LetterCodes BuildLetterCodes() {
  constexpr int kTableLength = 59, kLowerLetters = 30;  // a–z, ü, ä, ö, ß; the capitals follow
  LetterCodes codes;
  // The capitals of the table and their partners are the program's case pairs.
  for (int c = 0; c < 256; ++c) codes.folded[c] = platform::LowerLetter(static_cast<uint8_t>(c));
  // Positions in the table count from 1; above 30 a capital takes its partner's index.
  for (int position = 1; position <= kTableLength; ++position) {
    auto c = static_cast<uint8_t>(LetterTable[position - 1]);
    codes.index[c] =
        static_cast<uint8_t>(position > kLowerLetters ? position - kLowerLetters : position);
  }
  return codes;
}
inline constexpr LetterCodes kLetterCodes = BuildLetterCodes();

inline bool IsLetter(uint8_t c) { return kLetterCodes.index[c] != 0; }
// Position in the table, less 30 above 30: a–z 1–26, ü 27, ä 28, ö 29, ß 30, capitals as
// their lower-case partner; 0 for a character that is no letter.
inline int LetterIndex(uint8_t c) { return kLetterCodes.index[c]; }
// Capitals of the table to their lower-case partner; every other character unchanged.
inline uint8_t FoldLetter(uint8_t c) { return kLetterCodes.folded[c]; }
// The initials of a direction are the first letters of LetterTable: the keys of
// German→English begin with a–z, ü, ä, ö, those of English→German with a–z.
constexpr int kGermanInitials = 29;
constexpr int kEnglishInitials = 26;
constexpr int InitialCount(state::Direction direction) {
  return direction == state::Direction::GermanToEnglish ? kGermanInitials : kEnglishInitials;
}
inline int InitialCount() { return InitialCount(state::Settings.TranslationDirection); }

// The folded character is a valid initial of the current direction: a–z, ü, ä, ö for
// German→English, a–z for English→German.
bool IsInitialLetter(uint8_t c);

}  // namespace dictionary
