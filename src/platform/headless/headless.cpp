/*
 * Stands in for keyboard, mouse, clock, sound and printer by playing a queued script of keys,
 * clicks and checks. Queued steps wait in script_ until a read, wait, poll or delay takes the
 * front one; ArriveStep then logs it and turns it into a buffered key, a held button or a call.
 * Time is simulated: now moves only by the lengths of timed waits, delays and tones. Devices()
 * hands out the single shared instance, so Reset is needed between independent scripts.
 */
#include "platform/headless/headless.h"

#include <cstdio>
#include <string>

#include "platform/termination.h"

namespace platform::headless {

void HeadlessDevices::QueueKey(KeyEvent key, Arrival arrival, int polls) {
  ScriptStep step;
  step.kind = ScriptStep::Key;
  step.key = key;
  step.arrival = arrival;
  step.polls = polls;
  char label[48];
  std::snprintf(label, sizeof label, "key %u/%u", key.code, key.ch);
  step.label = label;
  Queue(std::move(step));
}

void HeadlessDevices::QueueClick(int column, int row, int holdPolls) {
  ScriptStep step;
  step.kind = ScriptStep::Click;
  step.column = column;
  step.row = row;
  step.holdPolls = holdPolls < 1 ? 1 : holdPolls;
  char label[48];
  std::snprintf(label, sizeof label, "click %d,%d", column, row);
  step.label = label;
  Queue(std::move(step));
}

void HeadlessDevices::QueueCheck(std::function<void()> check, std::string label) {
  ScriptStep step;
  step.kind = ScriptStep::Check;
  step.check = std::move(check);
  step.label = std::move(label);
  Queue(std::move(step));
}

// Lists the steps that have arrived, then keys still unread, then a marker and the steps to come.
// A scripted key that arrived but was not read shows up twice, in the history and as unread.
std::string HeadlessDevices::DescribeScript() const {
  std::string text;
  for (const auto& h : history_) text += "  " + h + "\n";
  for (const auto& k : buffer_)
    text +=
        "  (arrived, never read) key " + std::to_string(k.code) + "/" + std::to_string(k.ch) + "\n";
  text += "  --> (next)\n";
  for (const auto& s : script_) text += "  " + s.label + "\n";
  return text;
}

void HeadlessDevices::Reset() {
  script_.clear();
  history_.clear();
  buffer_.clear();
  tones.clear();
  printed.clear();
  printerFails = false;
  printerFailed_ = false;
  frames = 0;
  now = 0;
  firstDay = kFirstDay;
  keyboardPolls = 0;
  programsRun.clear();
  buttonDown_ = false;
  holdLeft_ = 0;
  pressColumn_ = pressRow_ = 0;
  whenEmpty_ = WhenEmpty::Throw;
}

void HeadlessDevices::ArriveStep(ScriptStep& step) {
  history_.push_back(step.label);
  switch (step.kind) {
    case ScriptStep::Key:
      buffer_.push_back(step.key);
      break;
    case ScriptStep::Click:
      buttonDown_ = true;
      holdLeft_ = step.holdPolls;
      pressColumn_ = step.column;
      pressRow_ = step.row;
      break;
    case ScriptStep::Check:
      step.check();
      break;
  }
}

void HeadlessDevices::Arrive() {
  // Checks run at this wait; then one key or click arrives.
  while (!script_.empty()) {
    // The step leaves the queue before it runs, so a check may itself change the script.
    ScriptStep step = std::move(script_.front());
    script_.pop_front();
    bool input = step.kind != ScriptStep::Check;
    ArriveStep(step);
    if (input || TerminationRequested()) return;  // a check may have sent a signal
  }
  // Reached when the script is empty, also when this very call has just run its last checks.
  switch (whenEmpty_) {
    case WhenEmpty::Throw:
      throw ScriptExhausted();
    case WhenEmpty::PressEnter:
      buffer_.push_back(KeyEvent{key::Enter, typed::Enter});
      break;
    case WhenEmpty::PressEsc:
      buffer_.push_back(kEscKey);
      break;
  }
}

// Polls count only while the buffer is empty and the front step is AfterPolls. With polls = 3, two
// calls return false and the third delivers the key and returns true; a click arriving this way
// still returns false.
bool HeadlessDevices::KeyAvailable() {
  ++keyboardPolls;
  if (!buffer_.empty()) return true;
  if (!script_.empty() && script_.front().arrival == Arrival::AfterPolls) {
    ScriptStep& step = script_.front();
    if (--step.polls <= 0) {
      ScriptStep s = std::move(step);
      script_.pop_front();
      ArriveStep(s);
    }
  }
  return !buffer_.empty();
}

// Loops because a click can arrive without filling the buffer. Keys already buffered are handed
// out before a termination request turns into Esc.
KeyEvent HeadlessDevices::ReadKey() {
  while (buffer_.empty()) {
    if (TerminationRequested()) return kEscKey;
    Arrive();
  }
  KeyEvent k = buffer_.front();
  buffer_.pop_front();
  return k;
}

MouseState HeadlessDevices::Mouse() {
  MouseState state{buttonDown_, pressColumn_, pressRow_};
  // The state was copied first, so a hold of 2 is reported as down twice and as up from the third
  // call on.
  if (buttonDown_ && --holdLeft_ <= 0) buttonDown_ = false;
  return state;
}

void HeadlessDevices::WaitForInput(int timeoutMs) {
  if (!buffer_.empty()) return;
  if (timeoutMs >= 0) {  // a timed poll: time passes, a held button stays down
    if (!buttonDown_) now += timeoutMs;
    return;
  }
  if (buttonDown_) {  // the program waits for something new: the user lets go
    buttonDown_ = false;
    holdLeft_ = 0;
    return;
  }
  Arrive();
}

// Stops at the first step with another arrival, which keeps the script in order.
void HeadlessDevices::Delay(int ms) {
  // Keys typed during a pause arrive in the buffer (and are usually flushed after it).
  while (!script_.empty() && script_.front().arrival == Arrival::DuringDelay) {
    ScriptStep s = std::move(script_.front());
    script_.pop_front();
    ArriveStep(s);
  }
  now += ms;
}

void HeadlessDevices::Tone(int hz, int ms) {
  tones.push_back({hz, ms});
  now += ms;
}

void HeadlessDevices::Write(std::string_view bytes) {
  if (printerFails) {
    printerFailed_ = true;
    return;
  }
  printed.append(bytes);
}

HeadlessDevices& Devices() {
  static HeadlessDevices devices;
  // The static initializer installs the devices once, on the first call.
  static bool installed = [] {
    InstallDevices(devices.AsDevices());
    return true;
  }();
  (void)installed;
  return devices;
}

ProgramOutcome HeadlessDevices::Run(const std::string& program, const std::string& directory) {
  // Logged before the launch, so the attempt is recorded whatever its outcome.
  programsRun.push_back(program + " in " + directory);
  return ExecuteProgram(program, directory);
}

}  // namespace platform::headless
