// platform/keys.h — PC key events: scan codes and characters as on a German keyboard.
//
// Every key the program sees is a KeyEvent: the scan code of the physical key and the
// character it typed (0 for keys without one: function keys, cursor keys, Alt+letter).
// A typed character that CP437 lacks (€, „, –, Ł, 中) comes as `text` with code and ch 0:
// the key tables, which know CP437 only, see no key, and a text that holds any character
// takes it from TypedCharacter.
#pragma once

#include <cstdint>

namespace platform {

struct KeyEvent {
  uint8_t code = 0;  // scan code (extended codes for F-keys, cursor block, Ctrl/Alt forms)
  uint8_t ch = 0;    // CP437 character, 0 when the key types none
  char32_t text = 0;  // the typed character when CP437 lacks it, otherwise 0
  bool pasted = false;  // the key came in pasted text (bracketed paste)
  bool operator==(const KeyEvent&) const = default;
};

namespace key {
constexpr uint8_t Esc = 1, Backspace = 14, Tab = 15, Enter = 28, Space = 57;
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                  F9 = 67, F10 = 68;
constexpr uint8_t ShiftF1 = 84, CtrlF1 = 94, AltF1 = 104;  // +0..9 for F1..F10
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                  PgDn = 81, Ins = 82, Del = 83;
constexpr uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118,
                  CtrlHome = 119, CtrlPgUp = 132;
// Letter keys by the letter they carry on a German keyboard.
constexpr uint8_t Q = 16, W = 17, E = 18, R = 19, T = 20, Z = 21, U = 22, I = 23, O = 24,
                  P = 25, UUml = 26, A = 30, S = 31, D = 32, F = 33, G = 34, H = 35, J = 36,
                  K = 37, L = 38, OUml = 39, AUml = 40, Y = 44, X = 45, C = 46, V = 47, B = 48,
                  N = 49, M = 50;
}  // namespace key

// Characters of the keys that type a control character (the EventChar beside their scan
// code); Ctrl+Enter types LineFeed with the scan code of Enter.
namespace typed {
constexpr uint8_t Backspace = 8, Tab = 9, LineFeed = 10, Enter = 13, CtrlY = 25, Esc = 27;
// Ctrl+letter types the letter's position in the alphabet.
constexpr uint8_t CtrlA = 1, CtrlB = 2, CtrlE = 5, CtrlK = 11, CtrlL = 12, CtrlR = 18, CtrlT = 20,
                  CtrlV = 22, CtrlW = 23, CtrlZ = 26;
}  // namespace typed

// The event of the Esc key, which also stands for the user's way out.
constexpr KeyEvent kEscKey{key::Esc, typed::Esc};

// The scan code of the key that types the CP437 character `ch` on a German keyboard
// (plain, with Shift or with AltGr); 0 when no key types it.
uint8_t GermanScanCode(uint8_t ch);

// The key event for a typed character: its scan code and the character itself.
// Ctrl+letter (characters 1-26) carries the scan code of its letter.
KeyEvent TypedKey(uint8_t ch);

// The key event for a typed Unicode character: TypedKey of its CP437 byte, or the
// character as `text` when CP437 lacks it. Control characters are TypedKey's.
KeyEvent TypedText(char32_t u);

// The character a key typed, as Unicode: `text`, or the Unicode form of a CP437 character
// from 32 on; 0 for keys that type no text (control characters, function keys).
char32_t TypedCharacter(const KeyEvent& key);

// Alt+letter: the letter's scan code with character 0.
KeyEvent AltKey(uint8_t letter);

}  // namespace platform
