// platform/unpacking.h — the directories the unpacker (wb_files) builds a dictionary in,
// and what the installer reads from them.
//
// The dictionary is built in kUnpackStaging inside the dictionary directory, while the
// old dictionary stays untouched; that directory is then renamed to kUnpackMoving and its
// files are moved into place, the index files last; kUnpackMoving is removed at the end.
// A kUnpackMoving left behind means that an unpacker was stopped while it moved the
// files: the dictionary is incomplete and is unpacked again. A kUnpackStaging left behind
// is only thrown away: the old dictionary is whole.
#pragma once

namespace platform {

inline constexpr char kUnpackStaging[] = ".wb_files.neu";
inline constexpr char kUnpackMoving[] = ".wb_files.umzug";

}  // namespace platform
