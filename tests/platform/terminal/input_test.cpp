#include "platform/terminal/input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/keys.h"

namespace {

using platform::terminal::TerminalFamily;
using platform::terminal::TerminalInput;
namespace key = platform::key;

// The terminal's bytes come through a pipe.
class TerminalInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
  void TearDown() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The codes of the keys left after reading `read` keys and flushing the type-ahead.
  std::string LeftAfterFlush(const std::string& bytes, int read) {
    TerminalInput input(fds_[0], TerminalFamily::Xterm, 0, true, nullptr);
    Send(bytes);
    for (int i = 0; i < read; ++i) input.ReadKey();
    input.FlushKeys();
    std::string left;
    while (input.KeyAvailable()) left += std::to_string(input.ReadKey().code) + " ";
    return left;
  }
  int fds_[2] = {-1, -1};
};

// An event loop that empties the type-ahead after each cursor key still scrolls three
// lines a wheel notch; a notch that was typed ahead whole goes as any key does, and pasted
// text stays.
TEST_F(TerminalInputTest, AWheelNotchStaysWholeThroughAFlush) {
  const std::string down = "\x1b[<65;3;3M", up = "\x1b[<64;3;3M";
  struct Case {
    std::string bytes;
    int read;
    std::string left;
  };
  for (const Case& c : std::vector<Case>{
           {down, 1, "80 80 "},
           {down, 2, "80 "},
           {down, 0, ""},
           {down + up, 1, "80 80 "},
           {"x" + down, 1, ""},
           {down + "\x1b[200~ab\x1b[201~", 1, "80 80 30 48 "},
           {"\x1b[200~ab\x1b[201~" + down, 0, "30 48 "},
       }) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(LeftAfterFlush(c.bytes, c.read), c.left);
  }
}

}  // namespace
