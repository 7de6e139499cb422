/*
 * A PostScript output device that writes one page's PostScript into an in-memory sink and, while
 * doing so, records the page's strokes, fills, shadings and images as records in a graphic object
 * list. Each stroke or fill becomes a CRtfLine that holds its own PostScript fragment: clip paths,
 * matrix, line state, both colours, clip box, path and paint operator. Each image becomes a
 * CRtfImage, and a numbered mark is appended to the sink just before the base device writes that
 * image's section, so the extractor can pair record and section. Masked and soft-masked images are
 * first turned into plain RGB images and sent back through drawImage. The page start and end calls
 * switch capture on and off, and one pair of counters numbers all three kinds of record in the
 * order they are drawn.
 */
#include "raster/picture_ps_output_dev.h"

#include <GfxState.h>
#include <Stream.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/strings.h"

namespace malvo {

namespace {

// Room the page file gets at first; it grows as needed.
constexpr size_t kOutputChunk = 1 << 20;
// Larger soft-masked images are drawn without their mask.
constexpr int64_t kMaxBlendedPixels = 40'000'000;

// Output callback of the base device: `stream` is the sink passed to the constructor, so every
// byte of the page's PostScript ends up in that sink's text.
void WriteToFile(void* stream, const char* data, size_t length) {
  static_cast<CPageFileSink*>(stream)->Append(data, length);
}

// "[%g %g %g %g %g %g]" of a matrix.
std::string MatrixText(const double* m) {
  // %g keeps at most six significant digits, so the matrix in the text is rounded.
  return Format("[%g %g %g %g %g %g]", m[0], m[1], m[2], m[3], m[4], m[5]);
}

// The three colour forms ColorLine can write: gray "g", CMYK "k", RGB "rg".
enum class EColorFamily { kGray, kRgb, kCmyk };

// A null space counts as gray. ICC-based spaces are judged by their component count (1 gray, 4
// CMYK, anything else RGB), and every mode not named here falls to RGB, converted by the state's
// own RGB getters.
EColorFamily FamilyOf(GfxColorSpace* space) {
  if (space == nullptr) return EColorFamily::kGray;
  switch (space->getMode()) {
    case csDeviceGray:
    case csCalGray: return EColorFamily::kGray;
    case csDeviceCMYK: return EColorFamily::kCmyk;
    case csICCBased:
      if (space->getNComps() == 1) return EColorFamily::kGray;
      if (space->getNComps() == 4) return EColorFamily::kCmyk;
      return EColorFamily::kRgb;
    default: return EColorFamily::kRgb;
  }
}

// The colour line of the fill (or stroke) colour as the page shows it: gray
// as "g", CMYK as "k", everything else as RGB "rg" (upper case for the stroke).
std::string ColorLine(GfxState* state, bool strokeColor) {
  GfxColorSpace* space = strokeColor ? state->getStrokeColorSpace() : state->getFillColorSpace();
  switch (FamilyOf(space)) {
    case EColorFamily::kGray: {
      GfxGray gray;
      strokeColor ? state->getStrokeGray(&gray) : state->getFillGray(&gray);
      return Format("%g %s\n", colToDbl(gray), strokeColor ? "G" : "g");
    }
    case EColorFamily::kCmyk: {
      GfxCMYK cmyk;
      strokeColor ? state->getStrokeCMYK(&cmyk) : state->getFillCMYK(&cmyk);
      return Format("%g %g %g %g %s\n", colToDbl(cmyk.c), colToDbl(cmyk.m), colToDbl(cmyk.y), colToDbl(cmyk.k),
                    strokeColor ? "K" : "k");
    }
    case EColorFamily::kRgb: break;
  }
  // Reached only by kRgb's break; the two other families return above.
  GfxRGB rgb;
  strokeColor ? state->getStrokeRGB(&rgb) : state->getFillRGB(&rgb);
  return Format("%g %g %g %s\n", colToDbl(rgb.r), colToDbl(rgb.g), colToDbl(rgb.b), strokeColor ? "RG" : "rg");
}

// A closed subpath of four corners on the axes, as "x y w h re"; "" otherwise.
std::string RectangleLine(const GfxSubpath& sub) {
  // Takes four points, or five where the fifth repeats the first; any curve point rejects the
  // subpath. Example: (0,0) (10,0) (10,5) (0,5) closed matches horizontalFirst and gives "0 0 10 5
  // re".
  const int n = sub.getNumPoints();
  if (!sub.isClosed() || (n != 4 && n != 5)) return {};
  for (int i = 0; i < n; ++i) {
    if (sub.getCurve(i)) return {};
  }
  if (n == 5 && (sub.getX(4) != sub.getX(0) || sub.getY(4) != sub.getY(0))) return {};
  const double x0 = sub.getX(0), y0 = sub.getY(0), x2 = sub.getX(2), y2 = sub.getY(2);
  // Corner 1 shares y with corner 0 and x with corner 2, and corner 3 the other way round;
  // verticalFirst is the same walk in the opposite direction.
  const bool horizontalFirst = sub.getY(1) == y0 && sub.getX(1) == x2 && sub.getX(3) == x0 && sub.getY(3) == y2;
  const bool verticalFirst = sub.getX(1) == x0 && sub.getY(1) == y2 && sub.getY(3) == y0 && sub.getX(3) == x2;
  if (!horizontalFirst && !verticalFirst) return {};
  // Width and height are the signed differences, so they come out negative when corner 0 is not
  // the lower left one.
  return Format("%g %g %g %g re\n", x0, y0, x2 - x0, y2 - y0);
}

// The path's lines: rectangles as "re", other subpaths as m, l, c and h.
std::string PathText(const GfxPath* path) {
  // A null path, or one whose subpaths all have no points, gives "".
  std::string text;
  if (path == nullptr) return text;
  for (int s = 0; s < path->getNumSubpaths(); ++s) {
    const GfxSubpath* sub = path->getSubpath(s);
    const int n = sub->getNumPoints();
    if (n == 0) continue;
    if (std::string rect = RectangleLine(*sub); !rect.empty()) {
      text += rect;
      continue;
    }
    text += Format("%g %g m\n", sub->getX(0), sub->getY(0));
    // A closed subpath ends with a line back to its start, which "h" draws.
    int end = n;
    // A closed subpath whose last point is a plain point back on its start drops that point.
    // Example: (0,0) (5,0) (0,5) (0,0) closed gives "m", two "l" lines and "h".
    if (sub->isClosed() && n > 1 && !sub->getCurve(n - 1) && sub->getX(n - 1) == sub->getX(0) &&
        sub->getY(n - 1) == sub->getY(0)) {
      --end;
    }
    int i = 1;
    while (i < end) {
      // A curve point starts a group of three points, two control points and the end point; when
      // fewer than two points follow it, it is written as a line instead.
      if (sub->getCurve(i) && i + 2 < n) {
        text += Format("%g %g %g %g %g %g c\n", sub->getX(i), sub->getY(i), sub->getX(i + 1), sub->getY(i + 1),
                       sub->getX(i + 2), sub->getY(i + 2));
        i += 3;
      } else {
        text += Format("%g %g l\n", sub->getX(i), sub->getY(i));
        ++i;
      }
    }
    // Written for every closed subpath, including those whose closing line was dropped above.
    if (sub->isClosed()) text += "h\n";
  }
  return text;
}

}  // namespace

// The base device writes through WriteToFile into `sink`, and the marks go to the same sink
// directly. With `objects` null, as in Procset, nothing is captured.
CPicturePSOutputDev::CPicturePSOutputDev(CPageFileSink* sink, PDFDoc* document, int pageNumber, int paperW,
                                         int paperH, CGraphicObjectList* objects)
    : PSOutputDev(WriteToFile, sink, nullptr, document, std::vector<int>{pageNumber}, psModePS, paperW, paperH,
                  /*noCrop=*/false, /*duplexA=*/false, 0, 0, 0, 0,
                  // A page with transparency would otherwise be drawn as one
                  // raster image, and none of its drawings or images captured.
                  psNeverRasterize,
                  // Under manual control the device writes neither the
                  // document's head nor its set-up: no fonts are looked up
                  // among the installed ones and embedded (for a large CJK
                  // face that costs seconds a page). The image sections and
                  // marks are all that is read from the file.
                  /*manualCtrlA=*/true, nullptr, nullptr,
                  // Level 3 keeps Flate-compressed images as they are in the
                  // PDF instead of decoding and writing every sample.
                  psLevel3),
      sink_(sink),
      objects_(objects) {
  // With drawString also overridden to do nothing, no text reaches the page file; only drawings
  // and images are written.
  setDisplayText(false);
}

CPicturePSOutputDev::~CPicturePSOutputDev() = default;

// Builds a throwaway device on a local sink without an object list, only to take the procset text
// the base device writes; "" when the device could not be set up.
std::string CPicturePSOutputDev::Procset(PDFDoc* document, int pageNumber, int paperW, int paperH) {
  CPageFileSink sink;
  CPicturePSOutputDev device(&sink, document, pageNumber, paperW, paperH, nullptr);
  if (!device.isOk()) return {};
  device.writeXpdfProcset();
  return sink.text;
}

void CPageFileSink::Append(const char* data, size_t length) {
  // The first append reserves one chunk; after that the string grows on its own.
  if (text.capacity() < kOutputChunk) text.reserve(kOutputChunk);
  // Single bytes take the cheaper push_back.
  if (length == 1) {
    text.push_back(*data);
  } else {
    text.append(data, length);
  }
}

// The base device writes its page set-up before capture is switched on. The Type 3 flag is cleared
// so that a glyph seen earlier does not change the stroke operator on this page.
void CPicturePSOutputDev::startPage(int pageNum, GfxState* state, XRef* xrefA) {
  PSOutputDev::startPage(pageNum, state, xrefA);
  inPage_ = true;
  if (state != nullptr) {
    pageWidth_ = TruncSaturated(state->getPageWidth());
    pageHeight_ = TruncSaturated(state->getPageHeight());
  }
  inType3Glyph_ = false;
}

// Capture stops before the base device closes the page, so nothing it draws while ending the page
// is recorded.
void CPicturePSOutputDev::endPage() {
  inPage_ = false;
  PSOutputDev::endPage();
}

// The fragment runs in a fixed order: clip paths (nonzero "W", then even-odd "W*") only when
// `withClip` is set, then the CTM as "cm", dash, flatness, join, cap, miter limit and width, fill
// then stroke colour, the clip box in device space, the path, and the paint operator. Example:
// dash [3 2] with phase 0 gives "[3 2] 0 d".
std::string CPicturePSOutputDev::BuildFragment(GfxState* state, const char* paintOperator, bool withClip) const {
  std::string fragment;
  if (withClip) {
    if (!clipPath_.empty()) fragment += clipPath_ + "W\n";
    if (!eoClipPath_.empty()) fragment += eoClipPath_ + "W*\n";
  }
  fragment += MatrixText(state->getCTM()) + " cm\n";
  double phase = 0;
  const std::vector<double>& dash = state->getLineDash(&phase);
  fragment += "[";
  // Dash lengths are joined by single spaces with none after the last; an empty dash gives "[] 0
  // d".
  for (size_t i = 0; i < dash.size(); ++i) fragment += Format("%g%s", dash[i], i + 1 < dash.size() ? " " : "");
  fragment += Format("] %g d\n", phase);
  fragment += Format("%d i\n%d j\n%d J\n%g M\n%g w\n", state->getFlatness(), state->getLineJoin(),
                     state->getLineCap(), state->getMiterLimit(), state->getLineWidth());
  fragment += ColorLine(state, false);
  fragment += ColorLine(state, true);
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  state->getClipBBox(&xMin, &yMin, &xMax, &yMax);
  fragment += Format("%g %g %g %g clipbox\n", xMin, yMin, xMax, yMax);
  fragment += PathText(state->getPath());
  fragment += paintOperator;
  fragment += '\n';
  return fragment;
}

// zOrder and captureIndex come from counters shared with shadings and pictures, and each record
// raises both by one, so records follow drawing order across all kinds.
void CPicturePSOutputDev::CaptureDrawing(GfxState* state, const char* paintOperator, bool withClip) {
  // Only the page's own content: Type 3 glyph procedures are drawn once for
  // the whole document while fonts are set up, not where the page uses them.
  if (!inPage_ || objects_ == nullptr) return;
  auto drawing = std::make_unique<CRtfLine>();
  drawing->fragment = BuildFragment(state, paintOperator, withClip);
  drawing->lineWidth = TruncSaturated(state->getLineWidth());
  drawing->zOrder = drawingCounter_++;
  drawing->captureIndex = captureCounter_++;
  objects_->push_back(std::move(drawing));
}

void CPicturePSOutputDev::stroke(GfxState* state) {
  // Once a Type 3 glyph has begun on this page, strokes are recorded with "Sf" instead of "S"; the
  // flag holds until the next startPage.
  CaptureDrawing(state, inType3Glyph_ ? "Sf" : "S", true);
  PSOutputDev::stroke(state);
}

void CPicturePSOutputDev::fill(GfxState* state) {
  // Each paint is recorded first and then drawn by the base device as usual.
  CaptureDrawing(state, "f", true);
  PSOutputDev::fill(state);
}

void CPicturePSOutputDev::eoFill(GfxState* state) {
  // Even-odd fills carry no clip paths in their fragment.
  CaptureDrawing(state, "f*", false);
  PSOutputDev::eoFill(state);
}

// Only the latest nonzero clip path is kept, with the CTM it was given under; each call replaces
// the previous one.
void CPicturePSOutputDev::clip(GfxState* state) {
  clipPath_ = PathText(state->getPath());
  clipMatrix_ = MatrixText(state->getCTM());
  // Where the path lies on the page, to tell whether a later shading is clipped by it.
  const GfxPath* path = state->getPath();
  bool first = true;
  // The box covers every transformed point, control points included. A path without points leaves
  // the box as it was before.
  for (int s = 0; path != nullptr && s < path->getNumSubpaths(); ++s) {
    const GfxSubpath* sub = path->getSubpath(s);
    for (int i = 0; i < sub->getNumPoints(); ++i) {
      double x = 0, y = 0;
      state->transform(sub->getX(i), sub->getY(i), &x, &y);
      if (first || x < clipPathBox_[0]) clipPathBox_[0] = x;
      if (first || y < clipPathBox_[1]) clipPathBox_[1] = y;
      if (first || x > clipPathBox_[2]) clipPathBox_[2] = x;
      if (first || y > clipPathBox_[3]) clipPathBox_[3] = y;
      first = false;
    }
  }
  PSOutputDev::clip(state);
}

// A shading is recorded as one flat fill in the colour at the middle of its domain, converted to
// RGB; for a domain of 0 to 1 that is the colour at 0.5. When no colour comes back, nothing is
// recorded.
void CPicturePSOutputDev::CaptureShading(GfxState* state, GfxUnivariateShading* shading) {
  if (!inPage_ || objects_ == nullptr || shading == nullptr || shading->getColorSpace() == nullptr) return;
  GfxColor color;
  if (shading->getColor((shading->getDomain0() + shading->getDomain1()) / 2, &color) <= 0) return;
  GfxRGB rgb;
  shading->getColorSpace()->getRGB(&color, &rgb);
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  state->getClipBBox(&xMin, &yMin, &xMax, &yMax);
  // The shading fills its clip region: the last clip path when that is what
  // clips it (a circle, a bar of a chart), else the clip box.
  const double tolerance = 1;
  // The clip path counts as the shading's clip when each side of its box lies within one unit of
  // the state's clip box. Example: path box (100,100,200,150) against clip box
  // (100.4,99.8,200,150) matches.
  const bool pathClips = !clipPath_.empty() && std::fabs(clipPathBox_[0] - xMin) <= tolerance &&
                         std::fabs(clipPathBox_[1] - yMin) <= tolerance &&
                         std::fabs(clipPathBox_[2] - xMax) <= tolerance &&
                         std::fabs(clipPathBox_[3] - yMax) <= tolerance;
  // A matching clip path is redrawn under its own matrix; otherwise the clip box rectangle,
  // already in device space, is drawn under the identity matrix.
  std::string fragment = (pathClips ? clipMatrix_ : std::string("[1 0 0 1 0 0]")) + " cm\n[] 0 d\n0 w\n";
  fragment += Format("%g %g %g rg\n0 G\n", colToDbl(rgb.r), colToDbl(rgb.g), colToDbl(rgb.b));
  fragment += Format("%g %g %g %g clipbox\n", xMin, yMin, xMax, yMax);
  fragment += pathClips ? clipPath_ : Format("%g %g %g %g re\n", xMin, yMin, xMax - xMin, yMax - yMin);
  fragment += "f\n";
  auto drawing = std::make_unique<CRtfLine>();
  drawing->fragment = std::move(fragment);
  drawing->zOrder = drawingCounter_++;
  drawing->captureIndex = captureCounter_++;
  objects_->push_back(std::move(drawing));
}

// Recorded before the base device paints the shading, whose result is passed on unchanged.
bool CPicturePSOutputDev::axialShadedFill(GfxState* state, GfxAxialShading* shading, double tMin, double tMax) {
  CaptureShading(state, shading);
  return PSOutputDev::axialShadedFill(state, shading, tMin, tMax);
}

bool CPicturePSOutputDev::radialShadedFill(GfxState* state, GfxRadialShading* shading, double sMin, double sMax) {
  CaptureShading(state, shading);
  return PSOutputDev::radialShadedFill(state, shading, sMin, sMax);
}

// Only the even-odd path text is kept; there is no matrix or box for it.
void CPicturePSOutputDev::eoClip(GfxState* state) {
  eoClipPath_ = PathText(state->getPath());
  PSOutputDev::eoClip(state);
}

// Text draws nothing, so the page file and the captured records carry no text.
void CPicturePSOutputDev::drawString(GfxState* /*state*/, const GooString* /*s*/) {}

// The record is made before the base device writes the image. Its clip box keeps device
// coordinates with y up.
void CPicturePSOutputDev::CapturePicture(GfxState* state, bool transparent) {
  if (!inPage_ || objects_ == nullptr) return;
  auto picture = std::make_unique<CRtfImage>();
  picture->matrixText = MatrixText(state->getCTM());
  picture->fillColor = ColorLine(state, false);
  picture->transparent = transparent;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  state->getClipBBox(&xMin, &yMin, &xMax, &yMax);
  // Kept as the device has it (y up) until the extractor places the picture.
  picture->clipBox = {xMin, yMin, xMax, yMax};
  picture->zOrder = drawingCounter_++;
  picture->captureIndex = captureCounter_++;
  objects_->push_back(std::move(picture));
  ++pictureCount_;
  // The extractor pairs each picture with the image section that follows its mark.
  const std::string mark = Format("\n%s%d\n", kPictureMarker, pictureCount_);
  sink_->Append(mark.data(), mark.size());
}

void CPicturePSOutputDev::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height,
                                        bool invert, bool interpolate, bool inlineImg) {
  // Image masks are always captured as transparent pictures.
  CapturePicture(state, /*transparent=*/true);
  PSOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void CPicturePSOutputDev::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                    GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                                    bool inlineImg) {
  // Plain images are transparent only when they carry masked colours.
  CapturePicture(state, /*transparent=*/maskColors != nullptr);
  PSOutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

void CPicturePSOutputDev::drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                          GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr,
                                          int maskWidth, int maskHeight, bool maskInvert, bool maskInterpolate) {
  // Sizes must be positive, the colour map and mask stream present, and each image at most
  // kMaxBlendedPixels. Otherwise the image is drawn without its mask through this class's
  // drawImage, which captures it as an opaque picture.
  const bool usable = width > 0 && height > 0 && maskWidth > 0 && maskHeight > 0 && colorMap != nullptr &&
                      maskStr != nullptr && int64_t{width} * height <= kMaxBlendedPixels &&
                      int64_t{maskWidth} * maskHeight <= kMaxBlendedPixels;
  if (!usable) {
    drawImage(state, ref, str, width, height, colorMap, interpolate, nullptr, false);
    return;
  }
  // Which mask pixels let the image show: a sample of 1 masks out, unless the mask's decoding is inverted.
  std::vector<unsigned char> shows(static_cast<size_t>(maskWidth) * maskHeight, 1);
  {
    ImageStream mask(maskStr, maskWidth, 1, 1);
    mask.reset();
    const unsigned char maskedOut = maskInvert ? 0 : 1;
    for (int y = 0; y < maskHeight; ++y) {
      const unsigned char* line = mask.getLine();
      if (line == nullptr) break;
      for (int x = 0; x < maskWidth; ++x) shows[static_cast<size_t>(y) * maskWidth + x] = line[x] != maskedOut;
    }
    mask.close();
  }
  // Image rows missing at the end of the stream stay white.
  std::vector<unsigned char> image(static_cast<size_t>(width) * height * 3, 255);
  {
    ImageStream stream(str, width, colorMap->getNumPixelComps(), colorMap->getBits());
    stream.reset();
    for (int y = 0; y < height; ++y) {
      const unsigned char* line = stream.getLine();
      if (line == nullptr) break;
      for (int x = 0; x < width; ++x) {
        GfxRGB color;
        colorMap->getRGB(line + static_cast<size_t>(x) * colorMap->getNumPixelComps(), &color);
        unsigned char* out = &image[(static_cast<size_t>(y) * width + x) * 3];
        out[0] = colToByte(color.r);
        out[1] = colToByte(color.g);
        out[2] = colToByte(color.b);
      }
    }
    stream.close();
  }
  // The picture has the finer of the two resolutions; the pixels the mask
  // hides take a colour the image does not use, and that colour is masked,
  // as for an image with masked colours.
  int outWidth = std::max(width, maskWidth);
  int outHeight = std::max(height, maskHeight);
  if (int64_t{outWidth} * outHeight > kMaxBlendedPixels) {
    outWidth = width;
    outHeight = height;
  }
  std::vector<unsigned char> rgb(static_cast<size_t>(outWidth) * outHeight * 3);
  std::vector<bool> hidden(static_cast<size_t>(outWidth) * outHeight);
  // One flag for each of the 2^24 RGB values, set for every colour a visible pixel uses.
  std::vector<bool> used(size_t{1} << 24);
  for (int y = 0; y < outHeight; ++y) {
    // Nearest-neighbour scaling: output row y reads source row y*height/outHeight. Example: mask
    // height 20 and outHeight 50 map y=49 to mask row 19.
    const size_t imageRow = static_cast<size_t>(int64_t{y} * height / outHeight) * width;
    const size_t maskRow = static_cast<size_t>(int64_t{y} * maskHeight / outHeight) * maskWidth;
    for (int x = 0; x < outWidth; ++x) {
      const size_t p = static_cast<size_t>(y) * outWidth + x;
      const unsigned char* in = &image[(imageRow + static_cast<size_t>(int64_t{x} * width / outWidth)) * 3];
      std::copy(in, in + 3, &rgb[p * 3]);
      hidden[p] = !shows[maskRow + static_cast<size_t>(int64_t{x} * maskWidth / outWidth)];
      if (!hidden[p]) used[(size_t{in[0]} << 16) | (size_t{in[1]} << 8) | in[2]] = true;
    }
  }
  // Only values from this start upward are tried; when every one of them is used, the image is
  // drawn without its mask.
  size_t key = 0x00FE01;  // a green hardly any picture has; the next free one otherwise
  while (key < used.size() && used[key]) ++key;
  if (key >= used.size()) {
    drawImage(state, ref, str, width, height, colorMap, interpolate, nullptr, false);
    return;
  }
  const unsigned char keyRgb[3] = {static_cast<unsigned char>(key >> 16), static_cast<unsigned char>(key >> 8),
                                   static_cast<unsigned char>(key)};
  for (size_t p = 0; p < hidden.size(); ++p) {
    if (hidden[p]) std::copy(keyRgb, keyRgb + 3, &rgb[p * 3]);
  }
  Object decode(objNull);
  // An 8-bit DeviceRGB map with default decoding, matching the byte triples in `rgb`; when it
  // cannot be made, nothing is drawn.
  GfxImageColorMap rgbMap(8, &decode, new GfxDeviceRGBColorSpace());
  if (!rgbMap.isOk()) return;
  // Each component's low and high bound are both the key, so only exactly the key colour is masked
  // out.
  const int maskColors[6] = {keyRgb[0], keyRgb[0], keyRgb[1], keyRgb[1], keyRgb[2], keyRgb[2]};
  // The stream reads `rgb` in place, which stays alive until drawImage returns.
  MemStream masked(reinterpret_cast<const char*>(rgb.data()), 0, static_cast<Goffset>(rgb.size()), Object(objNull));
  // This goes through the class's drawImage, so the picture is captured once, as transparent, at
  // the output size.
  drawImage(state, ref, &masked, outWidth, outHeight, &rgbMap, interpolate, maskColors, false);
}

// A soft mask becomes no real transparency: each pixel is blended over white by the mask's opacity
// and drawn as an opaque image at the image's own size. Example: opacity 128 over black gives (0 +
// 255*127)/255 = 127.
void CPicturePSOutputDev::drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                              GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr,
                                              int maskWidth, int maskHeight, GfxImageColorMap* maskColorMap,
                                              bool /*maskInterpolate*/) {
  const bool usable = width > 0 && height > 0 && maskWidth > 0 && maskHeight > 0 && colorMap != nullptr &&
                      maskColorMap != nullptr && int64_t{width} * height <= kMaxBlendedPixels &&
                      int64_t{maskWidth} * maskHeight <= kMaxBlendedPixels;
  if (!usable) {
    drawImage(state, ref, str, width, height, colorMap, interpolate, nullptr, false);
    return;
  }
  // Opacity of every mask pixel, 0 to 255.
  std::vector<unsigned char> alpha(static_cast<size_t>(maskWidth) * maskHeight, 255);
  {
    ImageStream mask(maskStr, maskWidth, maskColorMap->getNumPixelComps(), maskColorMap->getBits());
    mask.reset();
    for (int y = 0; y < maskHeight; ++y) {
      const unsigned char* line = mask.getLine();
      if (line == nullptr) break;
      for (int x = 0; x < maskWidth; ++x) {
        GfxGray gray;
        maskColorMap->getGray(line + static_cast<size_t>(x) * maskColorMap->getNumPixelComps(), &gray);
        alpha[static_cast<size_t>(y) * maskWidth + x] = colToByte(gray);
      }
    }
    mask.close();
  }
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3, 255);
  {
    ImageStream image(str, width, colorMap->getNumPixelComps(), colorMap->getBits());
    image.reset();
    for (int y = 0; y < height; ++y) {
      const unsigned char* line = image.getLine();
      if (line == nullptr) break;
      // The mask is scaled to the image by nearest neighbour, in the same way as in
      // drawMaskedImage.
      const size_t maskRow = static_cast<size_t>(int64_t{y} * maskHeight / height) * maskWidth;
      for (int x = 0; x < width; ++x) {
        GfxRGB color;
        colorMap->getRGB(line + static_cast<size_t>(x) * colorMap->getNumPixelComps(), &color);
        const unsigned a = alpha[maskRow + static_cast<size_t>(int64_t{x} * maskWidth / width)];
        unsigned char* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        out[0] = static_cast<unsigned char>((colToByte(color.r) * a + 255 * (255 - a)) / 255);
        out[1] = static_cast<unsigned char>((colToByte(color.g) * a + 255 * (255 - a)) / 255);
        out[2] = static_cast<unsigned char>((colToByte(color.b) * a + 255 * (255 - a)) / 255);
      }
    }
    image.close();
  }
  Object decode(objNull);
  GfxImageColorMap rgbMap(8, &decode, new GfxDeviceRGBColorSpace());
  if (!rgbMap.isOk()) return;
  MemStream blended(reinterpret_cast<const char*>(rgb.data()), 0, static_cast<Goffset>(rgb.size()), Object(objNull));
  drawImage(state, ref, &blended, width, height, &rgbMap, interpolate, nullptr, false);
}

// The flag is set before the base device handles the glyph and stays set until the next startPage.
void CPicturePSOutputDev::type3D0(GfxState* state, double wx, double wy) {
  inType3Glyph_ = true;
  PSOutputDev::type3D0(state, wx, wy);
}

// Same as type3D0, for glyphs that carry a bounding box.
void CPicturePSOutputDev::type3D1(GfxState* state, double wx, double wy, double llx, double lly, double urx,
                                  double ury) {
  inType3Glyph_ = true;
  PSOutputDev::type3D1(state, wx, wy, llx, lly, urx, ury);
}

}  // namespace malvo
