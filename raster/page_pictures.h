#pragma once
// The picture step of one page: the page rendered once more through the PDF
// engine's PostScript device, which captures its drawings and images, and
// each image made into a picture file by Ghostscript. No engine header is
// visible through here.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/rtf_shape.h"
#include "raster/picture_extractor.h"

class PDFDoc;

namespace malvo {

/// A page whose text lies over its picture (a scan's text layer, or text
/// recognised in it).
struct CPageTextCover {
  int turn = 0;                  ///< clockwise degrees the page is turned by for the conversion
  std::vector<CClipBox> blanks;  ///< boxes (layout units, y up) whose words the text shows: blanked in the pictures
};

/// What the picture step of a page works with.
struct CPictureStep {
  PDFDoc* doc = nullptr;               ///< the open PDF; not owned
  std::string psPath;                  ///< the page's PostScript file (rewritten for every page)
  std::string deviceName = "jpeg";     ///< Ghostscript's output device
  std::string prologPath;              ///< head of the picture programs; empty: starttext.ps beside the executable
  const std::atomic<int32_t>* stop = nullptr;            ///< set: no further picture is made; not owned
  std::function<void(const std::string&)> status;        ///< status texts, may be empty
  std::map<int, CPageTextCover> textCover;               ///< by page number
  /// Drawing shapes the document's pages written so far have: past a
  /// budget, a page's drawings become one picture sooner. Counted by the step.
  mutable size_t drawingShapes = 0;
};

/// Renders page `pageNumber` through the PostScript device, appending its
/// drawings and pictures to `objects` in capture order, and makes the
/// pictures' files. A page that cannot be rendered, or whose pictures cannot
/// be made, keeps what could be captured; nothing here stops the conversion.
/// Returns the number of pictures that got a file.
int RenderPagePictures(const CPictureStep& step, int pageNumber, CGraphicObjectList& objects);

/// Ghostscript making the pictures of a batch in the background.
class CPictureRun {
 public:
  /// Runs Ghostscript over `programs`; `number` tells the run's files from those of other runs.
  CPictureRun(const CPictureStep& step, std::vector<CPictureProgram> programs, int number);
  /// Waits for the run.
  ~CPictureRun();
  CPictureRun(const CPictureRun&) = delete;
  CPictureRun& operator=(const CPictureRun&) = delete;
  /// Waits until every picture of the run has its file (or has none) and the programs are removed.
  void Wait();

 private:
  std::vector<CPictureProgram> programs_;
  std::thread thread_;
};

/// The pictures of one or more pages waiting for Ghostscript, so that one
/// run of it serves them all (its start costs more than a small picture).
class CPictureBatch {
 public:
  explicit CPictureBatch(const CPictureStep& step);
  ~CPictureBatch();
  CPictureBatch(const CPictureBatch&) = delete;
  CPictureBatch& operator=(const CPictureBatch&) = delete;

  /// The first half of RenderPagePictures: captures the page into `objects`
  /// (which must live until the run of its pictures has ended) and writes
  /// its picture programs.
  void AddPage(int pageNumber, CGraphicObjectList& objects);
  /// Number of picture programs waiting.
  size_t Waiting() const;
  /// Starts making the picture files of every page added since the last
  /// start (none once the stop flag is set); the batch is empty again. The
  /// next pages can be captured while the run goes on.
  std::unique_ptr<CPictureRun> Start();

 private:
  const CPictureStep& step_;  ///< not owned; outlives the batch and its runs
  std::vector<CPictureProgram> programs_;
  int runs_ = 0;  ///< runs started so far
};

/// Where the picture programs' head is installed: starttext.ps beside the
/// executable, else in ../share/malvo-pdf2word beside its folder.
std::string DefaultPrologPath();

}  // namespace malvo
