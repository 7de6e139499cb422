#pragma once
// Cuts each captured picture's image section out of a page's PostScript file
// into a small program of its own, whose page is the picture as the page
// shows it (turned, mirrored and cut to the page's clip box as there), and
// has Ghostscript render the programs to picture files.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/rtf_shape.h"

namespace malvo {

/// Result of ExtractPictures.
enum EExtractResult : int {
  kExtractDone = 0,
};

/// One picture program waiting for Ghostscript.
struct CPictureProgram {
  CRtfImage* picture = nullptr;  ///< the picture it draws; not owned
  std::string programPath;       ///< finalfileN.ps
  std::string imagePath;         ///< imagefileN.<ext>, made by Ghostscript
  std::string device;            ///< Ghostscript's device for it; empty: the job's
};

/// Ghostscript's device, and the extension, for pictures whose background
/// must stay transparent (image masks): PNG with an alpha channel.
inline constexpr const char* kTransparentDevice = "pngalpha";
inline constexpr const char* kTransparentExtension = "png";

/// What keeps the head of the picture programs at `prologPath` from being
/// used, as a message that names the file: it is missing, cannot be read or
/// is no such head. "" when it can be used. Without it no picture or
/// drawing of a document can be made.
std::string PrologFault(const std::string& prologPath);

/// The extractor for one page.
class CPictureExtractor {
 public:
  /// `psPath` is the page's PostScript file; the programs and picture files
  /// go to a folder beside it named after it and the page ("T-3" for T.ps
  /// and page 3). `prologPath` is the head of every program (starttext.ps).
  CPictureExtractor(std::string psPath, int pageNumber, std::string deviceName, std::string prologPath);

  /// Makes the picture files of the page's pictures in `objects` (in capture
  /// order), each on its own: a picture that cannot be made is left without
  /// a file and the others are still made. Stops before the next picture
  /// when `stop` is set. Status texts go to `status` when it is set.
  int ExtractPictures(CGraphicObjectList& objects, const std::atomic<int32_t>* stop = nullptr,
                      const std::function<void(const std::string&)>& status = {});
  /// The first half of ExtractPictures: writes the picture programs of the
  /// page's pictures and places the pictures; Ghostscript has not run yet.
  std::vector<CPictureProgram> BuildPrograms(CGraphicObjectList& objects, const std::atomic<int32_t>* stop = nullptr,
                                             const std::function<void(const std::string&)>& status = {});

  // ---- The steps, public for tests and fuzzing ----

  /// Uses `text` as the page file instead of reading psPath.
  void SetPageText(std::string text);
  /// Uses `text` as the prolog instead of reading prologPath.
  void SetPrologText(std::string text);
  /// Finds the image section of picture `number` (its mark, then the first
  /// line naming a colour space or "/ImageType"): true with that line and
  /// the keyword found in it. Reads on from where the last search stopped.
  bool FindImageOperator(int number, std::string& imageLine, std::string& keyword);
  /// Reads the picture's matrix text into ctm; false when it has not six numbers.
  bool ParsePictureMatrix(const std::string& matrixText);
  /// Builds the program text from the prolog and the image section that
  /// starts at `imageLine`; reads the image's pixel size. False when the
  /// section does not end with "%-EOD-" or has no pixel size.
  bool BuildImageProgram(const std::string& imageLine, const std::string& keyword);
  /// The program's page size and placement from ctm, the pixel size and the
  /// clip box (layout units, y up); false when nothing of the picture is visible.
  bool ComposePlacement(const CClipBox& clip);
  /// The program with its page size and placement; "" when there is none.
  std::string FinalProgramText() const;
  /// Writes FinalProgramText as finalfileN.ps in the output folder.
  bool WriteFinalProgram(std::string& finalPath);
  /// File extension of Ghostscript's output device.
  std::string DeviceExtension() const;
  /// Fills the picture record's position and size from the placement.
  void PlacePicture(CRtfImage& picture) const;

  /// The program text built last (without page size and placement).
  std::string ProgramText() const;
  /// Boxes of the page (layout units, y up) whose content the text shows
  /// already: opaque pictures are painted white there.
  void SetBlankBoxes(std::vector<CClipBox> boxes) { blankBoxes_ = std::move(boxes); }
  /// The PostScript that paints the blank boxes white on the program's page.
  std::string BlankingText() const;

  std::string psPath;
  int pageNumber;
  std::string deviceName;
  std::string prologPath;
  std::string outputFolder;  ///< psPath without its extension, "-" and the page number
  int imageCount = 0;        ///< images handled on this page so far
  double ctm[6] = {};        ///< the picture's capture matrix: the image's unit square on the page
  double imageWidth = 0;     ///< W: pixel width read from the section
  double imageHeight = 0;    ///< H
  std::string imageMatrixText;
  std::string fillColor;     ///< the picture's fill colour line: the colour of an image mask
  double placement[6] = {};  ///< maps the image's unit square onto the program's page
  int32_t pageWidth = 0;     ///< program page in pixels (points at 72 dpi)
  int32_t pageHeight = 0;
  double visible[4] = {};    ///< visible part of the picture on the page: x0, y0, x1, y1 (layout units, y up)
  std::string imagePath;

 private:
  bool LoadPage();
  bool LoadProlog();
  void ResetImage();
  /// Next line from position_ (without its line end); false at the end.
  bool NextLine(std::string_view& line);

  std::string page_;
  size_t position_ = 0;
  bool pageLoaded_ = false;
  std::string prolog_;
  bool prologLoaded_ = false;
  /// The pieces of the final program in order; the two lines are made here.
  std::vector<std::string_view> ProgramPieces(std::string& pageSizeLine, std::string& placementLine) const;

  std::vector<CClipBox> blankBoxes_;  ///< see SetBlankBoxes
  std::string blanking_;           ///< BlankingText of the picture in hand
  std::string sectionHead_;        ///< the image section's first line (after "<<" for a mask)
  std::string_view sectionBody_;   ///< the rest of the section up to "%-EOD-", inside page_
};

/// The second half: Ghostscript renders the programs (of one page or of
/// several), and each picture made gets its file (SetPictureFile). Returns
/// the number of pictures made. `outputFolder` takes the pictures of a batch
/// until they are renamed to their own paths, under names that start with
/// `prefix` (one of its own for every batch that may run at the same time).
int MakePictureFiles(const std::string& deviceName, const std::vector<CPictureProgram>& programs,
                     const std::string& outputFolder, const std::string& prefix);
/// Deletes the program files.
void RemovePrograms(const std::vector<CPictureProgram>& programs);

/// Runs Ghostscript on each program (a few processes side by side, each over
/// a share of the programs in order; one process each where that fails) with
/// -dSAFER and a time limit. A picture file counts only when Ghostscript
/// exited 0 and the file exists and is not empty; true for each program
/// whose picture was made.
std::vector<bool> RunGhostscriptBatch(const std::string& deviceName, const std::vector<CPictureProgram>& programs,
                                      const std::string& outputFolder, const std::string& prefix = "batch");

/// Renders one program to `picturePath`; true when Ghostscript exited 0 and
/// the picture file exists and is not empty.
bool RunGhostscript(const std::string& deviceName, const std::string& picturePath, const std::string& programPath);

}  // namespace malvo
