/*
 * Keeps one instance per user by holding an exclusive flock on a lock file. The descriptor stays
 * open in fd_ for the object's lifetime, and the destructor closes it, which releases the lock.
 */
#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace malvo {

CSingleInstance::CSingleInstance(std::string name) : name_(std::move(name)) {}

CSingleInstance::~CSingleInstance() {
  if (fd_ >= 0) ::close(fd_);
}

std::string CSingleInstance::LockPath() const {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  // The runtime folder is used only when the variable is set, not empty and names a directory.
  // Otherwise the user id in the file name keeps users apart in a shared temporary folder.
  if (runtime != nullptr && *runtime != '\0' && ::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode)) {
    return std::string(runtime) + "/" + name_ + ".lock";
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  return folder + "/" + name_ + "-" + std::to_string(::getuid()) + ".lock";
}

bool CSingleInstance::Acquire() {
  if (fd_ >= 0) return true;
  // O_NOFOLLOW: in a shared temporary folder the name may be a planted link.
  int fd = ::open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A lock file that cannot be opened counts as success, so the program still starts.
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Only EWOULDBLOCK means another process holds the lock. Any other flock failure also lets
    // this start go on.
    bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return !held;
  }
  // The descriptor is kept, so a later Acquire returns true at once.
  fd_ = fd;
  return true;
}

}  // namespace malvo
