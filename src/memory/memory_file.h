// memory/memory_file.h — the user's translation memory, "varomik.tmx" in the program
// directory, and its pairs from finished translations.
//
// The file is the user's data: it is replaced only as a whole (a temporary beside it,
// synced and renamed), and a file that cannot be read is never written over, so that
// nothing of it is lost to a save that would not know its units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "memory/tmx.h"
#include "memory/translation_memory.h"

namespace memory {

// state::ProgramDirectory + "varomik.tmx".
std::string MemoryFilePath();

enum class MemoryState {
  Missing,     // no file yet: an empty memory
  Read,        // the file was read whole
  Damaged,     // no TMX, or no well-formed XML from fault.line on
  Unreadable,  // the file is there but could not be read
};

struct MemoryLoad {
  MemoryState state = MemoryState::Missing;
  TmxFault fault;  // for Damaged
  // Missing or Read: a save may replace the file.
  bool Usable() const { return state == MemoryState::Missing || state == MemoryState::Read; }
};

// Why the memory file `name` (as the user knows it) is not usable, in UTF-8; empty when
// it is.
std::string MemoryFaultMessage(const MemoryLoad& load, const std::string& name);

// Reads the TMX file at the DOS path into `memory` (adding to what it holds). No I/O
// result is left pending.
MemoryLoad LoadMemoryFile(const std::string& dosPath, TranslationMemory& memory);

// Writes the memory to the DOS path, replacing the file whole; false with the I/O result
// pending when it could not.
bool SaveMemoryFile(const std::string& dosPath, const TranslationMemory& memory);

// The memory of the program directory (MemoryFilePath), read at the first call and again
// whenever the file was changed since it was last read or written; `load` says how the
// reading went. An unusable file leaves the memory empty and must not be saved over.
TranslationMemory& ProgramMemory(MemoryLoad& load);
// Writes ProgramMemory to its file; false with the I/O result pending when it could not.
bool SaveProgramMemory();

// The time a pair is stored at: seconds since 1970, UTC.
int64_t CurrentTime();

// Pairs a source text with its finished translation, both UTF-8 line by line, and adds
// them: only when both have as many lines (the translation was written one line per
// source line), each line pair as its sentences when both lines have as many, otherwise
// as the whole line. Lines where either side is empty give nothing. With the `draft` the
// translation was finished from (as many lines, or none), only what the user changed is
// added: no line that reads as its draft, and of lines that pair by sentence, no sentence
// that reads as the draft's. The number of pairs that changed the memory.
size_t AddFinishedLines(TranslationMemory& memory, Language sourceLanguage,
                        const std::vector<std::string>& source,
                        const std::vector<std::string>& translation,
                        const std::vector<std::string>& draft, int64_t changed);

// The user kept lines as they came from the memory: each of their segments that the
// memory holds with that translation (the whole line, else its sentences where both
// lines have as many) is stored again at `confirmed`, so that the newest translation of
// a segment is the one last confirmed. Lines as AddFinishedLines takes them; the number
// of units renewed.
size_t ConfirmKeptLines(TranslationMemory& memory, Language sourceLanguage,
                        const std::vector<std::string>& source,
                        const std::vector<std::string>& kept, int64_t confirmed);

}  // namespace memory
