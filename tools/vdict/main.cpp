// vdict — looking words up in the dictionary from a shell or a script.
#include <iostream>

#include "platform/program_information.h"
#include "platform/termination.h"
#include "vdict.h"

int main(int argc, char** argv) {
  // SIGINT, SIGTERM and SIGHUP end a translation at its next word, as Esc does, so that
  // its private directory is removed; then vdict ends by the signal.
  platform::CatchTerminationSignals();
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << platform::VersionText("vdict");
    return vdict::kAllFound;
  }
  vdict::Options options;
  std::string error;
  if (!vdict::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "vdict: " << error << "\n(vdict --help erklärt den Aufruf)\n";
    return vdict::kUsageError;
  }
  int status = vdict::Run(options, std::cin, std::cout, std::cerr);
  platform::FinishTermination();
  return status;
}
