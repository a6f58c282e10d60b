// Text creation and the documentation view.
#include "filemanager/text_commands.h"

#include "editor/editor.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/file_select_dialog.h"
#include "ui/screen.h"

namespace filemanager {

using store::SharedLineList;

namespace {

// A new, empty file on disk at once; message 11 when it cannot be created.
bool CreateEmptyFile(const std::string& name) {
  platform::TextFile file;
  if (!platform::CreateText(file, name) || !platform::CloseText(file)) {
    platform::IOResult();  // reported as message 11
    ui::ShowError(ui::error::CannotCreateFile);
    state::FailureFlag = true;
    return false;
  }
  return true;
}

void RunPlainEditor() {
  state::EditingTranslation = state::EditingDictionaryFile = false;
  editor::RunEditor();
}

}  // namespace

void CreateOrEditText() {
  state::CurrentFileName = "*.*";
  if (!ui::FileSelectDialog()) return;
  SharedLineList.Clear();
  const std::string& name = state::CurrentFileName;
  if (platform::IsMaskName(name)) {
    ui::ShowError(ui::error::InvalidFileName);
    state::FailureFlag = true;
    return;
  }
  // A device, FIFO or socket is neither opened nor replaced by a new file.
  if (platform::IsSpecialFile(name)) {
    ui::ShowNotATextFile();
    state::FailureFlag = true;
    return;
  }
  // Only a file that does not exist is created: an existing one is never emptied.
  bool exists = platform::FileExists(name) || platform::IsDirectory(name);
  if (!exists) {
    if (!CreateEmptyFile(name)) return;
    state::ListingOutdated = true;
    editor::ForgetLoadedText();
    state::EditorTitle = "Erstellung der Textdatei: " + platform::DisplayPath(name);
    SharedLineList.Append("");
  } else {
    if (!editor::LoadEditorText(name)) return;
    state::EditorTitle = "Bearbeitung der Textdatei: " + platform::DisplayPath(name);
  }
  RunPlainEditor();
}

void ShowDocumentation() {
  state::CurrentFileName = state::ProgramDirectory + "varomik.doc";
  if (!platform::FileExists(state::CurrentFileName)) {
    ui::ShowStatus("Dokumentation nicht auffindbar");
    platform::Tone(2000, 100);
    platform::Delay(1400);
    ui::FlushEvents();
    return;
  }
  if (!editor::LoadEditorText(state::CurrentFileName)) return;
  state::EditorTitle = "Dokumentation zu Varomik 2.2";
  RunPlainEditor();
}

}  // namespace filemanager
