// ui/events.h — the one event model of the program: a wait for a key or a click of the
// left mouse button, whose result every event loop reads from these variables.
//
// EventCode is the key's scan code (platform::key in platform/keys.h), 0 after a click.
// Event loops also store the pseudo-values of ui::event in it. EventChar is the typed
// character, 0 for keys without one (so Alt+letter is no hot letter), event::NoChar when
// no key has been read since the last wait began. Mouse cells are 0-based.
#pragma once

#include <cstdint>

#include "platform/keys.h"

namespace ui {

// Values that event loops leave in EventCode (and EventChar) for the loop that called
// them, besides the scan codes of real keys.
namespace event {
// No key: after a click, and from a command whose menu stays open.
constexpr uint8_t None = 0;
// The open menu redraws itself and stays open (a command changed one of its labels).
constexpr uint8_t Redraw = 255;
// An entry was chosen: the scan code of Enter, whether it came by key, hot letter or click.
constexpr uint8_t Chosen = platform::key::Enter;
// The menu-bar titles, the scan codes of their keys D, Ü, W and X: a menu returns one of
// them to have that menu opened next.
constexpr uint8_t FileMenu = platform::key::D, TranslateMenu = platform::key::UUml,
                  DictionaryMenu = platform::key::W, EndMenu = platform::key::X;
// "Ende" confirmed (the scan code of E): the program, or the file manager, ends.
constexpr uint8_t Quit = platform::key::E;
// EventChar when no key has been read since the last wait began.
constexpr uint8_t NoChar = 255;
}  // namespace event

extern uint8_t EventCode;
extern uint8_t EventChar;
// The typed character as Unicode (platform::TypedCharacter): set beside EventChar, also
// for a character CP437 lacks (then EventCode and EventChar are 0); 0 for keys that type
// no text, after a click and while no key has been read.
extern char32_t EventText;
// The key came in pasted text.
extern bool EventPasted;
extern bool MouseClicked;
extern uint16_t MouseColumn;
extern uint16_t MouseRow;
extern bool MousePresent;
// Set by a caller right before WaitEvent when a held button is to repeat the click.
extern bool MouseRepeatArmed;
// Set by every click: the first repeat after a click waits fifteen times longer.
extern bool MouseRepeatStarted;

bool DetectMouse();
void ShowMouse();
void HideMouse();
// The left button is down now; MouseColumn/MouseRow get the cell of its last press.
bool MouseButtonDown();
bool KeyAvailable();
void ReadKeyEvent();

// Waits for a key or a click (a key that arrives with a press wins). A held button on an
// armed control delivers the previous click again after MouseRepeatDelay polls (fifteen
// times that for the first repeat).
void WaitEvent();

// MouseColumn/MouseRow lie in the rectangle (0-based, inclusive; columns first).
bool MouseIn(int columnFrom, int columnTo, int rowFrom, int rowTo);

// For long work that Esc interrupts: a waiting key is read (the mouse is not asked); true
// when it was Esc.
bool EscWaiting();

// Forgets the last event and empties the keyboard's type-ahead buffer.
void FlushEvents();

// Keyboard repeat rate from a digit character (0 is fastest).
void SetKeyRepeat(char digit);

}  // namespace ui
