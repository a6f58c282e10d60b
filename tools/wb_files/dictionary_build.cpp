/*
 * Turns unsorted entry lines into the letter files and index of one direction, a letter at a time.
 * The lines are grouped by initial as pointers into `lines`; each group then passes through the
 * shared line list, where it is revised, saved and checked against the disk before the next is
 * loaded. The direction goes in through the global settings and stays set afterwards. The first
 * failure ends the build and leaves the letter files written by then in place.
 */
#include "dictionary_build.h"

#include <array>

#include "dictionary/index.h"
#include "dictionary/letter_file_editing.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "store/line_list.h"

namespace wb_files {

bool BuildDirection(state::Direction direction, const std::vector<std::string>& lines,
                    DirectionReport& report, std::string& error, const LetterProgress& progress) {
  // Set first, as the path and letter calls below are given no direction.
  state::Settings.TranslationDirection = direction;
  int initials = dictionary::InitialCount();
  std::array<std::vector<const std::string*>, 30> byLetter;
  for (const std::string& line : lines) {
    // An empty line gets 0, which the range test drops, so slot 0 stays unused.
    int index = line.empty() ? 0 : dictionary::LetterIndex(static_cast<uint8_t>(line[0]));
    if (index >= 1 && index <= initials) byLetter[index].push_back(&line);
  }
  std::string indexPath = dictionary::IndexFilePath();
  if (!platform::ReplaceFileContents(indexPath, std::string(dictionary::kIndexFileSize, '\0'))) {
    platform::IOResult();  // reported in `error`
    error = "Indexdatei nicht anlegbar: " + platform::Cp437ToUtf8(indexPath);
    return false;
  }
  report = DirectionReport{};
  store::LineList& list = store::SharedLineList;
  for (int index = 1; index <= initials; ++index) {
    char letter = dictionary::LetterTable[index - 1];
    list.Clear();
    for (const std::string* line : byLetter[index]) list.Append(*line);
    dictionary::ReviseDictionaryFile();
    // The bytes the save must write: the lines and a CR between each two.
    int64_t expected = list.IsEmpty() ? 0 : static_cast<int64_t>(list.Count()) - 1;
    // Counted after the revision, which may merge lines: three lines of 10, 12 and 8 bytes give 2
    // + 30 = 32.
    for (list.GoFirst(); !list.AtEnd(); list.GoNext())
      expected += static_cast<int64_t>(std::char_traits<char>::length(list.CurrentText()));
    std::string path = dictionary::LetterFilePath(letter);
    // A fault shows in what the file and the index hold afterwards.
    dictionary::WriteLetterFile(path, {});
    // The file must hold those bytes, and the index its count.
    size_t counted = 0;
    if (platform::FileSize(path) != expected ||
        dictionary::LetterEntryCount(letter, counted).Failed() || counted != list.Count()) {
      error = "Fehler beim Schreiben: " + platform::Cp437ToUtf8(path);
      list.Clear();
      return false;
    }
    report.entries += list.Count();
    // On a tie the earlier letter stays.
    if (list.Count() > report.largestEntries) {
      report.largestEntries = list.Count();
      report.largestBytes = expected;
      report.largestFile = platform::Cp437ToUtf8(path.substr(path.find_last_of('\\') + 1));
    }
    list.Clear();
    if (progress) progress(index, initials);
  }
  return true;
}

}  // namespace wb_files
