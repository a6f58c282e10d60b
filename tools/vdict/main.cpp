// vdict — looking words up in the dictionary from a shell or a script.
#include <iostream>

#include "vdict.h"

int main(int argc, char** argv) {
  vdict::Options options;
  std::string error;
  if (!vdict::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "vdict: " << error << "\n(vdict --help erklärt den Aufruf)\n";
    return vdict::kUsageError;
  }
  return vdict::Run(options, std::cin, std::cout, std::cerr);
}
