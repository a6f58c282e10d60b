// Writing a letter file from SharedLineList, and the test whether a directory exists.
#include "dictionary/index.h"
#include "dictionary/letter_file_editing.h"
#include "dictionary/letter_files.h"
#include "platform/files.h"
#include "state/settings.h"
#include "store/line_list.h"

namespace dictionary {

using store::SharedLineList;

namespace {

constexpr size_t kWriteBuffer = 16384;

}  // namespace

// The file is written to a temporary file that takes the old file's place when it is
// closed, so a failed write leaves the old file as it was.
bool WriteLetterFile(const std::string& name, const FaultReport& report) {
  platform::TextFile out;
  if (!platform::CreateTextReplacing(out, name, kWriteBuffer)) {
    platform::IOResult();  // answered by the fault
    if (report) report({DictionaryError::CannotCreateFile, name});
    return false;
  }
  SharedLineList.GoFirst();
  while (!SharedLineList.AtEnd()) {
    platform::WriteText(out, SharedLineList.CurrentText());
    SharedLineList.GoNext();
    if (!SharedLineList.AtEnd()) platform::WriteText(out, "\r");
  }
  if (!platform::CloseText(out)) {
    platform::IOResult();  // answered by the fault
    if (report) report({DictionaryError::WriteFailed, name});
    return false;
  }
  // The letter file is saved. An index that cannot take its record keeps the old one,
  // which the next start renews (RenewOutdatedIndex); the last fault says what was saved.
  bool indexRenewed = platform::CanReplaceFile(IndexFilePath());
  if (indexRenewed) {
    DictionaryFault fault = RebuildIndexRecord(name, state::Settings.DictionaryDirectory);
    if (fault.Failed() && report) report(fault);
    indexRenewed = !fault.Failed();
  } else {
    platform::IOResult();  // answered by the fault
    LetterFileChanged(name);
  }
  if (!indexRenewed && report) report({DictionaryError::IndexNotRenewed, name});
  return true;
}

bool DirectoryExists(const std::string& path) {
  platform::SearchRecord record;
  if (platform::FindFirst(path + "\\*.*", platform::attr::Archive, record) ==
      platform::io::PathNotFound)
    return false;
  return true;
}

}  // namespace dictionary
