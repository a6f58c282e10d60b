// platform/headless/headless.h — the in-memory backend: scripted input, a virtual clock,
// recorded tones and an in-memory printer.
//
// A script is the user's future: each step arrives when the program waits for input
// (blocks in WaitForInput or ReadKey with an empty buffer), one step per wait; a step
// can instead arrive after N polls of the keyboard (to interrupt long work) or during
// the next pause (to be discarded by it). A check step runs a function at the moment the
// program waits there. When the program waits and the script is empty, the
// exhaustion policy decides: by default a ScriptExhausted exception unwinds to the test.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/devices.h"

namespace platform::headless {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program waits for input, the script is empty") {}
};

struct RecordedTone {
  int hz;
  int ms;
  bool operator==(const RecordedTone&) const = default;
};

enum class Arrival { OnWait, AfterPolls, DuringDelay };

struct ScriptStep {
  enum Kind { Key, Click, Check } kind = Key;
  KeyEvent key;
  int column = 0, row = 0;
  int holdPolls = 1;  // Click: how many polls see the button down
  Arrival arrival = Arrival::OnWait;
  int polls = 0;  // AfterPolls: keyboard polls before it arrives
  std::function<void()> check;
  std::string label;  // how the step is shown in a failure report
};

class HeadlessDevices : public InputDevice,
                        public DisplayDevice,
                        public ClockDevice,
                        public SpeakerDevice,
                        public PrinterDevice,
                        public ProgramDevice {
 public:
  enum class WhenEmpty { Throw, PressEnter, PressEsc };

  Devices AsDevices() { return Devices{this, this, this, this, this, this}; }

  // The script.
  void Queue(ScriptStep step) { script_.push_back(std::move(step)); }
  void QueueKey(KeyEvent key, Arrival arrival = Arrival::OnWait, int polls = 0);
  void QueueClick(int column, int row, int holdPolls = 1);
  void QueueCheck(std::function<void()> check, std::string label = "check");
  bool ScriptDone() const { return script_.empty() && buffer_.empty(); }
  size_t StepsLeft() const { return script_.size(); }
  std::string DescribeScript() const;  // every step queued so far, with a mark at the next
  void SetWhenEmpty(WhenEmpty policy) { whenEmpty_ = policy; }

  // What happened.
  std::vector<RecordedTone> tones;
  std::string printed;
  bool printerFails = false;  // every write fails while set
  int frames = 0;
  int64_t now = 0;
  // The calendar day at `now` 0; the day moves on with the virtual clock.
  static constexpr int64_t kFirstDay = 20454;  // 1 January 2026
  int64_t firstDay = kFirstDay;
  int keyboardPolls = 0;
  std::vector<std::string> programsRun;  // "program in directory", host paths, in order

  // Everything back to the start: empty script and buffer, clock 0, nothing recorded.
  void Reset();

  // InputDevice
  bool KeyAvailable() override;
  KeyEvent ReadKey() override;
  // Pasted text stays, as on a terminal.
  void FlushKeys() override {
    std::erase_if(buffer_, [](const KeyEvent& k) { return !k.pasted; });
  }
  bool DetectMouse() override { return true; }
  MouseState Mouse() override;
  void WaitForInput(int timeoutMs) override;

  // DisplayDevice
  void Show(const ScreenState&) override { ++frames; }

  // ClockDevice
  void Delay(int ms) override;
  int64_t Milliseconds() override { return now; }
  int64_t Today() override { return firstDay + now / 86'400'000; }
  bool Elapsed(int64_t, int) override { return true; }

  // SpeakerDevice
  void Tone(int hz, int ms) override;

  // PrinterDevice
  void Write(std::string_view bytes) override;
  bool Failed() override { return printerFailed_; }
  void ClearError() override { printerFailed_ = false; }

  // ProgramDevice: the program really runs, without a terminal of its own.
  ProgramOutcome Run(const std::string& program, const std::string& directory) override;

 private:
  void Arrive();  // the program blocks: the next step arrives
  void ArriveStep(ScriptStep& step);

  std::deque<ScriptStep> script_;
  std::vector<std::string> history_;  // labels of the steps that have arrived
  std::deque<KeyEvent> buffer_;       // keys that have arrived and wait to be read
  bool buttonDown_ = false;
  int holdLeft_ = 0;
  int pressColumn_ = 0, pressRow_ = 0;
  bool printerFailed_ = false;
  WhenEmpty whenEmpty_ = WhenEmpty::Throw;
};

// The headless devices used by the process (tests, vdict); installs them on first use.
HeadlessDevices& Devices();

}  // namespace platform::headless
