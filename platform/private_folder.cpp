/*
 * Makes a folder with a fresh name through mkdtemp and removes it, with all it holds, when the
 * owner is destroyed. A second Create keeps the folder that already exists.
 */
#include "platform/private_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace malvo {

CPrivateFolder::~CPrivateFolder() {
  // An empty path means Create never succeeded, so there is nothing to remove.
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

bool CPrivateFolder::Create(const std::string& parent) {
  if (!path_.empty()) return true;
  std::string folder = parent;
  if (folder.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  } else {
    std::error_code ec;
    fs::create_directories(folder, ec);
  }
  std::string pattern = folder + "/pdf2word-XXXXXX";
  // mkdtemp fills in the six X's in place, so pattern then holds the new folder's path.
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = "cannot create a temporary folder in " + folder + ": " + std::strerror(errno);
    return false;
  }
  path_ = pattern;
  error_.clear();
  return true;
}

}  // namespace malvo
