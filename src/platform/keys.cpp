#include "platform/keys.h"

#include "platform/cp437.h"

namespace platform {
namespace {

struct KeyCode {
  uint8_t ch;
  uint8_t code;
};

// Scan codes of the keys that type these characters on a German keyboard: plain, with
// Shift and with AltGr. Letters are listed in lower case; upper case uses the same key.
constexpr KeyCode kGermanLayout[] = {
    {'q', 16},  {'w', 17},  {'e', 18},  {'r', 19},  {'t', 20},  {'z', 21},  {'u', 22},
    {'i', 23},  {'o', 24},  {'p', 25},  {0x81, 26} /* ü */,     {'+', 27},  {'*', 27},
    {'~', 27},  {'a', 30},  {'s', 31},  {'d', 32},  {'f', 33},  {'g', 34},  {'h', 35},
    {'j', 36},  {'k', 37},  {'l', 38},  {0x94, 39} /* ö */,     {0x84, 40} /* ä */,
    {'^', 41},  {0xF8, 41} /* ° */,     {'#', 43},  {'\'', 43}, {'y', 44},  {'x', 45},
    {'c', 46},  {'v', 47},  {'b', 48},  {'n', 49},  {'m', 50},  {0xE6, 50} /* µ */,
    {',', 51},  {';', 51},  {'.', 52},  {':', 52},  {'-', 53},  {'_', 53},  {'<', 86},
    {'>', 86},  {'|', 86},  {' ', 57},  {'1', 2},   {'!', 2},   {'2', 3},   {'"', 3},
    {0xFD, 3} /* ² */,      {'3', 4},   {0x15, 4} /* § */,      {'4', 5},   {'$', 5},
    {'5', 6},   {'%', 6},   {'6', 7},   {'&', 7},   {'7', 8},   {'/', 8},   {'{', 8},
    {'8', 9},   {'(', 9},   {'[', 9},   {'9', 10},  {')', 10},  {']', 10},  {'0', 11},
    {'=', 11},  {'}', 11},  {0xE1, 12} /* ß */,     {'?', 12},  {'\\', 12}, {'`', 13},
    {'@', 16},  {0x9A, 26} /* Ü */,     {0x99, 39} /* Ö */,     {0x8E, 40} /* Ä */,
    {13, 28},   {9, 15},    {8, 14},    {27, 1},
};

uint8_t LowerAscii(uint8_t ch) { return (ch >= 'A' && ch <= 'Z') ? ch + 32 : ch; }

}  // namespace

uint8_t GermanScanCode(uint8_t ch) {
  uint8_t lower = LowerAscii(ch);
  for (const KeyCode& k : kGermanLayout)
    if (k.ch == lower) return k.code;
  return 0;
}

KeyEvent TypedKey(uint8_t ch) {
  if (ch >= 1 && ch <= 26 && ch != 8 && ch != 9 && ch != 13) {
    return {GermanScanCode(static_cast<uint8_t>('a' + ch - 1)), ch};  // Ctrl+letter
  }
  return {GermanScanCode(ch), ch};
}

KeyEvent TypedText(char32_t u) {
  int c = UnicodeToCp437(u);
  if (c >= 0) return TypedKey(static_cast<uint8_t>(c));
  KeyEvent k;
  k.text = u;
  return k;
}

char32_t TypedCharacter(const KeyEvent& key) {
  if (key.text != 0) return key.text;
  if (key.ch < 32 || key.ch == 127) return 0;
  return key.ch < 128 ? char32_t{key.ch} : Cp437Glyph(key.ch);
}

KeyEvent AltKey(uint8_t letter) { return {GermanScanCode(letter), 0}; }

}  // namespace platform
