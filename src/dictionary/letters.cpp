// The letter table and what is derived from it, looked up through tables of all 256 codes
// because the lookup asks these questions for every character it compares.
#include "dictionary/letters.h"

#include <array>

#include "platform/cp437.h"
#include "state/settings.h"

namespace dictionary {

const char LetterTable[60] =
    "abcdefghijklmnopqrstuvwxyz\x81\x84\x94\xE1"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x9A\x8E\x99";

namespace {

constexpr int kTableLength = 59;
constexpr int kLowerLetters = 30;  // a–z, ü, ä, ö, ß; the capitals follow

struct LetterCodes {
  std::array<uint8_t, 256> index{};  // letter index, 0 for no letter
  std::array<uint8_t, 256> folded{};
};

LetterCodes BuildCodes() {
  LetterCodes codes;
  // The capitals of the table and their partners are the program's case pairs.
  for (int c = 0; c < 256; ++c) codes.folded[c] = platform::LowerLetter(static_cast<uint8_t>(c));
  // Positions in the table count from 1; above 30 a capital takes its partner's index.
  for (int position = 1; position <= kTableLength; ++position) {
    auto c = static_cast<uint8_t>(LetterTable[position - 1]);
    int index = position > kLowerLetters ? position - kLowerLetters : position;
    codes.index[c] = static_cast<uint8_t>(index);
  }
  return codes;
}

const LetterCodes& Codes() {
  static const LetterCodes codes = BuildCodes();
  return codes;
}

}  // namespace

bool IsLetter(uint8_t c) { return Codes().index[c] != 0; }

int LetterIndex(uint8_t c) { return Codes().index[c]; }

uint8_t FoldLetter(uint8_t c) { return Codes().folded[c]; }

bool IsInitialLetter(uint8_t c) {
  int index = LetterIndex(FoldLetter(c));
  int initials = state::GermanToEnglish() ? 29 : 26;
  return index >= 1 && index <= initials;
}

}  // namespace dictionary
