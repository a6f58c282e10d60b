/*
 * Lets a test script a user against the headless devices and turns any mismatch between script and
 * program into a test failure. The queueing methods append steps to the device object behind
 * devices_ and return the session, so calls chain; the steps arrive only while a command runs,
 * normally under Run. The screen readers are static and use no session state, so a queued check
 * can call them, or ExpectScreen, without capturing the session.
 */
#include "harness/session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/reset.h"
#include "platform/screen.h"

#ifndef VAROMIK_SOURCE_DIR
#error "VAROMIK_SOURCE_DIR must name the source tree"
#endif

namespace testing_support {

Session::Session() {
  platform::ResetProgramState();
  devices_ = &platform::headless::Devices();
  devices_->Reset();
  dir_.Write("varomik.cfg", DataFile("varomik.cfg"));
}

Session::~Session() {
  // Steps queued after the last Run, or for a command called without Run, were never
  // reached either.
  if (!devices_->ScriptDone() && !scriptReported_)
    ADD_FAILURE() << "The test ended before the program reached the rest of the script.\nScript:\n"
                  << devices_->DescribeScript();
  // dir_ is destroyed only after this body, so the reset still runs with the temporary directory
  // in place.
  platform::ResetProgramState();
}

Session& Session::Type(std::string_view utf8) {
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t u = 0;
    // n is the length of the character at pos in bytes: for "aä" pos goes 0, 1, 3. When malformed
    // text throws, the characters before the bad one are already queued.
    int n = platform::DecodeUtf8(utf8, pos, u);
    if (n <= 0) throw std::invalid_argument("Session::Type takes well-formed UTF-8");
    devices_->QueueKey(platform::TypedText(u));
    pos += static_cast<size_t>(n);
  }
  return *this;
}

Session& Session::Paste(std::string_view utf8) {
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t u = 0;
    int n = platform::DecodeUtf8(utf8, pos, u);
    if (n <= 0) throw std::invalid_argument("Session::Paste takes well-formed UTF-8");
    // A line feed becomes the Enter key with its own typed character instead of going through
    // TypedText, so "a\nb" queues three keys, all marked as pasted.
    platform::KeyEvent key = u == '\n' ? platform::KeyEvent{platform::key::Enter, platform::typed::Enter}
                                        : platform::TypedText(u);
    key.pasted = true;
    devices_->QueueKey(key);
    pos += static_cast<size_t>(n);
  }
  return *this;
}

Session& Session::Press(platform::KeyEvent key) {
  devices_->QueueKey(key);
  return *this;
}

Session& Session::Alt(char letter) {
  devices_->QueueKey(platform::AltKey(static_cast<uint8_t>(letter)));
  return *this;
}

Session& Session::Click(int column, int row, int holdPolls) {
  devices_->QueueClick(column, row, holdPolls);
  return *this;
}

Session& Session::Check(std::function<void()> check, std::string label) {
  devices_->QueueCheck(std::move(check), std::move(label));
  return *this;
}

Session& Session::PressAfterPolls(int polls, platform::KeyEvent key) {
  devices_->QueueKey(key, platform::headless::Arrival::AfterPolls, polls);
  return *this;
}

Session& Session::PressDuringPause(platform::KeyEvent key) {
  devices_->QueueKey(key, platform::headless::Arrival::DuringDelay);
  return *this;
}

Session& Session::CheckDuringPause(std::function<void()> check, std::string label) {
  // The step is filled in by hand because its arrival must be DuringDelay, which Check has no way
  // to pass on.
  platform::headless::ScriptStep step;
  step.kind = platform::headless::ScriptStep::Check;
  step.check = std::move(check);
  step.label = std::move(label);
  step.arrival = platform::headless::Arrival::DuringDelay;
  devices_->Queue(std::move(step));
  return *this;
}

// ScriptExhausted unwinds the command out of its wait and is the one exception caught here; others
// pass through to the caller.
bool Session::Run(const std::function<void()>& command) {
  try {
    command();
  } catch (const platform::headless::ScriptExhausted&) {
    // This is not set back, so after one failed Run the destructor stays silent about left-over
    // steps, while a later Run still reports for itself.
    scriptReported_ = true;
    ADD_FAILURE() << "The program waits for input but the script is empty.\nScript:\n"
                  << devices_->DescribeScript() << "Screen:\n"
                  << Dump();
    return false;
  }
  if (!devices_->ScriptDone()) {
    scriptReported_ = true;
    ADD_FAILURE() << "The program returned before it reached the rest of the script.\nScript:\n"
                  << devices_->DescribeScript() << "Screen:\n"
                  << Dump();
    return false;
  }
  return true;
}

std::string Session::Row(int row) { return platform::CellsUtf8(0, row, platform::kScreenColumns); }

std::string Session::Text(int column, int row, int count) {
  return platform::CellsUtf8(column, row, count);
}

uint8_t Session::Attr(int column, int row) { return platform::Screen().At(column, row).attr; }

std::string Session::Dump() {
  std::string text;
  for (int r = 0; r < platform::kScreenRows; ++r) {
    char number[8];
    std::snprintf(number, sizeof number, "%2d|", r);
    text += number + Row(r) + "|\n";
  }
  return text;
}

std::string Session::Golden() {
  std::string text;
  for (int r = 0; r < platform::kScreenRows; ++r) text += Row(r) + "\n";
  text += "--\n";
  for (int r = 0; r < platform::kScreenRows; ++r) {
    for (int c = 0; c < platform::kScreenColumns; ++c) {
      char hex[4];
      // Two digits per cell keep the columns aligned: attribute 7 becomes "07", and an attribute
      // row is twice kScreenColumns long.
      std::snprintf(hex, sizeof hex, "%02X", Attr(c, r));
      text += hex;
    }
    text += "\n";
  }
  return text;
}

void ExpectScreen(const std::string& name) {
  std::string path = std::string(VAROMIK_SOURCE_DIR) + "/tests/golden/" + name + ".txt";
  std::string actual = Session::Golden();
  const char* update = std::getenv("VAROMIK_UPDATE_GOLDEN");
  // The value must be exactly "1". Such a run returns before the comparison, so it cannot fail on
  // a changed screen.
  if (update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  // A missing file ends this function only; the check or test that called it goes on.
  ASSERT_TRUE(in) << "missing golden screen " << path << "\nScreen:\n" << Session::Dump();
  std::string expected((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(actual, expected) << "screen differs from " << path << "\nScreen:\n" << Session::Dump();
}

// A file that cannot be opened yields an empty string, not a test failure.
std::string DataFile(const std::string& name) {
  std::ifstream in(std::string(VAROMIK_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace testing_support
