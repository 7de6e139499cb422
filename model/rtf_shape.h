#pragma once
// Graphic objects of a page: drawings captured while a page is rendered, and
// pictures. The process-wide list that captures them owns them; a page only
// refers to the ones it takes.

#include <cstdint>
#include <string>

#include "model/rect.h"

namespace malvo {

/// Base of every graphic object of a page.
class CRtfShpObject {
 public:
  CRtfShpObject() = default;
  CRtfShpObject(const CRtfShpObject&) = delete;
  CRtfShpObject& operator=(const CRtfShpObject&) = delete;
  virtual ~CRtfShpObject() = default;
};

/// Kinds of graphic objects.
enum EShapeKind : int32_t {
  kShapePicture = 1,
  kShapeDrawing = 2,
};

/// One captured drawing operation (a stroke or a fill) and the RTF shape
/// text prepared from it for the page that takes it.
class CRtfLine : public CRtfShpObject {
 public:
  int32_t kind = kShapeDrawing;
  int32_t rotation = 0;
  int32_t zOrder = 0;        ///< drawing counter at capture, written as \shpz
  int32_t captureIndex = 0;  ///< second capture counter; kept, not written
  CRect box;                 ///< bounding box in layout units, set when the shape is prepared
  int32_t lineWidth = 0;
  std::string fragment;      ///< the captured PostScript fragment
  std::string shapeText;     ///< prepared RTF shape groups
  int32_t pageWidth = 612;
  int32_t pageHeight = 792;
};

}  // namespace malvo
