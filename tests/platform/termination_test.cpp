#include "platform/termination.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <vector>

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

// Real signals, each in a child process. It tells on its standard error whether a
// signal ended it at once ("cut off") or it went on to its end in order ("kept").
void CutOff() { (void)!write(2, "cut off", 7); }

struct SignalSequence {
  std::vector<int> signals;  // 0: the terminal's end of input, which asks as SIGHUP does
  bool endsAtOnce;
  int endsBy;
};

TEST(TerminationSignals, OnlyARepeatedTermOrIntCutsTheProgramOffAndItEndsByTheFirst) {
  const SignalSequence sequences[] = {
      {{SIGTERM}, false, SIGTERM},
      {{SIGHUP}, false, SIGHUP},
      {{SIGINT}, false, SIGINT},
      {{SIGTERM, SIGTERM}, true, SIGTERM},
      {{SIGINT, SIGINT}, true, SIGINT},
      {{SIGHUP, SIGTERM}, true, SIGTERM},
      // A closed window: the end of input, the kernel's SIGHUP, the shell's.
      {{0, SIGHUP, SIGHUP}, false, SIGHUP},
      {{SIGHUP, 0, SIGHUP}, false, SIGHUP},
      {{SIGTERM, SIGHUP}, false, SIGTERM},
  };
  for (const SignalSequence& sequence : sequences) {
    SCOPED_TRACE(testing::PrintToString(sequence.signals));
    EXPECT_EXIT(
        {
          platform::CatchTerminationSignals(CutOff);
          for (int signo : sequence.signals) {
            if (signo == 0) platform::RequestTermination(SIGHUP);
            else raise(signo);
          }
          if (!platform::TerminationRequested()) _exit(3);
          (void)!write(2, "kept", 4);
          platform::FinishTermination();
          _exit(4);
        },
        ::testing::KilledBySignal(sequence.endsBy), sequence.endsAtOnce ? "^cut off$" : "^kept$");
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
