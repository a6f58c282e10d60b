// Loading the entries of one letter into the viewer's display list.
#include "maintenance/viewer/view_letter.h"

#include <string>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/letter_files.h"
#include "dictionary/lookup.h"
#include "maintenance/viewer/view_lines.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "translation/dictionary_shown.h"
#include "ui/errors.h"
#include "ui/screen.h"

namespace maintenance {

using store::SharedLineList;

namespace {

// The file is read from its greatest key on, so each entry goes in front of the ones
// before it: its lines in reverse, after the separator from the entry that follows it. An
// entry that does not fit whole is taken out again.
bool PrependEntry(const std::vector<std::string>& lines) {
  size_t added = 0;
  bool separated = !SharedLineList.IsEmpty();
  if (separated) {
    SharedLineList.Prepend("");
    if (state::FailureFlag) return false;
    ++added;
  }
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    SharedLineList.Prepend(*line);
    if (state::FailureFlag) {
      SharedLineList.GoFirst();
      for (; added > 0; --added) SharedLineList.DeleteCurrent();
      return false;
    }
    ++added;
  }
  return true;
}

}  // namespace

ViewLoad LoadViewLetter(char letter, size_t& entryCount) {
  entryCount = 0;
  SharedLineList.Clear();
  if (!translation::OpenLetterFileOrShowError(letter)) return ViewLoad::Missing;
  ui::ShowStatus("Einträge werden eingelesen ...");
  platform::TextFile& file = dictionary::LetterFile();
  ViewLoad result = ViewLoad::Loaded;
  std::vector<std::string> lines;
  const dictionary::DictionaryEntry& entry = dictionary::CurrentEntry;
  while (!platform::AtEndOfFile(file)) {
    std::string line = platform::ReadLine(file, dictionary::kMaxLineLength);
    if (line.empty()) continue;
    dictionary::ParseEntryLine(line);
    if (!dictionary::MatchesTypeMask() || !dictionary::MatchesSearchMask(entry.EntryKey) ||
        !dictionary::MatchesAreaMask())
      continue;
    FormatEntryLines(line, lines);
    if (!PrependEntry(lines)) {
      ui::ShowError(ui::error::MemoryLimit);
      result = ViewLoad::MemoryShort;
      break;
    }
    ++entryCount;
  }
  dictionary::CloseLetterFile();
  // A read error ends the file early, like its end: the entries read so far are shown.
  platform::IOResult();
  SharedLineList.GoFirst();
  return result;
}

}  // namespace maintenance
