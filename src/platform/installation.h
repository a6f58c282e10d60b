// platform/installation.h — where the delivered programs and data files lie, and the
// program directory of a user of an installed system.
//
// A distribution (the build's, or a copy of it) holds the programs and the data files in
// one directory. An installed system (`cmake --install`, the Debian package) keeps the
// programs in bin and the data files in the data directory beside it (share/varomik);
// every user then gets a program directory of his own, made by the installer.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The directory of the running program's executable, as a host path; empty when unknown.
std::string ProgramFileDirectory();

// The directories a delivered file is looked for in, host paths, in this order: the
// program's own directory, then the installation's data directory when there is one.
std::vector<std::string> DeliveredDirectories();

// Whether the running program belongs to an installed system: its data directory exists.
bool RunsInstalled();

// The program directory of a user of an installed system, as a host path:
// $VAROMIK_HOME, else ~/varomik.
std::string UserProgramDirectory();

// For an installed program started outside a program directory (the current directory
// holds no varomik.cfg): changes to the user's program directory, which the installer
// beside the program makes first when it holds no configuration yet, in the way of
// `installer DIR`, its report going to the terminal. False when that installation
// failed; the current directory is then unchanged.
bool EnterUserProgramDirectory();

}  // namespace platform
