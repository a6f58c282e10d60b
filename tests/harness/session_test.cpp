// The harness itself: a script must be used up by the command it was written for.
#include "harness/session.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/devices.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

// A command that waits for one key and returns.
void ReadOneKey() { platform::ReadKey(); }

// Each case leaves one step unreached in a different way. The lambdas capture nothing, which lets
// them convert to the plain function pointers in Case.
TEST(Session, AScriptThatTheProgramNeverReachesFailsTheTest) {
  struct Case {
    const char* what;
    void (*queue)(Session&);
    void (*command)();
  };
  for (const Case& c : std::initializer_list<Case>{
           {"a check after the last wait",
            [](Session& s) { s.Press(keys::Enter).Check([] {}, "the check"); }, ReadOneKey},
           {"a check of a command that returns at once",
            [](Session& s) { s.Check([] {}, "the check"); }, [] {}},
           {"a key left over", [](Session& s) { s.Press(keys::Enter).Press(keys::Esc); },
            ReadOneKey},
           {"a key typed during a pause and never read",
            [](Session& s) { s.PressDuringPause(keys::Enter); }, [] { platform::Delay(10); }},
       }) {
    SCOPED_TRACE(c.what);
    // A fresh session per case keeps leftover steps apart. It is destroyed outside the macro
    // below, so a second report from its destructor would fail this test.
    Session s;
    c.queue(s);
    bool completed = true;
    // The macro demands exactly one nonfatal failure containing this text, and hides it from the
    // outer result.
    EXPECT_NONFATAL_FAILURE(completed = s.Run(c.command), "before it reached the rest");
    EXPECT_FALSE(completed);
  }
}

// The session lives inside the macro's statement so that its destructor, which reports the
// failure, runs while failures are being intercepted. The Run itself passes, as nothing is queued
// yet.
TEST(Session, StepsQueuedAfterTheLastRunFailTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        Session s;
        s.Run([] {});
        s.Press(keys::Enter);
      },
      "ended before the program reached the rest");
}

TEST(Session, AScriptUsedUpPassesAndRunsItsChecksAtTheWaits) {
  Session s;
  int checks = 0;
  // Each check precedes a key, so one runs at each of the two waits.
  s.Check([&] { ++checks; }).Press(keys::Enter).Check([&] { ++checks; }).Press(keys::Esc);
  EXPECT_TRUE(s.Run([] {
    ReadOneKey();
    ReadOneKey();
  }));
  EXPECT_EQ(checks, 2);
  EXPECT_TRUE(s.ScriptDone());
}

TEST(Session, AWaitBeyondTheScriptFailsTheTest) {
  Session s;
  s.Press(keys::Enter);
  // Starts as true, so the final check proves that Run really returned false.
  bool completed = true;
  EXPECT_NONFATAL_FAILURE(completed = s.Run([] {
    ReadOneKey();
    ReadOneKey();
  }),
                          "the script is empty");
  EXPECT_FALSE(completed);
}

}  // namespace
