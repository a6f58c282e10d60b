// platform/devices.h — the PC devices the program uses, and the two backends behind them.
//
// The program calls the free functions below; a backend (terminal or headless) installs
// the device objects. Nothing outside src/platform includes a terminal or POSIX header.
//
// Showing the screen: the backend's display gets the cell array whenever the program
// waits for input or pauses (WaitForInput, Delay), and at most every 30 ms while it polls
// the keyboard during long work (KeyAvailable).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/keys.h"
#include "platform/programs.h"
#include "platform/screen.h"

namespace platform {

// The left mouse button: whether it is down now, and the cell of its last press.
struct MouseState {
  bool buttonDown = false;
  int pressColumn = 0;
  int pressRow = 0;
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual bool KeyAvailable() = 0;   // a key is waiting; it stays in the buffer
  virtual KeyEvent ReadKey() = 0;    // the next key, waiting for it when none is there
  virtual void FlushKeys() = 0;      // empties the type-ahead buffer
  virtual bool DetectMouse() = 0;    // a mouse can be used
  virtual MouseState Mouse() = 0;    // one poll of the left button
  // Blocks until a key or a mouse change arrives, or `timeoutMs` have passed
  // (a negative timeout waits for input only).
  virtual void WaitForInput(int timeoutMs) = 0;
  virtual void SetKeyRepeat(int /*rateCode*/) {}
  virtual void SetPointerVisible(bool /*visible*/) {}
};

class DisplayDevice {
 public:
  virtual ~DisplayDevice() = default;
  virtual void Show(const ScreenState& screen) = 0;
};

class ClockDevice {
 public:
  virtual ~ClockDevice() = default;
  virtual void Delay(int ms) = 0;
  virtual int64_t Milliseconds() = 0;  // a monotonic clock
  virtual int64_t Today() = 0;         // the local calendar day: days since 1 Jan 1970
  // Whether `ms` have passed since `since` (a reading of Milliseconds) during work that
  // does not wait. A virtual clock stands still then; it says yes every time, so that
  // its keys arrive after a count of polls.
  virtual bool Elapsed(int64_t since, int ms) { return Milliseconds() - since >= ms; }
};

class SpeakerDevice {
 public:
  virtual ~SpeakerDevice() = default;
  virtual void Tone(int hz, int ms) = 0;  // sounds the tone, then returns after `ms`
};

// The first parallel printer: a character device with an error state.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual void Write(std::string_view bytes) = 0;  // sets the error state on failure
  virtual bool Failed() = 0;
  virtual void ClearError() = 0;
  // Ends the running print job (a command printer starts a new job with the next write).
  virtual void EndJob() {}
};

struct Devices {
  InputDevice* input = nullptr;
  DisplayDevice* display = nullptr;
  ClockDevice* clock = nullptr;
  SpeakerDevice* speaker = nullptr;
  PrinterDevice* printer = nullptr;
  ProgramDevice* programs = nullptr;
};

// Installs a backend; null members keep the device installed before. Until a backend is
// installed, a silent headless set is in place (no keys, virtual clock).
void InstallDevices(const Devices& devices);
const Devices& InstalledDevices();

// Keyboard and mouse.
bool KeyAvailable();
KeyEvent ReadKey();
void FlushKeys();
bool DetectMouse();
MouseState PollMouse();
void WaitForInput(int timeoutMs);
void SetKeyRepeat(int rateCode);
void SetPointerVisible(bool visible);

// Clock, pauses and tones.
void Delay(int ms);
int64_t Milliseconds();
int64_t Today();
bool Elapsed(int64_t since, int ms);
void Tone(int hz, int ms);

// Printer.
void PrinterWrite(std::string_view bytes);
bool PrinterFailed();
void PrinterClearError();
void PrinterEndJob();

// Shows the screen now (when it changed since it was last shown).
void Present();

}  // namespace platform
