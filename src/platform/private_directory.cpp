#include "platform/private_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace platform {

std::string MakePrivateDirectory(const std::string& prefix) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};  // mkdtemp creates it with mode 0700
  return pattern;
}

bool RemoveDirectoryTree(const std::string& hostPath) {
  std::error_code error;
  std::filesystem::remove_all(hostPath, error);
  return !error;
}

}  // namespace platform
