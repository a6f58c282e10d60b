// libFuzzer target: arbitrary continuation records continued on the headless console
// (continuation_fuzz.h). The first input byte chooses the selection mode (bit 0: ask);
// the rest, cut at line feeds, replaces the record's lines ("=" keeps a line, "-" empties
// it).
#include <cstdlib>

#include "continuation_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!continuation_fuzz::ContinueOnce(data, size)) std::abort();
  return 0;
}
