#pragma once
// Graphic objects of a page: drawings and pictures captured while a page is
// rendered through the PostScript device. The list that captures them owns
// them; a page only refers to the ones it takes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/rect.h"

namespace malvo {

/// Kinds of graphic objects.
enum EShapeKind : int32_t {
  kShapePicture = 1,
  kShapeDrawing = 2,
};

/// Base of every graphic object of a page.
class CRtfShpObject {
 public:
  explicit CRtfShpObject(int32_t objectKind) : kind(objectKind) {}
  CRtfShpObject(const CRtfShpObject&) = delete;
  CRtfShpObject& operator=(const CRtfShpObject&) = delete;
  virtual ~CRtfShpObject() = default;

  int32_t kind;              ///< EShapeKind
  int32_t zOrder = 0;        ///< drawing counter of the page's device at capture, written as \shpz
  int32_t captureIndex = 0;  ///< second capture counter; kept, not written
};

/// A clip box in layout units, y growing downwards: (x0, y0) top left, (x1, y1) bottom right.
struct CClipBox {
  double x0 = 0;
  double y0 = 0;
  double x1 = 612;
  double y1 = 792;
};

/// A point in layout units, y growing downwards.
struct CPointD {
  double x = 0;
  double y = 0;
  friend bool operator==(const CPointD&, const CPointD&) = default;
};

/// One subpath on the page: its points in layout units, and whether it is
/// closed (its last point then repeats its first).
struct CSubpath {
  std::vector<CPointD> points;
  bool closed = false;
};

/// How a drawing paints its path: what one freeform shape shares among the
/// subpaths it holds. Colours are RTF shape colours (red + 256 green + 65536 blue).
struct CDrawingPaint {
  bool fill = false;        ///< the shape is filled with fillColor
  bool stroke = false;      ///< the shape is outlined with strokeColor, lineWidth, dashing
  bool outlined = false;    ///< a thin fill outlined in its own colour so that it stays visible
  int32_t fillColor = 0;
  int32_t strokeColor = 0;
  int32_t lineWidth = 0;    ///< English Metric Units
  int32_t dashing = 0;      ///< lineDashing
  friend bool operator==(const CDrawingPaint&, const CDrawingPaint&) = default;
};

/// One captured drawing operation (a stroke or a fill) and the RTF shape
/// text prepared from it for the page that takes it.
class CRtfLine : public CRtfShpObject {
 public:
  CRtfLine() : CRtfShpObject(kShapeDrawing) {}

  int32_t rotation = 0;       ///< 0, 90, 180 or 270, from the fragment's matrix
  CRect box;                  ///< box of the last shape built, in layout units; set when prepared
  int32_t lineWidth = 0;      ///< line width at capture, truncated; not written
  std::string fragment;       ///< the captured PostScript fragment
  std::string shapeText;      ///< prepared RTF shape group
  std::vector<CSubpath> subpaths;  ///< the prepared shape's subpaths on the page
  size_t pointCount = 0;      ///< vertices of the prepared shape (kept when the subpaths are let go)
  CDrawingPaint paint;        ///< how the prepared shape paints them
  CClipBox clipBox;           ///< points are kept inside it; the whole page unless the page clipped the drawing
  std::string paintOperator;  ///< last line of the fragment: "S", "Sf", "f" or "f*"
  uint8_t clipped = 0;        ///< set when a point was moved into the clip box or left out
  uint8_t thin = 0;           ///< set by the freeform builder for a rectangle thinner than 2 units
  int32_t pageWidth = 612;    ///< page size in layout units, taken when prepared
  int32_t pageHeight = 792;
};

/// One captured picture: where the page draws an image, and the picture
/// file that Ghostscript made of it.
class CRtfImage : public CRtfShpObject {
 public:
  CRtfImage();
  ~CRtfImage() override;

  /// Number of picture records that exist in the process.
  static int32_t LiveCount();

  double x = 0;                 ///< left edge on the page, layout units
  double y = 0;                 ///< lower edge, layout units measured upward from the page's bottom
  float a = 0, b = 0, c = 0, d = 0;  ///< size of the placed picture: width a, height d (b = c = 0 once placed)
  int32_t orientation = 0;      ///< 2, 3, 4, 5 or 7: how the page's last "cm" turned the image
  std::string matrixText;       ///< the transformation matrix at capture, "[%g %g %g %g %g %g]"
  std::string fillColor;        ///< fill colour line at capture ("0 g", "1 0 0 rg", ...), for image masks
  /// Only the pixels the image paints show (an image mask, or an image with
  /// masked colours): its picture is made with a transparent background.
  bool transparent = false;
  CClipBox clipBox;             ///< the page's clip box at capture, layout units, y up as the device has it
  std::string pictureFile;      ///< the rendered picture file; empty until the picture step made it
  std::string hexFile;          ///< the picture file as hexadecimal text
};

/// The captured graphic objects of the page in hand, in capture order. Owns them.
using CGraphicObjectList = std::vector<std::unique_ptr<CRtfShpObject>>;

/// Non-owning view of a list, as the page takes it.
std::vector<CRtfShpObject*> ViewOf(const CGraphicObjectList& objects);

}  // namespace malvo
