/*
 * Turns keyboard and mouse input into one event held in shared variables, which callers read and
 * may overwrite after a wait. WaitEvent clears the key fields, then either repeats a held click or
 * waits for fresh input, reading a key through ReadKeyEvent and a click's cell through
 * MouseButtonDown. While MousePresent is false, the keyboard alone delivers events.
 */
#include "ui/events.h"

#include "platform/devices.h"
#include "platform/reset.h"
#include "state/settings.h"

namespace ui {

uint8_t EventCode = event::None;
uint8_t EventChar = event::NoChar;
char32_t EventText = 0;
bool EventPasted = false;
bool MouseClicked = false;
uint16_t MouseColumn = 0;
uint16_t MouseRow = 0;
bool MousePresent = false;
bool MouseRepeatArmed = false;
bool MouseRepeatStarted = false;

namespace {

void ResetEvents() {
  EventCode = event::None;
  EventChar = event::NoChar;
  EventPasted = false;
  MouseClicked = false;
  MouseColumn = MouseRow = 0;
  MousePresent = false;
  MouseRepeatArmed = MouseRepeatStarted = false;
}

[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetEvents);

// One poll of the button while a repeat is counted: a millisecond.
constexpr int kPollMs = 1;

}  // namespace

// MousePresent is not set here: until the caller sets it, ShowMouse, HideMouse and MouseButtonDown
// do nothing.
bool DetectMouse() {
  if (!platform::DetectMouse()) return false;
  platform::MouseState m = platform::PollMouse();
  MouseColumn = static_cast<uint16_t>(m.pressColumn);
  MouseRow = static_cast<uint16_t>(m.pressRow);
  platform::SetPointerVisible(true);
  return true;
}

void ShowMouse() {
  if (MousePresent) platform::SetPointerVisible(true);
}

void HideMouse() {
  if (MousePresent) platform::SetPointerVisible(false);
}

bool MouseButtonDown() {
  if (!MousePresent) return false;
  platform::MouseState m = platform::PollMouse();
  MouseColumn = static_cast<uint16_t>(m.pressColumn);
  MouseRow = static_cast<uint16_t>(m.pressRow);
  return m.buttonDown;
}

bool KeyAvailable() { return platform::KeyAvailable(); }

// The key is taken from the buffer even when it is not Esc, and stays in EventCode and EventChar.
bool EscWaiting() {
  if (!KeyAvailable()) return false;
  ReadKeyEvent();
  return EventCode == platform::key::Esc;
}

void ReadKeyEvent() {
  platform::KeyEvent k = platform::ReadKey();
  EventCode = k.code;
  // The grey cursor block types 0xE0 beside its scan code, which makes it the same event
  // as the keypad's cursor keys; a typed α (also 0xE0) comes without a scan code.
  EventChar = k.ch == 0xE0 && k.code != 0 ? 0 : k.ch;
  EventText = platform::TypedCharacter(k);
  EventPasted = k.pasted;
}

void WaitEvent() {
  EventCode = event::None;
  EventChar = event::NoChar;
  EventText = 0;
  EventPasted = false;
  if (MouseButtonDown() && MouseRepeatArmed) {
    MouseRepeatArmed = false;
    uint16_t delay = state::Settings.MouseRepeatDelay;
    // The counter is 16 bits wide: a delay of 0 wraps round to 65,536 polls.
    uint16_t counter = static_cast<uint16_t>(MouseRepeatStarted ? delay * 15 : delay);
    // Cleared so that only the first repeat waits longer: with a delay of 4, 60 polls and then 4
    // each.
    MouseRepeatStarted = false;
    bool down = true;
    do {
      --counter;
      platform::WaitForInput(kPollMs);
      down = MouseButtonDown();
    } while (down && counter != 0);
    // MouseClicked is left as the earlier click set it, while EventCode is already 0.
    if (down) return;  // the previous click again
  }
  // A button still held from an earlier click must come up before a press counts again, or one
  // press would deliver two clicks; a key ends that wait too.
  ShowMouse();
  while (MouseButtonDown() && !KeyAvailable()) platform::WaitForInput(-1);
  while (!KeyAvailable() && !MouseButtonDown()) platform::WaitForInput(-1);
  if (KeyAvailable()) {
    ReadKeyEvent();
    MouseClicked = false;
  } else {
    MouseClicked = true;
    MouseRepeatStarted = true;
  }
  HideMouse();
  // Arming holds for one call, so a loop sets it again before each wait.
  MouseRepeatArmed = false;
}

bool MouseIn(int columnFrom, int columnTo, int rowFrom, int rowTo) {
  return MouseColumn >= columnFrom && MouseColumn <= columnTo && MouseRow >= rowFrom &&
         MouseRow <= rowTo;
}

void FlushEvents() {
  EventChar = event::NoChar;
  EventText = 0;
  EventPasted = false;
  EventCode = event::None;
  MouseClicked = false;
  MouseRepeatArmed = false;
  platform::FlushKeys();
}

void SetKeyRepeat(char digit) {
  // Anything but a digit counts as 0.
  platform::SetKeyRepeat(digit >= '0' && digit <= '9' ? digit - '0' : 0);
}

}  // namespace ui
