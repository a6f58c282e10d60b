/*
 * Checks how waiting for an event turns scripted keys and clicks into the shared event variables.
 * Each test queues its input first and then runs a body that calls ui::WaitEvent and reads the
 * code, the character and the click flag before the next wait replaces them.
 */
#include "ui/events.h"

#include <gtest/gtest.h>

#include "harness/session.h"
#include "state/settings.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

TEST(Events, AKeyGivesItsCodeAndCharacter) {
  Session s;
  s.Type("ä").Alt('w').Press(keys::F(3));
  s.Run([] {
    ui::WaitEvent();
    // The code is the PC scan code of the key, the character its CP437 byte. Alt+W below has a
    // code but no character, which gives 0.
    EXPECT_EQ(ui::EventCode, 40);
    EXPECT_EQ(ui::EventChar, 0x84);
    EXPECT_FALSE(ui::MouseClicked);
    ui::WaitEvent();
    EXPECT_EQ(ui::EventCode, 17);
    EXPECT_EQ(ui::EventChar, 0);
    ui::WaitEvent();
    EXPECT_EQ(ui::EventCode, 61);
  });
}

TEST(Events, AClickGivesItsCellAndAKeyArrivingWithItWins) {
  Session s;
  ui::MousePresent = true;
  s.Click(12, 7);
  // The Enter comes one poll after the second click is queued, so both are there for the second
  // wait.
  s.Click(3, 3).PressAfterPolls(1, keys::Enter);
  s.Run([] {
    ui::WaitEvent();
    EXPECT_TRUE(ui::MouseClicked);
    EXPECT_EQ(ui::EventCode, 0);
    // The bounds are first and last column, then first and last row, all inclusive: 12, 12, 7, 7
    // is a single cell.
    EXPECT_TRUE(ui::MouseIn(12, 12, 7, 7));
    EXPECT_FALSE(ui::MouseIn(13, 20, 0, 24));
    ui::WaitEvent();
    EXPECT_FALSE(ui::MouseClicked);
    EXPECT_EQ(ui::EventCode, 28);
  });
}

TEST(Events, WithoutAMouseClicksAreNotSeen) {
  Session s;
  ui::MousePresent = false;
  s.Click(12, 7).Press(keys::Esc);
  s.Run([] {
    ui::WaitEvent();
    EXPECT_FALSE(ui::MouseClicked);
    EXPECT_EQ(ui::EventCode, 1);
  });
}

// A held button on an armed control repeats the click: first after MouseRepeatDelay × 15
// polls, then after MouseRepeatDelay polls. The button is held for `hold` polls; the click
// itself takes one poll and each armed wait one more before counting.
TEST(Events, HeldButtonRepeatsAfterTheLongThenTheShortDelay) {
  struct Case {
    int hold;
    int repeats;
  };
  // With a delay of 10 the first repeat needs 1 + 1 + 150 = 152 polls and the second 1 + 10 more,
  // 163. Each pair lies on both sides of a limit.
  for (auto c : std::initializer_list<Case>{{151, 0}, {152, 1}, {162, 1}, {163, 2}}) {
    Session s;
    ui::MousePresent = true;
    state::Settings.MouseRepeatDelay = 10;
    s.Click(5, 5, c.hold).Press(keys::Esc);
    int repeats = 0;
    s.Run([&] {
      ui::WaitEvent();
      ASSERT_TRUE(ui::MouseClicked);
      for (;;) {
        // Set on each pass, as the repeat applies only to a wait that was armed.
        ui::MouseRepeatArmed = true;
        ui::WaitEvent();
        if (!ui::MouseClicked) break;
        ++repeats;
      }
      EXPECT_EQ(ui::EventCode, 1);
    });
    EXPECT_EQ(repeats, c.repeats) << "hold " << c.hold;
  }
}

TEST(Events, FlushEventsForgetsTheEventAndTheTypeAhead) {
  Session s;
  s.Press(keys::Enter).PressAfterPolls(1, keys::Esc).Press(keys::Down);
  s.Run([] {
    ui::WaitEvent();
    EXPECT_TRUE(ui::KeyAvailable());  // Esc has been typed ahead
    ui::FlushEvents();
    EXPECT_EQ(ui::EventCode, 0);
    // 255 rather than 0, which already stands for a key without a character.
    EXPECT_EQ(ui::EventChar, 255);
    EXPECT_FALSE(ui::KeyAvailable());
    ui::WaitEvent();
    EXPECT_EQ(ui::EventCode, 80);
  });
}

}  // namespace
