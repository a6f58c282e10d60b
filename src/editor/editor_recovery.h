// editor/editor_recovery.h — unsaved changes outlive a signal that ends the program.
//
// When SIGTERM, SIGHUP or SIGINT ends the program while the editor holds unsaved changes,
// the text goes to a recovery copy beside its file, named as the file with ".varomik~"
// appended, never over the file itself nor over the "<name>~" backup of another editor.
// The next time the file is opened, a recovery copy newer than the file is offered
// instead of it; one older than the file is an outdated copy and is not offered.
#pragma once

#include <string>

namespace editor {

std::string RecoveryName(const std::string& dosPath);

// Writes the editor's text, in its file's form, to the recovery copy of CurrentFileName.
// False when the text has no file name or the copy cannot be written.
bool WriteRecoveryCopy();

// A recovery copy of `dosPath` newer than the file: the user is asked whether to take
// it; true, with its bytes, when the user does.
bool TakeRecoveryCopy(const std::string& dosPath, std::string& bytes);

// The file has been saved: a recovery copy that was taken into the editor goes.
void DropRecoveryCopy(const std::string& dosPath);

}  // namespace editor
