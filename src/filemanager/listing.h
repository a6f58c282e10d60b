// filemanager/listing.h — the entries of the file manager's directory: "..", the
// directories and the ordinary files that match the file mask, sorted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace filemanager {

struct ListingEntry {
  std::string Name;      // whole and in its own case, as the DOS view shows it (CP437)
  std::string HostName;  // as the directory gave it
  std::string Path;      // what the operations act on: this entry exactly
  std::string Date;      // "dd.mm.yy"
  std::string Time;      // "hh:mm ss"
  int64_t Size = 0;      // bytes; 0 for a directory
  bool Directory = false;
  bool ReadOnly = false;
};

// The listing of the current directory, kept for the whole run of the file manager.
extern std::vector<ListingEntry> DirectoryListing;

// The mask of the listed files (at most 80 characters), "*.*" when the file manager starts.
extern std::string FileMask;

// Reads the current directory: ".." (outside a root), the directories that are not
// hidden, then the ordinary files matching FileMask that are not hidden; directories
// before files, each group in name order regardless of case. Each entry needs 120 bytes
// of the heap: when they run out, message 5 and FailureFlag, and the listing stops.
void BuildListing();

// Forgets the listing and gives back its memory.
void FreeListing();

// The entry's real name as the screen shows it (UTF-8, platform::DisplayNameOf), for the
// first 12 cells of which there is room.
std::string ShownName(const ListingEntry& e);

}  // namespace filemanager
