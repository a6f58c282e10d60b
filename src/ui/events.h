// ui/events.h — the one event model of the program: a wait for a key or a click of the
// left mouse button, whose result every event loop reads from these variables.
//
// EventCode is the key's scan code (platform/keys.h), 0 after a click. Event loops also
// store pseudo-values in it: 255 asks the open menu to redraw itself, 28 (Enter) stands
// for a chosen entry, 32/26/17/45 for a click on a menu-bar title. EventChar is the
// typed character, 0 for keys without one (so Alt+letter is no hot letter), 255 when no
// key has been read since the last wait began. Mouse cells are 0-based.
#pragma once

#include <cstdint>

namespace ui {

extern uint8_t EventCode;
extern uint8_t EventChar;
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

// Forgets the last event and empties the keyboard's type-ahead buffer.
void FlushEvents();

// Keyboard repeat rate from a digit character (0 is fastest).
void SetKeyRepeat(char digit);

}  // namespace ui
