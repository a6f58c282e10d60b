/*
 * Keeps one cached copy of the program's translation memory in step with its file, and turns
 * finished translations into pairs for it. ProgramMemory reloads the cache when the file's stamp
 * differs from the one kept, and SaveProgramMemory writes that same cache back and stamps it anew.
 * A save therefore needs an earlier ProgramMemory call that found the file usable.
 * AddFinishedLines and ConfirmKeptLines work on whatever memory they are handed and do not save
 * it.
 */
#include "memory/memory_file.h"

#include <chrono>

#include "memory/segments.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/run_state.h"

namespace memory {

std::string MemoryFilePath() { return state::ProgramDirectory + "varomik.tmx"; }

std::string MemoryFaultMessage(const MemoryLoad& load, const std::string& name) {
  switch (load.state) {
    case MemoryState::Damaged:
      return "Übersetzungsspeicher " + name + " beschädigt (Zeile " +
             std::to_string(load.fault.line) + ") !";
    case MemoryState::Unreadable:
      return "Übersetzungsspeicher " + name + " nicht lesbar !";
    default:
      return {};
  }
}

MemoryLoad LoadMemoryFile(const std::string& dosPath, TranslationMemory& memory) {
  MemoryLoad load;
  if (!platform::FileExistsAnyKind(dosPath)) return load;
  std::string bytes;
  bool read = platform::ReadFileContents(dosPath, bytes);
  platform::IOResult();  // told by the state
  if (!read) {
    load.state = MemoryState::Unreadable;
    return load;
  }
  // After Damaged, `memory` still holds the units read before the fault; a caller that wants none
  // of them must clear it, as ProgramMemory does.
  load.state = ReadTmx(bytes, memory, load.fault) ? MemoryState::Read : MemoryState::Damaged;
  return load;
}

bool SaveMemoryFile(const std::string& dosPath, const TranslationMemory& memory) {
  return platform::ReplaceFileContents(dosPath, WriteTmx(memory));
}

namespace {

// The program memory as last read or written, and the file it came from then.
struct ProgramMemoryCache {
  TranslationMemory memory;
  MemoryLoad load;
  std::string path;
  // False when no stamp could be taken, for instance because there is no file; `stamp` then means
  // nothing.
  bool stamped = false;
  platform::FileStamp stamp;
  bool read = false;
};
ProgramMemoryCache cache;

void ResetProgramMemory() { cache = ProgramMemoryCache{}; }
// Initialising this constant registers the reset during static initialisation; its value is not
// used.
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetProgramMemory);

void StampCache() {
  cache.stamped = platform::StampOfPath(cache.path, cache.stamp);
  platform::IOResult();  // no file: no stamp
}

}  // namespace

// The reference is to the one cached memory, which a later call may empty and refill in place.
// Pointers to its units do not outlive such a reload.
TranslationMemory& ProgramMemory(MemoryLoad& load) {
  std::string path = MemoryFilePath();
  platform::FileStamp now;
  bool stamped = platform::StampOfPath(path, now);
  platform::IOResult();
  // A file without a stamp both then and now counts as unchanged, so a memory not yet saved is not
  // thrown away by the next call. A file that appears or vanishes makes the two flags differ and
  // forces a reload.
  bool same = cache.read && path == cache.path && stamped == cache.stamped &&
              (!stamped || now == cache.stamp);
  if (!same) {
    cache.memory = TranslationMemory{};
    cache.path = path;
    cache.load = LoadMemoryFile(path, cache.memory);
    if (!cache.load.Usable()) cache.memory = TranslationMemory{};
    cache.read = true;
    StampCache();
  }
  load = cache.load;
  return cache.memory;
}

bool SaveProgramMemory() {
  // Refuses before the first ProgramMemory call and after a Damaged or Unreadable load, when the
  // cache is empty and would replace the user's file with nothing.
  if (!cache.read || !cache.load.Usable()) return false;
  if (!SaveMemoryFile(cache.path, cache.memory)) return false;
  // A first save turns Missing into Read. The new stamp keeps the next ProgramMemory call from
  // taking this write for a change from outside.
  cache.load.state = MemoryState::Read;
  StampCache();
  return true;
}

int64_t CurrentTime() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

size_t AddFinishedLines(TranslationMemory& memory, Language sourceLanguage,
                        const std::vector<std::string>& source,
                        const std::vector<std::string>& translation,
                        const std::vector<std::string>& draft, int64_t changed) {
  if (source.size() != translation.size() || (!draft.empty() && draft.size() != source.size()))
    return 0;
  size_t added = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    if (!draft.empty() && draft[i] == translation[i]) continue;
    std::vector<std::string_view> from = SplitSentences(source[i]);
    std::vector<std::string_view> to = SplitSentences(translation[i]);
    if (from.empty() || to.empty()) continue;
    // "Ja. Gut." against "Yes, good." has two sentences to one, so the pieces cannot be matched
    // and the whole line becomes one pair.
    if (from.size() != to.size()) {
      added += memory.Add(sourceLanguage, source[i], translation[i], changed);
      continue;
    }
    // With the draft "A. B." and the translation "A. C." only the second sentence is added. If the
    // draft splits into another number of sentences, its pieces cannot be compared and every
    // sentence pair of the line is added.
    std::vector<std::string_view> drafted;
    if (!draft.empty()) drafted = SplitSentences(draft[i]);
    for (size_t s = 0; s < from.size(); ++s)
      if (drafted.size() != to.size() || drafted[s] != to[s])
        added += memory.Add(sourceLanguage, from[s], to[s], changed);
  }
  return added;
}

namespace {

// The memory holds `source` with the translation `kept`: it is stored again at
// `confirmed`.
bool Confirm(TranslationMemory& memory, Language sourceLanguage, std::string_view source,
             std::string_view kept, int64_t confirmed) {
  const Unit* held = memory.Find(sourceLanguage, source);
  if (!held || NormaliseSegment(held->target) != NormaliseSegment(kept)) return false;
  // The stored wording is passed on, not `kept`, so a line that differs only in its blanks renews
  // the time and leaves the text alone. Add returns false, and nothing is counted, when the unit
  // already has this time or a newer one.
  std::string target = held->target;
  return memory.Add(sourceLanguage, source, target, confirmed);
}

}  // namespace

size_t ConfirmKeptLines(TranslationMemory& memory, Language sourceLanguage,
                        const std::vector<std::string>& source,
                        const std::vector<std::string>& kept, int64_t confirmed) {
  if (source.size() != kept.size()) return 0;
  size_t renewed = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    // The whole line is tried first because AddFinishedLines may have stored it as one unit; its
    // sentences are looked up only when that fails.
    if (Confirm(memory, sourceLanguage, source[i], kept[i], confirmed)) {
      ++renewed;
      continue;
    }
    std::vector<std::string_view> from = SplitSentences(source[i]);
    std::vector<std::string_view> to = SplitSentences(kept[i]);
    if (from.size() != to.size()) continue;
    for (size_t s = 0; s < from.size(); ++s)
      renewed += Confirm(memory, sourceLanguage, from[s], to[s], confirmed);
  }
  return renewed;
}

}  // namespace memory
