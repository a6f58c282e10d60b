// libFuzzer target: arbitrary bytes read as a TMX file. Whatever the reader takes, the
// memory it gives is written and read back to the same units.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "memory/tmx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  memory::TranslationMemory read;
  memory::TmxFault fault;
  memory::ReadTmx(std::string_view(reinterpret_cast<const char*>(data), size), read, fault);
  std::string written = memory::WriteTmx(read);
  memory::TranslationMemory back;
  if (!memory::ReadTmx(written, back, fault) || memory::WriteTmx(back) != written) std::abort();
  return 0;
}
