/*
 * Collects reset functions in a function-local list, built on first use because other files
 * register during static initialisation.
 */
#include "platform/reset.h"

#include <vector>

namespace platform {
namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

bool RegisterStateReset(void (*reset)()) {
  Resets().push_back(reset);
  return true;
}

void ResetProgramState() {
  for (auto reset : Resets()) reset();
}

}  // namespace platform
