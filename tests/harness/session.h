// tests/harness/session.h — drives the program headless: a temporary program directory,
// a scripted user, and the screen read back as text and attributes.
//
// A test queues what the user does (Type, Press, Click, Check), then runs a command of
// the program with Run. Each queued key or click arrives when the program waits for
// input; a Check runs at the wait it is queued before. When the program waits and the
// script is empty, the run stops and the test fails with the script and the screen; when
// the program returns before the script is used up, the test fails as well.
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
namespace key = platform::key;
namespace typed = platform::typed;
constexpr platform::KeyEvent Esc{key::Esc, typed::Esc}, Enter{key::Enter, typed::Enter},
    Backspace{key::Backspace, typed::Backspace}, Tab{key::Tab, typed::Tab}, Space{key::Space, ' '},
    CtrlEnter{key::Enter, typed::LineFeed}, CtrlY{key::Y, typed::CtrlY};
constexpr platform::KeyEvent Up{key::Up, 0}, Down{key::Down, 0}, Left{key::Left, 0},
    Right{key::Right, 0}, Home{key::Home, 0}, End{key::End, 0}, PgUp{key::PgUp, 0},
    PgDn{key::PgDn, 0}, Del{key::Del, 0}, Ins{key::Ins, 0}, CtrlLeft{key::CtrlLeft, 0},
    CtrlRight{key::CtrlRight, 0};
constexpr platform::KeyEvent F(int n) { return {static_cast<uint8_t>(key::F1 - 1 + n), 0}; }
constexpr platform::KeyEvent ShiftF(int n) {
  return {static_cast<uint8_t>(key::ShiftF1 - 1 + n), 0};
}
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
  // Text pasted by the terminal: its keys arrive marked as pasted, "\n" as Enter.
  Session& Paste(std::string_view utf8);
  Session& Press(platform::KeyEvent key);
  Session& Alt(char letter);
  Session& Click(int column, int row, int holdPolls = 1);
  Session& Check(std::function<void()> check, std::string label = "check");
  Session& PressAfterPolls(int polls, platform::KeyEvent key);
  Session& PressDuringPause(platform::KeyEvent key);
  // A check that runs during the next pause (while a message is shown), not at a wait.
  Session& CheckDuringPause(std::function<void()> check, std::string label = "check in a pause");

  // Runs `command`. A wait with an empty script fails the test with the script and the
  // screen, and so does a return with steps that never arrived or keys that arrived but
  // were never read. Returns false in both cases.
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
  bool scriptReported_ = false;  // a Run has failed the test over the script already
};

// Compares the screen with tests/golden/<name>.txt; with VAROMIK_UPDATE_GOLDEN=1 in the
// environment the file is written instead.
void ExpectScreen(const std::string& name);

// A file of the delivered data folder, as bytes.
std::string DataFile(const std::string& name);

}  // namespace testing_support
