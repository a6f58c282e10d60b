// The recovery copy of the editor's text.
#include "editor/editor_recovery.h"

#include "editor/editor_save.h"
#include "platform/cp437_literal.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "ui/windows.h"

namespace editor {

using platform::literals::operator""_cp;

// ".varomik~": the "~" marks a backup for other tools, the program's name keeps it apart
// from the "<name>~" that other editors keep.
std::string RecoveryName(const std::string& dosPath) { return dosPath + ".varomik~"; }

bool WriteRecoveryCopy() {
  if (state::CurrentFileName.empty()) return false;
  if (platform::ReplaceFileContents(RecoveryName(state::CurrentFileName), TextFileBytes()))
    return true;
  platform::IOResult();  // nothing is left to tell: the program is ending
  return false;
}

bool TakeRecoveryCopy(const std::string& dosPath, std::string& bytes) {
  std::string recovery = RecoveryName(dosPath);
  platform::FileStamp copy, file;
  if (!platform::StampOfHostFile(platform::HostPath(recovery), copy)) return false;
  if (platform::StampOfHostFile(platform::HostPath(dosPath), file) &&
      copy.modifiedNs <= file.modifiedNs)
    return false;
  if (!ui::ConfirmBox("Ungesicherte Änderungen von einem Abbruch. Übernehmen ?"_cp))
    return false;
  if (platform::ReadFileContents(recovery, bytes)) return true;
  platform::IOResult();  // the file itself is loaded instead
  return false;
}

void DropRecoveryCopy(const std::string& dosPath) {
  if (platform::EraseFile(RecoveryName(dosPath))) return;
  platform::IOResult();  // a copy that is already gone needs nothing
}

}  // namespace editor
