// tests/harness/session.h — drives the program headless: a temporary program directory,
// a scripted user, and the screen read back as text and attributes.
//
// A test queues what the user does (Type, Press, Click, Check), then runs a command of
// the program with Run. Each queued key or click arrives when the program waits for
// input; a Check runs at the wait it is queued before. When the program waits and the
// script is empty, the run stops and the test fails with the script and the screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/temp_dir.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"

namespace testing_support {

// Keys with the characters they type.
namespace keys {
constexpr platform::KeyEvent Esc{1, 27}, Enter{28, 13}, Backspace{14, 8}, Tab{15, 9},
    Space{57, ' '}, CtrlEnter{28, 10}, CtrlY{44, 25};
constexpr platform::KeyEvent Up{72, 0}, Down{80, 0}, Left{75, 0}, Right{77, 0}, Home{71, 0},
    End{79, 0}, PgUp{73, 0}, PgDn{81, 0}, Del{83, 0}, Ins{82, 0}, CtrlLeft{115, 0},
    CtrlRight{116, 0};
constexpr platform::KeyEvent F(int n) { return {static_cast<uint8_t>(58 + n), 0}; }
constexpr platform::KeyEvent ShiftF(int n) { return {static_cast<uint8_t>(83 + n), 0}; }
}  // namespace keys

class Session {
 public:
  // Resets all program state and the headless devices, creates the program directory
  // (drive C:, current directory) and puts the delivered configuration into it.
  Session();
  ~Session();

  TempDir& Dir() { return dir_; }
  platform::headless::HeadlessDevices& Devices() { return *devices_; }

  // The script. Text is UTF-8 and is typed as CP437 characters on a German keyboard.
  Session& Type(std::string_view utf8);
  Session& Press(platform::KeyEvent key);
  Session& Alt(char letter);
  Session& Click(int column, int row, int holdPolls = 1);
  Session& Check(std::function<void()> check, std::string label = "check");
  Session& PressAfterPolls(int polls, platform::KeyEvent key);
  Session& PressDuringPause(platform::KeyEvent key);

  // Runs `command`; a wait with an empty script fails the test with the script and the
  // screen. Returns false when the script ran out.
  bool Run(const std::function<void()>& command);
  bool ScriptDone() const { return devices_->ScriptDone(); }

  // The screen: rows as UTF-8, a part of a row, attributes, the whole as text.
  static std::string Row(int row);
  static std::string Text(int column, int row, int count);
  static uint8_t Attr(int column, int row);
  static std::string Dump();
  // The 25 rows of text, then the 25 rows of attributes in hex.
  static std::string Golden();

  const std::vector<platform::headless::RecordedTone>& Tones() const { return devices_->tones; }

 private:
  TempDir dir_;
  platform::headless::HeadlessDevices* devices_;
};

// Compares the screen with tests/golden/<name>.txt; with VAROMIK_UPDATE_GOLDEN=1 in the
// environment the file is written instead.
void ExpectScreen(const std::string& name);

// A file of the delivered data folder, as bytes.
std::string DataFile(const std::string& name);

}  // namespace testing_support
