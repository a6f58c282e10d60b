/*
 * Checks the scripted input devices that stand behind the platform calls. A test queues keys,
 * clicks or checks on one shared device object, then calls the ordinary platform functions and
 * compares what arrives and when. The object outlives a test, so the fixture resets it first;
 * steps or recordings left over would otherwise reach the next test.
 */
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

namespace {

using platform::headless::Arrival;
using platform::headless::HeadlessDevices;

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    dev = &platform::headless::Devices();
    dev->Reset();
  }
  HeadlessDevices* dev;
};

TEST_F(Headless, KeysArriveOnlyWhenTheProgramWaits) {
  dev->QueueKey({30, 'a'});
  EXPECT_FALSE(platform::KeyAvailable());  // typed ahead keys are not there yet
  platform::WaitForInput(-1);
  EXPECT_TRUE(platform::KeyAvailable());
  platform::FlushKeys();
  EXPECT_FALSE(platform::KeyAvailable());
  // With the script used up no key can ever arrive, so the read throws where it would otherwise
  // wait forever.
  EXPECT_THROW(platform::ReadKey(), platform::headless::ScriptExhausted);
}

TEST_F(Headless, AKeyCanArriveAfterPollsOrDuringAPause) {
  dev->QueueKey({1, 27}, Arrival::AfterPolls, 3);
  // The count includes the poll that finds the key: with 3, two polls say no and the third says
  // yes.
  EXPECT_FALSE(platform::KeyAvailable());
  EXPECT_FALSE(platform::KeyAvailable());
  EXPECT_TRUE(platform::KeyAvailable());
  EXPECT_EQ(platform::ReadKey(), (platform::KeyEvent{1, 27}));
  dev->QueueKey({30, 'a'}, Arrival::DuringDelay);
  platform::Delay(1700);
  // Time is simulated: the clock moves by the length of the pause, and the polls before it added
  // nothing.
  EXPECT_EQ(dev->now, 1700);
  EXPECT_TRUE(platform::KeyAvailable());
}

TEST_F(Headless, ChecksRunAtTheWaitTheyAreQueuedFor) {
  int seen = 0;
  dev->QueueKey({30, 'a'});
  dev->QueueCheck([&] { seen = 1; });
  dev->QueueKey({48, 'b'});
  EXPECT_EQ(platform::ReadKey().ch, 'a');
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(platform::ReadKey().ch, 'b');
  EXPECT_EQ(seen, 1);
}

TEST_F(Headless, AClickHoldsTheButtonForItsPolls) {
  dev->QueueClick(5, 6, 2);
  platform::WaitForInput(-1);
  auto m = platform::PollMouse();
  EXPECT_TRUE(m.buttonDown);
  EXPECT_EQ(m.pressColumn, 5);
  EXPECT_TRUE(platform::PollMouse().buttonDown);
  m = platform::PollMouse();
  EXPECT_FALSE(m.buttonDown);
  EXPECT_EQ(m.pressRow, 6);  // the last press stays known
}

TEST_F(Headless, TonesAndPrinterAreRecorded) {
  platform::Tone(2000, 100);
  EXPECT_EQ(dev->tones, (std::vector<platform::headless::RecordedTone>{{2000, 100}}));
  platform::PrinterWrite("line\r\n");
  EXPECT_EQ(dev->printed, "line\r\n");
  dev->printerFails = true;
  platform::PrinterWrite("x");
  EXPECT_TRUE(platform::PrinterFailed());
  platform::PrinterClearError();
  EXPECT_FALSE(platform::PrinterFailed());
}

}  // namespace
