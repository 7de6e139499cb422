#pragma once
// The picture step of one page: the page rendered once more through the PDF
// engine's PostScript device, which captures its drawings and images, and
// each image made into a picture file by Ghostscript. No engine header is
// visible through here.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/rtf_shape.h"
#include "raster/picture_extractor.h"

class PDFDoc;

namespace malvo {

/// What the picture step of a page works with.
struct CPictureStep {
  PDFDoc* doc = nullptr;               ///< the open PDF; not owned
  std::string psPath;                  ///< the page's PostScript file (rewritten for every page)
  std::string deviceName = "jpeg";     ///< Ghostscript's output device
  std::string prologPath;              ///< head of the picture programs; empty: starttext.ps beside the executable
  const std::atomic<int32_t>* stop = nullptr;            ///< set: no further picture is made; not owned
  std::function<void(const std::string&)> status;        ///< status texts, may be empty
};

/// Renders page `pageNumber` through the PostScript device, appending its
/// drawings and pictures to `objects` in capture order, and makes the
/// pictures' files. A page that cannot be rendered, or whose pictures cannot
/// be made, keeps what could be captured; nothing here stops the conversion.
/// Returns the number of pictures that got a file.
int RenderPagePictures(const CPictureStep& step, int pageNumber, CGraphicObjectList& objects);

/// The pictures of one or more pages waiting for Ghostscript, so that one
/// run of it serves them all (its start costs more than a small picture).
class CPictureBatch {
 public:
  explicit CPictureBatch(const CPictureStep& step);
  ~CPictureBatch();
  CPictureBatch(const CPictureBatch&) = delete;
  CPictureBatch& operator=(const CPictureBatch&) = delete;

  /// The first half of RenderPagePictures: captures the page into `objects`
  /// (which must live until Finish) and writes its picture programs.
  void AddPage(int pageNumber, CGraphicObjectList& objects);
  /// Number of picture programs waiting.
  size_t Waiting() const;
  /// Makes the picture files of every page added since the last call
  /// (unless the stop flag is set) and removes the programs.
  void Finish();

 private:
  const CPictureStep& step_;  ///< not owned; outlives the batch
  std::vector<CPictureProgram> programs_;
};

/// Where the picture programs' head is installed: starttext.ps beside the
/// executable, else in ../share/malvo-pdf2word beside its folder.
std::string DefaultPrologPath();

}  // namespace malvo
