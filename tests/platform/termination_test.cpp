/*
 * Checks what a request to terminate does to the platform calls, and how real signals become such
 * a request. The request is state of the whole process, so the fixture clears it before and after
 * a test; left standing, it would turn the input of later tests into Esc. The signal tests run in
 * child processes, because there the process itself has to end.
 */
#include "platform/termination.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "platform/devices.h"
#include "platform/headless/headless.h"
#include "platform/reset.h"

namespace {

class Termination : public ::testing::Test {
 protected:
  void SetUp() override {
    dev = &platform::headless::Devices();
    dev->Reset();
    platform::ResetProgramState();
  }
  void TearDown() override { platform::ResetProgramState(); }
  platform::headless::HeadlessDevices* dev;
};

TEST_F(Termination, ARequestTurnsEveryWaitIntoEscAndSkipsPauses) {
  dev->QueueKey({30, 'a'});
  platform::RequestTermination();
  EXPECT_TRUE(platform::TerminationRequested());
  // Nothing blocks: the script's key never arrives, Esc does, again and again.
  platform::WaitForInput(-1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(platform::KeyAvailable());
    EXPECT_EQ(platform::ReadKey(), (platform::KeyEvent{platform::key::Esc, 27}));
  }
  EXPECT_FALSE(platform::PollMouse().buttonDown);
  platform::Delay(1700);
  platform::Tone(2000, 100);
  EXPECT_EQ(dev->now, 0);
  EXPECT_TRUE(dev->tones.empty());
  // The loop's reads took nothing from the script: the queued key is still there and arrives once
  // the request is reset.
  EXPECT_EQ(dev->StepsLeft(), 1u);

  platform::ResetProgramState();
  EXPECT_FALSE(platform::TerminationRequested());
  platform::WaitForInput(-1);
  EXPECT_EQ(platform::ReadKey(), (platform::KeyEvent{30, 'a'}));
}

TEST_F(Termination, ASignalDuringAWaitArrivesAsEsc) {
  // The check runs inside ReadKey's wait, so the request comes after the wait has begun and must
  // still end it, ahead of the queued key.
  dev->QueueCheck([] { platform::RequestTermination(SIGTERM); }, "SIGTERM");
  dev->QueueKey({30, 'a'});
  EXPECT_EQ(platform::ReadKey(), (platform::KeyEvent{platform::key::Esc, 27}));
}

// Real signals, each in a child process.
TEST(TerminationSignals, TheFirstSignalIsARequestTheSecondEndsAndFinishingEndsByIt) {
  // The exit codes tell failures apart: 3 if the first signal made no request, 4 if finishing
  // returned, 5 if the second signal did not kill.
  for (int signo : {SIGTERM, SIGHUP, SIGINT}) {
    EXPECT_EXIT(
        {
          platform::CatchTerminationSignals();
          raise(signo);
          if (!platform::TerminationRequested()) _exit(3);
          platform::FinishTermination();
          _exit(4);
        },
        ::testing::KilledBySignal(signo), "")
        << signo;
    EXPECT_EXIT(
        {
          platform::CatchTerminationSignals();
          raise(signo);
          raise(signo);
          _exit(5);
        },
        ::testing::KilledBySignal(signo), "")
        << signo;
  }
  // Without a signal, finishing returns.
  EXPECT_EXIT(
      {
        platform::RequestTermination();
        platform::FinishTermination();
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
