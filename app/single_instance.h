#pragma once
// One running instance per user session: a lock file held for the life of
// the process. The system releases the lock when the process ends in any
// way, so a crashed instance never blocks the next start.

#include <string>

namespace malvo {

class CSingleInstance {
 public:
  /// The lock named `name`; nothing is taken until Acquire.
  explicit CSingleInstance(std::string name);
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  /// True when this process now holds the lock, false when another one does.
  /// A lock file that cannot be made at all does not keep the program from starting.
  bool Acquire();

  /// $XDG_RUNTIME_DIR/NAME.lock, or NAME-UID.lock in the temporary folder
  /// when there is no runtime folder.
  std::string LockPath() const;

 private:
  std::string name_;
  int fd_ = -1;
};

}  // namespace malvo
