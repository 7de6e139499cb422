#pragma once
// A folder of the program's own for the time of a run: made with a fresh,
// unguessable name, removed with everything in it when the owner goes.

#include <string>

namespace malvo {

class CPrivateFolder {
 public:
  CPrivateFolder() = default;
  /// Removes the folder and its content.
  ~CPrivateFolder();
  CPrivateFolder(const CPrivateFolder&) = delete;
  CPrivateFolder& operator=(const CPrivateFolder&) = delete;

  /// Makes "pdf2word-XXXXXX" (mode 0700) inside `parent`, which is created
  /// when missing; an empty parent means $TMPDIR, else /tmp. Nothing happens
  /// when the folder exists already. False with Error set when it cannot be made.
  bool Create(const std::string& parent);

  bool Exists() const { return !path_.empty(); }
  /// The folder's path; empty until Create succeeds.
  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
};

}  // namespace malvo
