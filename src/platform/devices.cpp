/*
 * Forwards the program's device calls to the installed backend and decides when the screen is
 * shown. Waiting, pausing and sounding a tone present a changed screen at once, while polling the
 * keyboard does so at a limited rate. The screen's generation number, compared with the one last
 * shown, tells whether there is anything new. Input and pauses also check for a requested
 * termination before they reach a device.
 */
#include "platform/devices.h"

#include "platform/headless/headless.h"
#include "platform/termination.h"

namespace platform {
namespace {

constexpr int64_t kFrameInterval = 30;  // ms between frames during long work

// Built at the first call, so the devices are usable even from the initialisers of other files.
Devices& Current() {
  static headless::HeadlessDevices fallback;
  static Devices devices = fallback.AsDevices();
  return devices;
}

uint64_t shownGeneration = ~uint64_t{0};
int64_t lastFrame = 0;

void PresentIfDue() {
  if (Screen().generation == shownGeneration) return;
  int64_t now = Current().clock->Milliseconds();
  // After a frame at 1000 ms, a poll at 1020 shows nothing and one at 1030 does; the change stays
  // pending until then.
  if (now - lastFrame < kFrameInterval) return;
  Present();
}

}  // namespace

void InstallDevices(const Devices& devices) {
  Devices& d = Current();
  // Only the pointers are kept, so the backend's objects must live as long as they are installed.
  if (devices.input) d.input = devices.input;
  if (devices.display) d.display = devices.display;
  if (devices.clock) d.clock = devices.clock;
  if (devices.speaker) d.speaker = devices.speaker;
  if (devices.printer) d.printer = devices.printer;
  if (devices.programs) d.programs = devices.programs;
  // Forgets what was shown, so that a new display gets the screen even if no cell has changed.
  shownGeneration = ~uint64_t{0};
}

const Devices& InstalledDevices() { return Current(); }

void Present() {
  const ScreenState& s = Screen();
  if (s.generation == shownGeneration) return;
  Current().display->Show(s);
  shownGeneration = s.generation;
  lastFrame = Current().clock->Milliseconds();
}

// While a termination is requested, every poll and wait of the keyboard delivers Esc at
// once, the mouse button is up and pauses are skipped, so that every loop unwinds.
constexpr KeyEvent kTerminationKey{key::Esc, 27};

bool KeyAvailable() {
  PresentIfDue();
  // Answering true sends a polling loop on to ReadKey, which then delivers the Esc.
  if (TerminationRequested()) return true;
  return Current().input->KeyAvailable();
}

KeyEvent ReadKey() {
  Present();
  if (TerminationRequested()) return kTerminationKey;
  KeyEvent k = Current().input->ReadKey();
  // The signal may have arrived during the wait.
  return TerminationRequested() ? kTerminationKey : k;
}

void FlushKeys() { Current().input->FlushKeys(); }
bool DetectMouse() { return Current().input->DetectMouse(); }
MouseState PollMouse() {
  // Unlike KeyAvailable this shows nothing, so a loop that polls only the mouse must present its
  // changes itself.
  if (TerminationRequested()) return MouseState{};
  return Current().input->Mouse();
}

void WaitForInput(int timeoutMs) {
  Present();
  if (TerminationRequested()) return;
  Current().input->WaitForInput(timeoutMs);
}

void SetKeyRepeat(int rateCode) { Current().input->SetKeyRepeat(rateCode); }
void SetPointerVisible(bool visible) { Current().input->SetPointerVisible(visible); }

void Delay(int ms) {
  Present();
  if (TerminationRequested()) return;
  Current().clock->Delay(ms);
}

int64_t Milliseconds() { return Current().clock->Milliseconds(); }
int64_t Today() { return Current().clock->Today(); }
bool Elapsed(int64_t since, int ms) { return Current().clock->Elapsed(since, ms); }

void Tone(int hz, int ms) {
  Present();
  if (TerminationRequested()) return;
  Current().speaker->Tone(hz, ms);
}

// The printer calls do not look at the termination request, so output continues while the program
// unwinds.
void PrinterWrite(std::string_view bytes) { Current().printer->Write(bytes); }
bool PrinterFailed() { return Current().printer->Failed(); }
void PrinterClearError() { Current().printer->ClearError(); }
void PrinterEndJob() { Current().printer->EndJob(); }

}  // namespace platform
