// The file manager: listing directories of 10,000 and 100,000 files, copying a 100 MB
// file beside `cp` of the same file, and printing a text file to a file printer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "filemanager/file_manager_parts.h"
#include "filemanager/listing.h"
#include "platform/devices.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/terminal/printer.h"
#include "state/run_state.h"

namespace {

namespace fs = std::filesystem;

fs::path WorkDirectory() {
  fs::path dir = fs::temp_directory_path() / "varomik-file-manager-bench";
  fs::create_directories(dir);
  return dir;
}

// A directory of `count` small files.
fs::path DirectoryOf(size_t count) {
  fs::path dir = WorkDirectory() / ("files-" + std::to_string(count));
  // The marker "done" is written after the last file, so a directory whose filling was cut short
  // lacks it and is filled again under the same names.
  if (fs::exists(dir / "done")) return dir;
  fs::create_directories(dir);
  // Each stream is a temporary that closes at the end of its statement, so even 100,000 files need
  // just one open handle at a time.
  for (size_t i = 0; i < count; ++i) std::ofstream(dir / ("datei_" + std::to_string(i) + ".txt")) << i;
  std::ofstream(dir / "done");
  return dir;
}

fs::path BigFile() {
  fs::path file = WorkDirectory() / "gross.txt";
  // The size is checked as well as the name, so a file left too short by an interrupted run is
  // written anew.
  if (fs::exists(file) && fs::file_size(file) >= 100'000'000) return file;
  std::ofstream out(file, std::ios::binary);
  // A line is 69 + 2 = 71 bytes, and the loop stops at the first multiple of 71 that reaches the
  // limit: 1,408,451 lines, 100,000,021 bytes.
  std::string line = std::string(69, 'x') + "\r\n";
  for (size_t written = 0; written < 100'000'000; written += line.size()) out << line;
  return file;
}

void BM_BuildListing(benchmark::State& state) {
  fs::path dir = DirectoryOf(static_cast<size_t>(state.range(0)));
  // BuildListing takes no path, so the directory has to be made current before the loop.
  fs::current_path(dir);
  for (auto _ : state) {
    filemanager::BuildListing();
    benchmark::DoNotOptimize(filemanager::DirectoryListing.size());
  }
  filemanager::FreeListing();
  // This is the number of files asked for; the directory also holds the marker "done".
  state.counters["entries"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BuildListing)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyHundredMegabytes(benchmark::State& state) {
  fs::path source = BigFile();
  fs::current_path(WorkDirectory());
  for (auto _ : state) {
    std::string staged;
    // The copy takes two steps: staging fills in `staged`, and the commit needs that name to put
    // the copy in place as kopie.txt.
    platform::StageFileCopy("gross.txt", "kopie.txt", staged);
    platform::CommitStagedFile(staged, "kopie.txt");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(source)));
}
BENCHMARK(BM_CopyHundredMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CpHundredMegabytes(benchmark::State& state) {
  fs::path source = BigFile();
  // The command runs through the shell, so its time includes starting the processes; the quotes
  // keep a path with spaces in one piece.
  std::string command = "cp '" + source.string() + "' '" + (WorkDirectory() / "cp.txt").string() + "'";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(source)));
}
BENCHMARK(BM_CpHundredMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);

// F8 on the 100 MB file, printed to a file.
void BM_PrintToFilePrinter(benchmark::State& state) {
  fs::path source = BigFile();
  fs::current_path(WorkDirectory());
  fs::path printed = WorkDirectory() / "drucker.prn";
  for (auto _ : state) {
    // Each pass starts without the output of the one before, and before the listing is built.
    fs::remove(printed);
    platform::terminal::PrinterPort port(printed.string(), "");
    platform::headless::Devices().SetWhenEmpty(platform::headless::HeadlessDevices::WhenEmpty::PressEnter);
    platform::Devices devices = platform::headless::Devices().AsDevices();
    // Only the printer is replaced; the other devices stay headless, with Enter as the answer when
    // no keys are queued.
    devices.printer = &port;
    platform::InstallDevices(devices);
    filemanager::BuildListing();
    filemanager::Browser b;
    // PrintSelected works on an index into the listing, so the file is looked up by name, as its
    // position depends on what else the directory holds.
    for (size_t i = 0; i < filemanager::DirectoryListing.size(); ++i)
      if (filemanager::DirectoryListing[i].Name == "gross.txt") b.selected = i;
    filemanager::PrintSelected(b);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(source)));
}
BENCHMARK(BM_PrintToFilePrinter)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
