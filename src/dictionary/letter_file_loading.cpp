// Loading a letter file into SharedLineList and checking its entries.
#include <string_view>
#include <vector>

#include "dictionary/entry.h"
#include "dictionary/letter_contents.h"
#include "dictionary/letter_file_editing.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "store/line_list.h"

namespace dictionary {

using store::SharedLineList;

// Each line goes in front of the previous ones, so the list holds the file's lines in
// ascending order. The whole file is read, beyond an empty line as well.
DictionaryFault LoadLetterFile() {
  SharedLineList.Clear();
  std::string path = OpenLetterFilePath();
  platform::TextFile& file = LetterFile();
  while (!platform::AtEndOfFile(file)) {
    SharedLineList.Prepend(platform::ReadLine(file, kMaxLineLength));
    if (state::FailureFlag) {
      CloseLetterFile();
      SharedLineList.Clear();
      return {DictionaryError::MemoryLimit, path};
    }
  }
  CloseLetterFile();
  // A file that could not be read to its end must not be edited and saved back shorter.
  if (platform::IOResult() != platform::io::Ok) {
    SharedLineList.Clear();
    return {DictionaryError::LetterFileUnreadable, path};
  }
  if (SharedLineList.IsEmpty()) SharedLineList.Append("");
  SharedLineList.GoFirst();
  return {};
}

namespace {

constexpr std::string_view kWordTypeLetters = "adbtjkeiropsvw";

struct Fault {
  const char* label;
  size_t shown;  // characters of the line shown after the label
};

// The syntax fault of a line, if any: its stars, its area digit, its first word type.
const Fault* SyntaxFault(std::string_view line) {
  static const Fault kNoStars{"Trennzeichen nicht gefunden: ", 47};
  static const Fault kNoArea{"Bereichsangabe nicht gefunden: ", 45};
  static const Fault kNoType{"Wortartenangabe nicht gefunden: ", 44};
  size_t first = line.find('*');
  if (first == std::string_view::npos || line.find('*', first + 1) == std::string_view::npos)
    return &kNoStars;
  char area = line[first + 1];
  if (area < '0' || area > '9') return &kNoArea;
  if (first + 2 >= line.size() || kWordTypeLetters.find(line[first + 2]) == std::string_view::npos)
    return &kNoType;
  return nullptr;
}

}  // namespace

bool CheckEntries(const std::string& name,
                  const std::function<bool(const std::vector<std::string>&)>& deleteFaulty) {
  if (SharedLineList.IsEmpty()) return true;
  SharedLineList.GoFirst();
  state::FailureFlag = false;
  uint8_t fileLetter = name.empty() ? 0 : FoldLetter(static_cast<uint8_t>(name.back()));
  static const Fault kWrongInitial{"Falscher Anfangsbuchstabe: ", 48};
  while (!SharedLineList.AtEnd()) {
    std::string line = SharedLineList.CurrentText();
    bool last = SharedLineList.Index() == SharedLineList.Count();
    if (!line.empty()) {
      std::vector<std::string> faults;
      if (FoldLetter(static_cast<uint8_t>(line[0])) != fileLetter)
        faults.push_back(kWrongInitial.label + state::Cut(line, kWrongInitial.shown));
      if (const Fault* fault = SyntaxFault(line))
        faults.push_back(fault->label + state::Cut(line, fault->shown));
      if (faults.empty()) {
        SharedLineList.GoNext();
        continue;
      }
      if (!deleteFaulty(faults)) return false;
    }
    // Deleting the last line moves the position back onto the line before it, which has
    // been checked already.
    SharedLineList.DeleteCurrent();
    if (last) break;
  }
  return true;
}

}  // namespace dictionary
