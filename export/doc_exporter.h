#pragma once
// The conversion job's view of Word export: finished RTF files in, Word
// documents out, each written under its final name only when complete.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace malvo {

/// One RTF to turn into a Word document, and how it went.
struct DocExportItem {
  std::string rtfPath;  ///< the finished RTF
  std::string docPath;  ///< the document to write; its extension (.doc or .docx) chooses the format
  bool done = false;    ///< docPath was written
  std::string message;  ///< why it was not, when it was not
};

/// Turns finished RTF files into Word documents.
class IDocExporter {
 public:
  virtual ~IDocExporter() = default;

  /// False when no converter is installed: nothing can be exported.
  virtual bool IsAvailable() { return true; }
  /// Writes `docPath` from `rtfPath`; false with a message when it cannot.
  virtual bool ConvertRtfToDoc(const std::string& rtfPath, const std::string& docPath, std::string& message) = 0;
  /// Converts every item, each with its own result. When `stop` (may be
  /// null) becomes non-zero the rest is left undone. Here the items are
  /// converted one by one; a converter that pays a start-up per call does
  /// them together.
  virtual void ConvertAll(std::vector<DocExportItem>& items, const std::atomic<int32_t>* stop);
};

}  // namespace malvo
