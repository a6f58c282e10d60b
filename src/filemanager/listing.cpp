/*
 * Reads the current directory into DirectoryListing in two searches, one for directories and one
 * for files under FileMask, and sorts the result. Each entry is charged to the program's heap
 * before it is added, and the running total is what FreeListing gives back. BuildListing frees the
 * old listing first, so it can be called again at will, but pointers to earlier entries are then
 * invalid.
 */
#include "filemanager/listing.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"
#include "platform/memory.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/errors.h"

namespace filemanager {

std::vector<ListingEntry> DirectoryListing;
std::string FileMask = "*.*";

namespace {

// A fixed charge per entry, independent of what its strings really occupy.
constexpr size_t kRecordBytes = 120;

size_t claimed = 0;

void Reset() {
  FreeListing();
  FileMask = "*.*";
}
// Exists only for its initialisation, which registers Reset at program start.
[[maybe_unused]] const bool registered = platform::RegisterStateReset(Reset);

std::string TwoDigits(int n) {
  char text[8];
  // Also shortens a full year: 1995 gives "95".
  std::snprintf(text, sizeof text, "%02d", n % 100);
  return text;
}

ListingEntry EntryOf(const platform::SearchRecord& r) {
  ListingEntry e;
  e.Name = r.name;
  e.HostName = r.hostName;
  // Built from the host's name, since Name is only the DOS view of it.
  e.Path = platform::EntryPath("", r.hostName);
  e.Date = TwoDigits(r.time.day) + "." + TwoDigits(r.time.month) + "." + TwoDigits(r.time.year);
  e.Time = TwoDigits(r.time.hour) + ":" + TwoDigits(r.time.minute) + " " + TwoDigits(r.time.second);
  e.Directory = (r.attributes & platform::attr::Directory) != 0;
  e.Size = e.Directory ? 0 : r.size;
  e.ReadOnly = (r.attributes & platform::attr::ReadOnly) != 0;
  return e;
}

// Claims the memory of one more record; message 5 when the heap cannot spare it.
bool RoomForRecord() {
  if (platform::LargestFreeBlock() < kRecordBytes) {
    ui::ShowError(ui::error::MemoryLimit);
    state::FailureFlag = true;
    return false;
  }
  platform::ClaimHeap(kRecordBytes);
  claimed += kRecordBytes;
  return true;
}

// ".." comes before everything, and two of them compare equal, as sorting requires. Names that
// differ only in case fall back to byte order: "README" before "readme".
bool Before(const ListingEntry& a, const ListingEntry& b) {
  if (a.Name == ".." || b.Name == "..") return a.Name == ".." && b.Name != "..";
  if (a.Directory != b.Directory) return a.Directory;
  int folded = store::CompareFolded(a.Name.c_str(), b.Name.c_str());
  return folded != 0 ? folded < 0 : a.Name < b.Name;
}

}  // namespace

void BuildListing() {
  FreeListing();
  state::FailureFlag = false;
  platform::SearchRecord r;
  bool full = false;
  // Searches with "*.*" so that FileMask never hides a directory.
  for (int found = platform::FindFirst("*.*", platform::attr::Directory, r); found == 0 && !full;
       found = platform::FindNext(r)) {
    if (!(r.attributes & platform::attr::Directory) || r.name == ".") continue;
    if (!RoomForRecord()) full = true; else DirectoryListing.push_back(EntryOf(r));
  }
  // Once `full` is set this loop adds nothing, so the memory message appears only once.
  for (int found = platform::FindFirst(FileMask, platform::attr::Archive, r); found == 0 && !full;
       found = platform::FindNext(r)) {
    // Directories were taken by the first search and would otherwise be listed twice.
    if (r.attributes & platform::attr::Directory) continue;
    if (!RoomForRecord()) full = true; else DirectoryListing.push_back(EntryOf(r));
  }
  platform::IOResult();  // an empty or unreadable directory simply lists nothing
  std::stable_sort(DirectoryListing.begin(), DirectoryListing.end(), Before);
}

void FreeListing() {
  DirectoryListing.clear();
  DirectoryListing.shrink_to_fit();
  platform::ReleaseHeap(claimed);
  // Makes a second call release nothing.
  claimed = 0;
}

std::string ShownName(const ListingEntry& e) { return platform::DisplayNameOf(e.HostName); }

}  // namespace filemanager
