/*
 * Turns each image in a page's PostScript file into a Ghostscript program of its own and runs
 * Ghostscript to make the picture files. CPictureExtractor reads the page text line by line with a
 * cursor that only moves forward; for each picture object, in capture order, it finds the numbered
 * mark and the image operator, keeps the image section as a view into the page text, places it
 * from the object's matrix and clip box, and writes a program from prolog pieces split at the page
 * size tag. ResetImage clears the per-image state before each image. MakePictureFiles groups the
 * programs by device, and RunGhostscriptBatch spreads each group over parallel Ghostscript
 * processes, then runs alone each program a batch left without a picture.
 */
#include "raster/picture_extractor.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/strings.h"
#include "raster/picture_ps_output_dev.h"
#include "rtf/rtf_picture.h"

namespace fs = std::filesystem;

namespace malvo {

namespace {

// Words that open the first line of an image section, tried in this order.
constexpr const char* kImageKeywords[] = {"/DeviceRGB",    "/CIEBasedABC",   "/DeviceGray", "/DeviceBasedA",
                                          "/CIEBasedDEF",  "/CIEBasedDEFG",  "/DeviceCMYK", "/ImageType"};
// Matched against a whole line: the image's data ends just before it, and kTrailerHead writes it
// again after the copied body.
constexpr std::string_view kEndOfData = "%-EOD-";
// This keyword opens a dictionary, so BuildImageProgram puts "<<" before its line.
constexpr const char* kImageTypeKeyword = "/ImageType";

// Text added after the prolog, before the program's fill colour and placement.
constexpr const char* kPageHead =
    "\n%%EndSetup\n%%Page: 1 1\n%%BeginPageSetup\n%%PageOrientation: Portrait\npdfStartPage\n%%EndPageSetup\n"
    "[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n0 g\n0 G\nq\n";
// Written right after the placement line, ahead of the image section.
constexpr const char* kPlacementTag = "%%ImageMatrixTag1\n";
// The prolog is split here so that the page size line goes in between; a prolog without this tag
// is refused.
constexpr const char* kPageSizeTag = "%%PageSizeTag";
// The Q here closes the q that kPageHead ends with, so the blanking that follows is drawn outside
// the image's placement.
constexpr const char* kTrailerHead = "\n%-EOD-\nQ\n";
constexpr const char* kTrailer =
    "[1 0 0 1 0 0] Tm\n0 0 Td\n300.75 466.5 Td\n0 g\n0 Tc\n-0.1875 Tw\n/F10_0 9.75 Tf\nshowpage\n"
    "%%PageTrailer\npdfEndPage\n%%Trailer\nend\n%%DocumentSuppliedResources:\n%%EOF";

// A picture program's page never exceeds this many pixels a side, or this
// many in all; larger pictures are rendered at a lower resolution.
constexpr double kMaxPictureSide = 6000;
constexpr double kMaxPicturePixels = 24e6;
// Less than this much of a picture visible (layout units) counts as none.
constexpr double kMinVisible = 0.5;
// Blanked boxes grow by this many layout units on each side: the picture's
// own edges of the letters, softened by its compression, stay out.
constexpr double kBlankMargin = 1.5;

// A Ghostscript run is killed after this long: far beyond any real picture.
constexpr std::chrono::seconds kGhostscriptTimeLimit{120};
// Added for each program of a batch run on top of kGhostscriptTimeLimit: four programs get 120 + 4
// × 30 = 240 seconds.
constexpr std::chrono::seconds kGhostscriptTimeLimitPerProgram{30};
// Ghostscript processes run side by side for a batch of programs, and the
// fewest programs worth a process of their own.
constexpr size_t kMaxGhostscriptProcesses = 4;
// With 10 programs this allows at most ceil(10 / 4) = 3 processes.
constexpr size_t kMinProgramsPerProcess = 4;

// Ghostscript reads "%" in an output file name as a page number format.
std::string EscapeOutputName(const std::string& path) { return ReplaceAll(path, "%", "%%"); }

// The program file is appended by the callers after these options; -dSAFER restricts Ghostscript's
// file access and -q keeps it quiet.
std::vector<std::string> GhostscriptArguments(const std::string& deviceName, const std::string& outputFile) {
  return {"gs",        "-dSAFER", "-sDEVICE=" + deviceName, "-dBATCH", "-dNOPROMPT", "-dNOPAUSE",
          "-sOutputFile=" + outputFile, "-q"};
}

}  // namespace

// The output folder is the PostScript path without its extension plus "-" and the page:
// "/w/page.ps" on page 3 gives "/w/page-3", while in "/w.d/page" the dot lies before the last
// slash, so it gives "/w.d/page-3".
CPictureExtractor::CPictureExtractor(std::string psFile, int page, std::string device, std::string prolog)
    : psPath(std::move(psFile)), pageNumber(page), deviceName(std::move(device)), prologPath(std::move(prolog)) {
  const size_t dot = psPath.rfind('.');
  const size_t slash = psPath.rfind('/');
  const std::string stem = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                               ? psPath
                               : psPath.substr(0, dot);
  outputFolder = Format("%s-%d", stem.c_str(), pageNumber);
}

// Marking the page as loaded keeps LoadPage from reading psPath; the cursor starts again at the
// top.
void CPictureExtractor::SetPageText(std::string text) {
  page_ = std::move(text);
  position_ = 0;
  pageLoaded_ = true;
}

void CPictureExtractor::SetPrologText(std::string text) {
  prolog_ = std::move(text);
  prologLoaded_ = true;
}

// The file is read once; after a failed read the flag stays false, so the next call tries again.
bool CPictureExtractor::LoadPage() {
  if (pageLoaded_) return true;
  pageLoaded_ = ReadWholeFile(psPath, page_);
  position_ = 0;
  return pageLoaded_;
}

// Returns why the prolog cannot serve, or an empty text when it can. errno is cleared first so
// that a stale value is not reported, and ENOENT stands in when the read sets none.
std::string PrologFault(const std::string& prologPath) {
  const std::string cannot = "pictures and drawings cannot be made";
  if (prologPath.empty()) return cannot + ": starttext.ps cannot be found";
  std::string text;
  errno = 0;
  if (!ReadWholeFile(prologPath, text)) {
    const int error = errno != 0 ? errno : ENOENT;
    return cannot + " without " + prologPath + ": " + std::strerror(error);
  }
  if (text.find(kPageSizeTag) == std::string::npos) {
    return cannot + ": " + prologPath + " is not the head of their programs";
  }
  return {};
}

// The same test as PrologFault, so a prolog it accepts is one this loads.
bool CPictureExtractor::LoadProlog() {
  if (prologLoaded_) return true;
  prologLoaded_ = ReadWholeFile(prologPath, prolog_) && prolog_.find(kPageSizeTag) != std::string::npos;
  return prologLoaded_;
}

// Clears only the per-image state: the page and prolog texts, the cursor and imageCount remain, so
// the search goes on from where the last image left off.
void CPictureExtractor::ResetImage() {
  blanking_.clear();
  std::fill(std::begin(ctm), std::end(ctm), 0.0);
  imageWidth = imageHeight = 0;
  imageMatrixText.clear();
  std::fill(std::begin(placement), std::end(placement), 0.0);
  std::fill(std::begin(visible), std::end(visible), 0.0);
  pageWidth = pageHeight = 0;
  imagePath.clear();
  fillColor.clear();
  sectionHead_.clear();
  sectionBody_ = {};
}

// The line is a view into page_ and is valid only while page_ is unchanged; a trailing carriage
// return is dropped, a last line without a line feed is still returned, and the cursor never
// passes the end.
bool CPictureExtractor::NextLine(std::string_view& line) {
  if (position_ >= page_.size()) return false;
  size_t feed = page_.find('\n', position_);
  if (feed == std::string::npos) feed = page_.size();
  line = std::string_view(page_).substr(position_, feed - position_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  position_ = std::min(feed + 1, page_.size());
  return true;
}

// Scans forward from the cursor to the line that equals the mark plus `number`, then to the first
// line holding one of the keywords. Since the cursor only moves forward, pictures must be asked
// for in rising order.
bool CPictureExtractor::FindImageOperator(int number, std::string& imageLine, std::string& keyword) {
  const std::string marker = kPictureMarker + std::to_string(number);
  std::string_view line;
  bool marked = false;
  while (!marked && NextLine(line)) marked = line == marker;
  if (!marked) return false;
  while (true) {
    const size_t lineStart = position_;
    if (!NextLine(line)) return false;
    if (line.starts_with(kPictureMarker)) {
      // The next picture's mark: this picture's section is not there.
      position_ = lineStart;
      return false;
    }
    // The first keyword of the list that a line contains is the one reported, so a line with both
    // /DeviceRGB and /ImageType yields /DeviceRGB.
    for (const char* word : kImageKeywords) {
      if (line.find(word) != std::string_view::npos) {
        imageLine = std::string(line);
        keyword = word;
        return true;
      }
    }
  }
}

// Brackets become blanks, so "[2 0 0 1 5 6]" splits into six numbers; fewer than six fail, and any
// beyond six are ignored.
bool CPictureExtractor::ParsePictureMatrix(const std::string& matrixText) {
  std::string text = ReplaceAll(ReplaceAll(matrixText, "[", " "), "]", " ");
  const std::vector<std::string_view> items = SplitBlanks(text);
  if (items.size() < 6) return false;
  for (size_t i = 0; i < 6; ++i) ctm[i] = ParseLeadingDouble(items[i]);
  return true;
}

// The head is the image line, after "<<" for /ImageType; the body is the page text from after the
// image line up to, not including, the end-of-data line. The scan starts with the image line
// itself, keeps the first /Width and /Height found and the last /ImageMatrix, and fails when
// another picture's mark comes before the end of the data, or when a size is below 1.
bool CPictureExtractor::BuildImageProgram(const std::string& imageLine, const std::string& keyword) {
  if (!LoadProlog()) return false;
  sectionHead_.clear();
  sectionBody_ = {};
  if (keyword == kImageTypeKeyword) sectionHead_ += "<<\n";
  sectionHead_ += imageLine;
  sectionHead_ += '\n';
  // The lines after the image line stay in the page text: only their extent is kept.
  const size_t bodyStart = position_;
  std::string_view line = imageLine;
  bool ended = false;
  size_t bodyEnd = bodyStart;
  while (true) {
    if (line == kEndOfData) {
      ended = true;
      break;
    }
    if (line.starts_with(kPictureMarker)) break;
    // The offsets 6, 7 and 12 skip the key names, so the number is read from just after each key.
    if (size_t at = line.find("/Width"); at != std::string_view::npos && imageWidth == 0) {
      imageWidth = ParseLeadingDouble(line.substr(at + 6));
    } else if (size_t atHeight = line.find("/Height"); atHeight != std::string_view::npos && imageHeight == 0) {
      imageHeight = ParseLeadingDouble(line.substr(atHeight + 7));
    } else if (size_t atMatrix = line.find("/ImageMatrix"); atMatrix != std::string_view::npos) {
      imageMatrixText = Trim(line.substr(atMatrix + 12));
    }
    // Updated only after a line has been taken, so when the end-of-data line stops the loop,
    // bodyEnd lies at that line's start.
    bodyEnd = position_;
    if (!NextLine(line)) break;
  }
  // The negated comparisons also reject NaN sizes.
  if (!ended || !(imageWidth >= 1) || !(imageHeight >= 1)) return false;
  sectionBody_ = std::string_view(page_).substr(bodyStart, bodyEnd - bodyStart);
  if (!sectionBody_.empty() && sectionBody_.back() != '\n') sectionHead_.clear();  // cannot happen: whole lines
  return !sectionHead_.empty();
}

// The matrix maps the image's unit square to the page; the bounding box of its four corners, cut
// to the clip box, is the visible part. Example: image 1000 x 500, matrix [200 0 0 100 50 60], a
// large clip: visible 50..250 x 60..160, scale max(1000/200, 500/100) = 5 (the caps of 30, 60 and
// 34.6 do not bite), a page of 1000 x 500, placement [1000 0 0 500 0 0].
bool CPictureExtractor::ComposePlacement(const CClipBox& clip) {
  const double a = ctm[0], b = ctm[1], c = ctm[2], d = ctm[3], e = ctm[4], f = ctm[5];
  const double xs[4] = {e, e + a, e + c, e + a + c};
  const double ys[4] = {f, f + b, f + d, f + b + d};
  visible[0] = std::max(*std::min_element(xs, xs + 4), clip.x0);
  visible[1] = std::max(*std::min_element(ys, ys + 4), clip.y0);
  visible[2] = std::min(*std::max_element(xs, xs + 4), clip.x1);
  visible[3] = std::min(*std::max_element(ys, ys + 4), clip.y1);
  const double width = visible[2] - visible[0];
  const double height = visible[3] - visible[1];
  if (!(width >= kMinVisible) || !(height >= kMinVisible)) return false;
  const double xAxis = std::hypot(a, b);
  const double yAxis = std::hypot(c, d);
  // A degenerate or non-finite axis would give a zero or non-finite scale.
  if (!(xAxis > 0) || !(yAxis > 0) || !std::isfinite(xAxis) || !std::isfinite(yAxis)) return false;

  // About one pixel of the program's page per pixel of the image.
  double scale = std::max(imageWidth / xAxis, imageHeight / yAxis);
  scale = std::min({scale, kMaxPictureSide / width, kMaxPictureSide / height,
                    std::sqrt(kMaxPicturePixels / (width * height))});
  // Rounded to the nearest pixel, and at least one pixel a side.
  pageWidth = std::max(1, TruncSaturated(width * scale + 0.5));
  pageHeight = std::max(1, TruncSaturated(height * scale + 0.5));
  // Separate scales make the visible part fill the page exactly.
  const double sx = pageWidth / width;
  const double sy = pageHeight / height;
  placement[0] = a * sx;
  placement[1] = b * sy;
  placement[2] = c * sx;
  placement[3] = d * sy;
  // The translation moves the visible part's lower-left corner to the program page's origin.
  placement[4] = (e - visible[0]) * sx;
  placement[5] = (f - visible[1]) * sy;
  return true;
}

// Every piece is a view into prolog_, page_, the constants or the two lines the caller owns, so
// the pieces are valid only while all of these stay unchanged. Empty when no image section was
// built, the page size is unset or the prolog lacks the tag.
std::vector<std::string_view> CPictureExtractor::ProgramPieces(std::string& pageSizeLine,
                                                               std::string& placementLine) const {
  if (sectionHead_.empty() || pageWidth <= 0 || pageHeight <= 0) return {};
  const size_t tag = prolog_.find(kPageSizeTag);
  if (tag == std::string::npos) return {};
  pageSizeLine = Format("%d %d false pdfSetup\n", pageWidth, pageHeight);
  placementLine = Format("[%g %g %g %g %g %g] cm\n", placement[0], placement[1], placement[2], placement[3],
                         placement[4], placement[5]);
  const std::string_view prolog = prolog_;
  return {prolog.substr(0, tag), pageSizeLine,  prolog.substr(tag), kPageHead, fillColor,    placementLine,
          kPlacementTag,         sectionHead_,  sectionBody_,       kTrailerHead, blanking_, kTrailer};
}

// The same head as the final program, without the page size line, placement, trailer or blanking.
std::string CPictureExtractor::ProgramText() const {
  if (sectionHead_.empty()) return {};
  return prolog_ + kPageHead + fillColor + kPlacementTag + sectionHead_ + std::string(sectionBody_);
}

// Grows each box by the margin, cuts it to the visible part and scales it to program pixels with
// the same sx and sy as the placement; with visible from x 50, sx 5, a box at x 100 starts at (100
// − 1.5 − 50) × 5 = 242.5. Boxes wholly outside the visible part are skipped. B takes x y w h and
// fills that rectangle in white.
std::string CPictureExtractor::BlankingText() const {
  const double width = visible[2] - visible[0];
  const double height = visible[3] - visible[1];
  if (blankBoxes_.empty() || !(width > 0) || !(height > 0) || pageWidth <= 0 || pageHeight <= 0) return {};
  const double sx = pageWidth / width;
  const double sy = pageHeight / height;
  std::string text;
  for (const CClipBox& box : blankBoxes_) {
    const double x0 = std::max(box.x0 - kBlankMargin, visible[0]);
    const double y0 = std::max(box.y0 - kBlankMargin, visible[1]);
    const double x1 = std::min(box.x1 + kBlankMargin, visible[2]);
    const double y1 = std::min(box.y1 + kBlankMargin, visible[3]);
    if (!(x1 > x0) || !(y1 > y0)) continue;
    text += Format("%.2f %.2f %.2f %.2f B\n", (x0 - visible[0]) * sx, (y0 - visible[1]) * sy, (x1 - x0) * sx,
                   (y1 - y0) * sy);
  }
  if (text.empty()) return {};
  return "1 setgray /B { 4 2 roll moveto dup 0 exch rlineto exch 0 rlineto neg 0 exch rlineto closepath fill } def\n" +
         text;
}

// The text that WriteFinalProgram would write.
std::string CPictureExtractor::FinalProgramText() const {
  std::string pageSizeLine, placementLine;
  std::string text;
  for (std::string_view piece : ProgramPieces(pageSizeLine, placementLine)) text += piece;
  return text;
}

// Named after imageCount, so programs of one extractor do not overwrite each other; success
// requires the stream to stay good through the close.
bool CPictureExtractor::WriteFinalProgram(std::string& finalPath) {
  std::string pageSizeLine, placementLine;
  const std::vector<std::string_view> pieces = ProgramPieces(pageSizeLine, placementLine);
  if (pieces.empty()) return false;
  finalPath = Format("%s/finalfile%d.ps", outputFolder.c_str(), imageCount);
  std::ofstream out(finalPath, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (std::string_view piece : pieces) out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  out.close();
  return static_cast<bool>(out);
}

// Devices not in the table, the default "jpeg" among them, get the "jpeg" extension.
std::string CPictureExtractor::DeviceExtension() const {
  static constexpr std::pair<const char*, const char*> kExtensions[] = {
      {"bmp16m", "bmp"}, {"png16m", "png"}, {"tiff24nc", "tiff"}, {"pcx24b", "pcx"},
      {"pbm", "pbm"},    {"pnm", "pnm"},    {"ppm", "ppm"}};
  for (const auto& [device, extension] : kExtensions) {
    if (deviceName == device) return extension;
  }
  return "jpeg";
}

// The program has already applied the image's matrix, so the picture is placed as a plain box with
// no rotation or shear terms.
void CPictureExtractor::PlacePicture(CRtfImage& picture) const {
  // The picture file shows the picture upright, as the page does, over the visible part.
  picture.x = visible[0];
  picture.y = visible[1];
  picture.a = static_cast<float>(visible[2] - visible[0]);
  picture.b = 0;
  picture.c = 0;
  picture.d = static_cast<float>(visible[3] - visible[1]);
  picture.orientation = 5;
}

// Returns no programs when no CRtfImage is alive, when no object is a picture, or when the page or
// prolog cannot be loaded. The stop flag is checked before each object, and the programs made so
// far are returned. Each program points at its picture object, which must outlive the program.
std::vector<CPictureProgram> CPictureExtractor::BuildPrograms(CGraphicObjectList& objects,
                                                              const std::atomic<int32_t>* stop,
                                                              const std::function<void(const std::string&)>& status) {
  std::vector<CPictureProgram> programs;
  if (CRtfImage::LiveCount() <= 0) return programs;
  const bool any = std::any_of(objects.begin(), objects.end(),
                               [](const auto& object) { return object->kind == kShapePicture; });
  if (!any || !LoadPage() || !LoadProlog()) return programs;
  std::error_code error;
  fs::create_directories(outputFolder, error);

  int number = 0;
  for (const auto& object : objects) {
    if (stop != nullptr && stop->load() != 0) break;
    if (object->kind != kShapePicture) continue;
    auto& picture = static_cast<CRtfImage&>(*object);
    // Advanced for every picture, even one that fails later, so the numbers stay paired with the
    // marks in the page text.
    ++number;
    ResetImage();
    std::string imageLine, keyword, finalPath;
    if (!FindImageOperator(number, imageLine, keyword)) continue;
    if (!ParsePictureMatrix(picture.matrixText)) continue;
    // Counted before the later steps that may still fail, so file numbers can have gaps.
    ++imageCount;
    fillColor = picture.fillColor;
    if (!BuildImageProgram(imageLine, keyword)) continue;
    if (!ComposePlacement(picture.clipBox)) continue;
    // Text laid over a scan shows its words already: they are not shown twice.
    blanking_ = picture.transparent ? std::string() : BlankingText();
    if (!WriteFinalProgram(finalPath)) continue;
    // A mask drawn on an opaque picture would hide what lies under it on the page.
    const std::string extension = picture.transparent ? kTransparentExtension : DeviceExtension();
    imagePath = Format("%s/imagefile%d.%s", outputFolder.c_str(), imageCount, extension.c_str());
    if (status) status(Format("Processing #%d page...(Filtering image #%d)", pageNumber, imageCount));
    PlacePicture(picture);
    // An empty device means the caller's device; transparent pictures get kTransparentDevice
    // instead.
    programs.push_back({&picture, finalPath, imagePath, picture.transparent ? kTransparentDevice : ""});
  }
  // Drops the last image's view into the page text along with the rest of its state.
  ResetImage();
  return programs;
}

// Program files are removed even when the run is skipped because of a stop; the result is
// kExtractDone in every case.
int CPictureExtractor::ExtractPictures(CGraphicObjectList& objects, const std::atomic<int32_t>* stop,
                                       const std::function<void(const std::string&)>& status) {
  std::vector<CPictureProgram> programs = BuildPrograms(objects, stop, status);
  if (stop == nullptr || stop->load() == 0) MakePictureFiles(deviceName, programs, outputFolder, "batch");
  RemovePrograms(programs);
  return kExtractDone;
}

// Counts only the pictures Ghostscript made and SetPictureFile accepted.
int MakePictureFiles(const std::string& deviceName, const std::vector<CPictureProgram>& programs,
                     const std::string& outputFolder, const std::string& prefix) {
  // One Ghostscript run per device, in the order the programs first name them.
  auto deviceOf = [&deviceName](const CPictureProgram& program) -> const std::string& {
    return program.device.empty() ? deviceName : program.device;
  };
  std::vector<std::string> devices;
  for (const CPictureProgram& program : programs) {
    if (std::find(devices.begin(), devices.end(), deviceOf(program)) == devices.end()) {
      devices.push_back(deviceOf(program));
    }
  }
  int count = 0;
  for (size_t d = 0; d < devices.size(); ++d) {
    std::vector<CPictureProgram> group;
    for (const CPictureProgram& program : programs) {
      if (deviceOf(program) == devices[d]) group.push_back(program);
    }
    // Groups after the first add the device name to the prefix, so their numbered outputs cannot
    // collide in the shared folder: "page3-" becomes "page3-<device>-".
    const std::string groupPrefix = d == 0 ? prefix : Format("%s%s-", prefix.c_str(), devices[d].c_str());
    const std::vector<bool> made = RunGhostscriptBatch(devices[d], group, outputFolder, groupPrefix);
    for (size_t i = 0; i < group.size(); ++i) {
      if (made[i] && SetPictureFile(*group[i].picture, group[i].imagePath)) ++count;
    }
  }
  return count;
}

// Removes only the program files; picture files stay, and failed removals are ignored.
void RemovePrograms(const std::vector<CPictureProgram>& programs) {
  for (const CPictureProgram& program : programs) std::remove(program.programPath.c_str());
}

// The picture is removed unless the process succeeded and left a non-empty file.
bool RunGhostscript(const std::string& deviceName, const std::string& picturePath, const std::string& programPath) {
  std::vector<std::string> argv = GhostscriptArguments(deviceName, EscapeOutputName(picturePath));
  argv.push_back(programPath);
  ProcessOptions options;
  options.timeout = kGhostscriptTimeLimit;
  const ProcessResult result = RunProcess(argv, options);
  if (!result.Succeeded() || !IsNonEmptyFile(picturePath)) {
    std::remove(picturePath.c_str());
    return false;
  }
  return true;
}

namespace {

// Runs one Ghostscript over `programs` (two or more), writing their pictures
// as prefix1.ext, prefix2.ext, ... in `folder` and renaming each to its
// program's picture path. Sets made[k] for each picture made; returns the
// index of a program that hung Ghostscript (programs.size() when none did).
size_t RunOneBatch(const std::string& deviceName, const std::vector<CPictureProgram>& programs,
                   const std::string& folder, const std::string& prefix, std::vector<bool>& made) {
  const std::string& first = programs.front().imagePath;
  // The first picture path's extension is used for every page this run writes.
  const std::string extension = first.substr(first.rfind('.') + 1);
  std::vector<std::string> argv =
      GhostscriptArguments(deviceName, EscapeOutputName(folder) + "/" + prefix + "%d." + extension);
  for (const CPictureProgram& program : programs) argv.push_back(program.programPath);
  ProcessOptions options;
  options.timeout = kGhostscriptTimeLimit + kGhostscriptTimeLimitPerProgram * static_cast<int>(programs.size());
  const ProcessResult result = RunProcess(argv, options);

  std::vector<std::string> outputs;
  // Outputs are taken in order from 1 until the first one missing or empty, which is removed.
  for (size_t k = 0; k < programs.size(); ++k) {
    std::string output = Format("%s/%s%d.%s", folder.c_str(), prefix.c_str(), static_cast<int>(k + 1),
                                extension.c_str());
    if (!IsNonEmptyFile(output)) {
      std::remove(output.c_str());
      break;
    }
    outputs.push_back(std::move(output));
  }
  // Ghostscript stops at the first program that fails, so the pages before
  // it belong to the programs before it. A clean run must have made them all.
  const bool trusted = result.Succeeded() ? outputs.size() == programs.size() : result.started;
  for (size_t k = 0; k < outputs.size(); ++k) {
    // A failed rename leaves made[k] false, and the output is removed.
    if (trusted) made[k] = std::rename(outputs[k].c_str(), programs[k].imagePath.c_str()) == 0;
    if (!made[k]) std::remove(outputs[k].c_str());
  }
  // After a time-out, the first program without a picture is the one that hung; otherwise
  // programs.size() means none did.
  return result.timedOut && outputs.size() < programs.size() ? outputs.size() : programs.size();
}

}  // namespace

// A single program skips the batch and is run alone below. Example: 10 programs on 8 cores: cores
// clamp to 4, groups = min(4, 3) = 3, share = 4, so the ranges are 0–3, 4–7 and 8–9.
std::vector<bool> RunGhostscriptBatch(const std::string& deviceName, const std::vector<CPictureProgram>& programs,
                                      const std::string& outputFolder, const std::string& prefix) {
  std::vector<bool> made(programs.size(), false);
  std::vector<bool> hung(programs.size(), false);
  if (programs.size() > 1) {
    // One process per core, each over an equal share of the programs in order.
    const size_t cores = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxGhostscriptProcesses);
    const size_t groups = std::min(cores, (programs.size() + kMinProgramsPerProcess - 1) / kMinProgramsPerProcess);
    std::vector<std::thread> workers;
    std::vector<std::vector<bool>> groupMade(groups);
    std::vector<size_t> groupHung(groups);
    const size_t share = (programs.size() + groups - 1) / groups;
    for (size_t g = 0; g < groups; ++g) {
      const size_t begin = g * share;
      const size_t end = std::min(programs.size(), begin + share);
      // The result vectors are sized before any thread starts, and each thread writes only its own
      // slot, which is read after the joins.
      workers.emplace_back([&, g, begin, end] {
        const std::vector<CPictureProgram> part(programs.begin() + static_cast<std::ptrdiff_t>(begin),
                                                programs.begin() + static_cast<std::ptrdiff_t>(end));
        groupMade[g].assign(part.size(), false);
        // A group of one program is not batched; its program is left for the single runs below.
        const size_t hungAt = part.size() > 1 ? RunOneBatch(deviceName, part, outputFolder,
                                                            Format("%s%zu-", prefix.c_str(), g + 1), groupMade[g])
                                              : part.size();
        // The index within the group is turned into an index into the whole list.
        groupHung[g] = hungAt < part.size() ? begin + hungAt : programs.size();
      });
    }
    for (std::thread& worker : workers) worker.join();
    for (size_t g = 0; g < groups; ++g) {
      // Group g's results begin at g × share, the same offset its part was taken from.
      for (size_t k = 0; k < groupMade[g].size(); ++k) made[g * share + k] = groupMade[g][k];
      if (groupHung[g] < programs.size()) hung[groupHung[g]] = true;
    }
  }
  // Programs a batch did not render are tried alone; one that hung Ghostscript would hang it again.
  for (size_t k = 0; k < programs.size(); ++k) {
    if (!made[k] && !hung[k]) made[k] = RunGhostscript(deviceName, programs[k].imagePath, programs[k].programPath);
  }
  return made;
}

}  // namespace malvo
