// libFuzzer target: the key decoder on arbitrary terminal bytes. Input: a family byte, a
// cut byte, and the bytes. Whatever arrives, split over two reads within the escape delay
// it gives the same events as in one read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

using platform::terminal::KeyDecoder;
using platform::terminal::TerminalEvent;
using platform::terminal::TerminalFamily;

std::vector<TerminalEvent> Take(KeyDecoder& decoder) {
  std::vector<TerminalEvent> events;
  while (decoder.HasEvent()) events.push_back(decoder.NextEvent());
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  constexpr TerminalFamily kFamilies[] = {TerminalFamily::Xterm, TerminalFamily::LinuxConsole,
                                          TerminalFamily::Rxvt};
  TerminalFamily family = kFamilies[data[0] % (sizeof kFamilies / sizeof kFamilies[0])];
  std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  size_t cut = bytes.empty() ? 0 : data[1] % bytes.size();

  KeyDecoder whole(family);
  whole.Feed(bytes, 0);
  whole.Advance(1000);
  std::vector<TerminalEvent> expected = Take(whole);

  KeyDecoder split(family);
  split.Feed(bytes.substr(0, cut), 0);
  std::vector<TerminalEvent> events = Take(split);
  split.Feed(bytes.substr(cut), 1);
  split.Advance(1000);
  for (const TerminalEvent& e : Take(split)) events.push_back(e);
  if (events != expected) std::abort();
  return 0;
}
