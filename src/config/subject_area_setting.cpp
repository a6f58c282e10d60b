/*
 * Carries the chosen subject area from run to run through state::Settings: reading accepts only a
 * name listed in state::kSubjectAreas, writing saves whatever the setting holds.
 */
#include "config/subject_area_setting.h"

#include <string>

#include "platform/files.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/errors.h"

namespace config {

namespace {

std::string SubjectAreaPath() { return state::ProgramDirectory + "fachgeb.cfg"; }

}  // namespace

void ReadSubjectArea() {
  std::string bytes;
  // Set first, so that a failed read or an unlisted name doesn't leave the previous area in force.
  state::Settings.SubjectArea = state::kNoSubjectArea;
  if (!platform::ReadFileContents(SubjectAreaPath(), bytes)) {
    platform::IOResult();  // no file: no area
    return;
  }
  // Without a line end, npos makes substr take the whole content.
  std::string name = bytes.substr(0, bytes.find_first_of("\r\n"));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (std::string_view area : state::kSubjectAreas)
    if (name == area) state::Settings.SubjectArea = name;
}

// The caller sets the new area beforehand and restores the old one on a nonzero result, as
// OptionsDialog does.
int WriteSubjectArea() {
  if (platform::IsReadOnlyFile(SubjectAreaPath())) return ui::error::CannotCreateFile;
  if (platform::ReplaceFileContents(SubjectAreaPath(), state::Settings.SubjectArea + "\r\n"))
    return 0;
  platform::IOResult();  // reported as the message
  return ui::error::WriteFailed;
}

}  // namespace config
