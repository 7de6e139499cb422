#pragma once
// The engine's PostScript device as the picture step uses it: while it
// writes a page's PostScript (without any text), every image it draws is
// captured as a picture record, marked in the file so that the image's
// section can be cut out again, and every stroke and fill is captured as a
// drawing record with a PostScript fragment of its graphics state and path.

#include <cstdio>
#include <string>

#include <PSOutputDev.h>

#include "model/rtf_shape.h"

namespace malvo {

/// Comment line written into the page file just before the image section of
/// captured picture n (counted from 1 on the page): "%MalvoPicture n".
inline constexpr const char* kPictureMarker = "%MalvoPicture ";

/// Where the device's PostScript goes: the whole page file, gathered in
/// memory (the device writes a character at a time) so that it is written
/// once and the image sections are cut from it without reading it back. It
/// must outlive the device, whose destructor writes the file's end.
struct CPageFileSink {
  std::string text;
  void Append(const char* data, size_t length);
};

class CPicturePSOutputDev : public PSOutputDev {
 public:
  /// Writes the page `pageNumber` of `doc` into `sink` (not owned) on a paper of
  /// the given size in points; captures into `objects` (not owned).
  CPicturePSOutputDev(CPageFileSink* sink, PDFDoc* document, int pageNumber, int paperW, int paperH,
                      CGraphicObjectList* objects);
  ~CPicturePSOutputDev() override;

  /// The definitions a page file of the device calls (the engine's procset),
  /// for drawing a page file on its own.
  static std::string Procset(PDFDoc* document, int pageNumber, int paperW, int paperH);

  void startPage(int pageNum, GfxState* state, XRef* xrefA) override;
  void endPage() override;

  void stroke(GfxState* state) override;
  void fill(GfxState* state) override;
  void eoFill(GfxState* state) override;
  void clip(GfxState* state) override;
  void eoClip(GfxState* state) override;
  /// A smooth shading is kept as a fill of its clip region in the colour
  /// halfway through the shading: a drawing shape cannot blend colours.
  bool axialShadedFill(GfxState* state, GfxAxialShading* shading, double tMin, double tMax) override;
  bool radialShadedFill(GfxState* state, GfxRadialShading* shading, double sMin, double sMax) override;

  /// Text is not written: the page's text reaches the document another way.
  /// So neither is the text state.
  void drawString(GfxState* state, const GooString* s) override;
  void updateFont(GfxState* /*state*/) override {}
  void updateTextMat(GfxState* /*state*/) override {}
  void updateCharSpace(GfxState* /*state*/) override {}
  void updateRender(GfxState* /*state*/) override {}
  void updateRise(GfxState* /*state*/) override {}
  void updateWordSpace(GfxState* /*state*/) override {}
  void updateHorizScaling(GfxState* /*state*/) override {}
  void updateTextPos(GfxState* /*state*/) override {}
  void updateTextShift(GfxState* /*state*/, double /*shift*/) override {}
  void saveTextPos(GfxState* /*state*/) override {}
  void restoreTextPos(GfxState* /*state*/) override {}
  void beginTextObject(GfxState* /*state*/) override {}
  void endTextObject(GfxState* /*state*/) override {}

  void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                     bool interpolate, bool inlineImg) override;
  void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                 bool interpolate, const int* maskColors, bool inlineImg) override;
  /// An image with an explicit mask (another image) is drawn as an image
  /// whose hidden pixels take a colour it does not use, that colour masked:
  /// the device's own way of drawing it leaves no image section to cut out.
  void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                       GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth, int maskHeight,
                       bool maskInvert, bool maskInterpolate) override;

  /// The device cannot draw a soft mask; the image is blended with the page's
  /// white through its mask here and drawn as a plain RGB image.
  void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                           GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                           int maskHeight, GfxImageColorMap* maskColorMap, bool maskInterpolate) override;

  void type3D0(GfxState* state, double wx, double wy) override;
  void type3D1(GfxState* state, double wx, double wy, double llx, double lly, double urx, double ury) override;

  /// Number of pictures captured so far.
  int PictureCount() const { return pictureCount_; }
  /// Size of the page as shown, in layout units; 0 before the page starts.
  int32_t PageWidth() const { return pageWidth_; }
  int32_t PageHeight() const { return pageHeight_; }


 private:
  /// The drawing fragment of the current path painted with `paintOperator`.
  std::string BuildFragment(GfxState* state, const char* paintOperator, bool withClip) const;
  void CaptureDrawing(GfxState* state, const char* paintOperator, bool withClip);
  /// `transparent`: only the pixels the image paints show.
  void CapturePicture(GfxState* state, bool transparent);
  void CaptureShading(GfxState* state, GfxUnivariateShading* shading);

  CPageFileSink* sink_;            ///< not owned
  CGraphicObjectList* objects_;    ///< where captures go; not owned
  int drawingCounter_ = 0;         ///< written as \shpz
  int captureCounter_ = 0;
  int pictureCount_ = 0;
  int32_t pageWidth_ = 0;
  int32_t pageHeight_ = 0;
  bool inPage_ = false;            ///< between startPage and endPage: the page's own content
  bool inType3Glyph_ = false;      ///< a Type 3 glyph procedure is being drawn
  std::string clipPath_;           ///< path text of the last clip
  std::string eoClipPath_;         ///< path text of the last even-odd clip
  std::string clipMatrix_;         ///< the matrix the last clip path was given under
  double clipPathBox_[4] = {};     ///< the last clip path's box on the page (layout units, y up)
};

}  // namespace malvo
