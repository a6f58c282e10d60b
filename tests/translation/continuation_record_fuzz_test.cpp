// Many damaged continuation records, continued: no crash, no text lost (the same check as
// the libFuzzer target fuzz_continuation, on inputs made from the record's own lines).
#include <gtest/gtest.h>

#include <random>

#include "continuation_fuzz.h"

namespace {

// Builds 400 damaged records from the base record's own lines and a few awkward values, and passes
// each to ContinueOnce, which reports lost text or a leftover temporary file. An input is one
// byte, whose lowest bit turns on the mode that asks, followed by one piece per record line; "="
// leaves a line alone and "-" empties it.
TEST(ContinuationRecordFuzz, ArbitraryRecordLinesNeverLoseTheText) {
  const continuation_fuzz::Base& base = continuation_fuzz::Prepare();
  const size_t size = base.record.size();
  ASSERT_EQ(size, 20u);
  // The fixed seed makes the inputs the same each time, so the run number in a failure identifies
  // its input.
  std::mt19937 random(20261224);
  const std::vector<std::string> values = {"",
                                           "-",
                                           "0",
                                           "-1",
                                           "99999999999999999999",
                                           "TRUE",
                                           "FALSE",
                                           " ",
                                           "\x1b",
                                           "\x1b"
                                           "0",
                                           "\x01",
                                           "house",
                                           "der/die/das",
                                           "the big house of cards",
                                           "C:\\nowhere.txt",
                                           "deu-eng",
                                           "eng-deu",
                                           std::string(300, 'x')};
  for (int run = 0; run < 400; ++run) {
    std::string input(1, static_cast<char>(random() & 1));
    int changed = 1 + static_cast<int>(random() % 4);
    std::vector<std::string> lines(size, "=");
    for (int i = 0; i < changed; ++i) {
      // The same line may be drawn twice, so `changed` is an upper limit.
      std::string& line = lines[random() % size];
      switch (random() % 3) {
        case 0:
          line = values[random() % values.size()];
          break;
        case 1: {  // another line of the record in its place
          line = base.record[random() % size];
          break;
        }
        default: {  // a line of the record with one character changed
          line = base.record[random() % size];
          if (!line.empty()) line[random() % line.size()] = static_cast<char>(random() % 256);
          break;
        }
      }
      // An empty piece would mean "leave alone" to FileOf, not "empty".
      if (line.empty()) line = "-";
      // A changed character may be a line feed, which would shift the following pieces by one
      // line.
      line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
    }
    int kept = static_cast<int>(size) - static_cast<int>(random() % 3);  // sometimes a record cut short
    for (int i = 0; i < kept; ++i) input += lines[i] + (i + 1 < kept ? "\n" : "");
    ASSERT_TRUE(continuation_fuzz::ContinueOnce(reinterpret_cast<const uint8_t*>(input.data()),
                                                input.size()))
        << "run " << run;
  }
  // Prepare keeps its Base for the whole process, so ContinueOnce must not run after this.
  std::filesystem::remove_all(base.directory);
}

}  // namespace
