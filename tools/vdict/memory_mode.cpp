// The translation memory on the command line: which file --translate takes its segments
// from, and merging TMX files into it or writing it out; and the glossary of the user's
// own entries.
#include <filesystem>
#include <iostream>

#include "dictionary/own_entries.h"
#include "memory/memory_file.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "vdict.h"

namespace vdict {

namespace {

std::string DosPathOfHost(const std::string& host) {
  return platform::DosPathOf(std::filesystem::absolute(host).lexically_normal().string());
}

// Reads the TMX file; false, with the message on `err`, when it is there but no TMX. A
// missing file is a fault only when it must be there.
bool ReadInto(const std::string& dosPath, const std::string& shown, bool mustExist,
              memory::TranslationMemory& memory, std::ostream& err) {
  memory::MemoryLoad load = memory::LoadMemoryFile(dosPath, memory);
  if (load.state == memory::MemoryState::Missing && mustExist) {
    err << "vdict: " << shown << ": Datei nicht gefunden !\n";
    return false;
  }
  if (load.Usable()) return true;
  err << "vdict: " << memory::MemoryFaultMessage(load, shown) << "\n";
  return false;
}

// A file of the user's that could not be written.
int WriteFailed(const std::string& shown, std::ostream& err) {
  platform::IOResult();  // told by the message
  err << "vdict: " << shown << ": Fehler beim Schreiben !\n";
  return kOutputFailed;
}

}  // namespace

bool LoadMemory(const Options& options, memory::TranslationMemory& memory, std::string& dosPath,
                std::ostream& err) {
  bool named = !options.memoryFile.empty();
  dosPath = named ? DosPathOfHost(options.memoryFile) : memory::MemoryFilePath();
  return ReadInto(dosPath, named ? options.memoryFile : "varomik.tmx", false, memory, err);
}

int RunGlossary(const Options& options, std::ostream& err) {
  ChooseDictionary(options);
  size_t count = 0;
  if (!platform::ReplaceFileContents(DosPathOfHost(options.glossary),
                                     dictionary::OwnEntriesGlossary(count)))
    return WriteFailed(options.glossary, err);
  return kAllFound;
}

int RunMemory(const Options& options, std::ostream& err) {
  ChooseDictionary(options);
  memory::TranslationMemory memory;
  std::string dosPath;
  if (!LoadMemory(options, memory, dosPath, err)) return kTextUnreadable;
  if (!options.tmxImport.empty()) {
    memory::TranslationMemory imported;
    if (!ReadInto(DosPathOfHost(options.tmxImport), options.tmxImport, true, imported, err))
      return kTextUnreadable;
    memory.Merge(imported);
    if (!memory::SaveMemoryFile(dosPath, memory))
      return WriteFailed(options.memoryFile.empty() ? "varomik.tmx" : options.memoryFile, err);
  }
  if (!options.tmxExport.empty() &&
      !memory::SaveMemoryFile(DosPathOfHost(options.tmxExport), memory))
    return WriteFailed(options.tmxExport, err);
  return kAllFound;
}

}  // namespace vdict
