#pragma once
// Word export through LibreOffice Writer, run headless as a separate process
// with a profile of its own (so that it works while the user has LibreOffice
// open). One object serves a whole run: the profile is made once, and the
// RTF files of a run are converted in one start of the program.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "export/doc_exporter.h"
#include "platform/private_folder.h"

namespace malvo {

/// What the user is told when no converter is installed, and its caption.
inline constexpr const char* kNoConverterMessage = "Please install LibreOffice Writer first!";
inline constexpr const char* kNoConverterCaption = "Error";

/// The program that converts, looked up on PATH.
inline constexpr const char* kConverterProgram = "soffice";

/// Full path of `program` on PATH (an executable regular file); empty when it is not there.
std::string FindOnPath(const std::string& program);

/// True when LibreOffice Writer ("soffice") is found on PATH.
bool IsWordAvailable();

/// True when the file at `path` begins as a document of the format its
/// extension names: an OLE2 compound file for .doc, a ZIP package for .docx.
bool LooksLikeWordDocument(const std::string& path);

/// The export scope of one run (it stands where the component runtime of the
/// original platform was initialised): owns a private folder with the
/// converter's profile and its working files, removed when it goes.
class CRtf2Doc : public IDocExporter {
 public:
  /// The private folder is made inside `workParent` when the first file is
  /// converted (empty: $TMPDIR, else /tmp).
  explicit CRtf2Doc(std::string workParent = {});
  ~CRtf2Doc() override = default;

  bool IsAvailable() override { return IsWordAvailable(); }
  /// Converts one file (one start of the converter).
  bool ConvertRtfToDoc(const std::string& rtfPath, const std::string& docPath, std::string& message) override;
  /// Converts the items in one start of the converter per format. When that
  /// start fails as a whole (a crash, the time limit), each item it did not
  /// convert is tried once more on its own, so that one bad file does not
  /// fail the others.
  void ConvertAll(std::vector<DocExportItem>& items, const std::atomic<int32_t>* stop) override;

  /// Time allowed for a start of the converter, and for each file it converts.
  static constexpr std::chrono::seconds kStartLimit{120};
  static constexpr std::chrono::seconds kFileLimit{60};

 private:
  /// Converts the items at `indexes` (all of one format) in one start.
  /// False when the start failed as a whole (not when single files failed).
  bool RunBatch(std::vector<DocExportItem>& items, const std::vector<size_t>& indexes, const std::string& program,
                const std::atomic<int32_t>* stop);

  std::string workParent_;
  CPrivateFolder folder_;  ///< profile/ and one folder per start
  int starts_ = 0;         ///< starts so far, for the names of their folders
};

}  // namespace malvo
