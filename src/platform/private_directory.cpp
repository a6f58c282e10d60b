/*
 * Creates and removes work directories and places input files in them by host path. Failures come
 * back as an empty string or false, since the filesystem calls take an error_code.
 */
#include "platform/private_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace platform {

std::string MakePrivateDirectory(const std::string& prefix) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  // Replaces the six X's inside `pattern` itself, so afterwards the string holds the real name.
  if (!mkdtemp(pattern.data())) return {};  // mkdtemp creates it with mode 0700
  return pattern;
}

std::string AbsoluteHostPath(const std::string& hostPath) {
  if (hostPath.empty()) return {};
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(hostPath, error);
  return error ? std::string() : absolute.string();
}

bool PlaceInDirectory(const std::string& hostFile, const std::string& hostDirectory,
                      const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path place = fs::path(hostDirectory) / name;
  std::string dosFile = DosPathOf(hostFile);
  // Only something that exists, is not a regular file and passes IsReadableToEnd is copied; a
  // missing file takes the link branch.
  bool stream = !fs::is_regular_file(hostFile, error) && fs::exists(hostFile, error) &&
                IsReadableToEnd(dosFile);
  if (!stream) {
    // The link stores `hostFile` as given; a relative path would be resolved from the link's
    // directory, not from the current one.
    fs::create_symlink(hostFile, place, error);
    return !error;
  }
  std::string bytes;
  bool copied =
      ReadFileContents(dosFile, bytes) && ReplaceFileContents(DosPathOf(place.string()), bytes);
  IOResult();  // the failure is the false return
  return copied;
}

bool RemoveDirectoryTree(const std::string& hostPath) {
  std::error_code error;
  std::filesystem::remove_all(hostPath, error);
  return !error;
}

}  // namespace platform
