#pragma once
// A page whose drawings would be more shapes than a word processor opens in
// reasonable time gets them as one picture instead: the captured drawing
// fragments are drawn by Ghostscript on a transparent page of the page's
// size, at the resolution of the conversion (one pixel a layout unit), and
// the picture takes the drawings' place behind the text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/rtf_shape.h"

namespace malvo {

/// Above these a page's drawings (and its pictures, each counting as a
/// shape) become one picture. LibreOffice 7.4 opens and prints a page of 100
/// freeform shapes in its start-up time, 1000 in 2.7 times and 3000 in 16
/// times that, and the time grows with the document's shapes, not the
/// page's: once the document has 600, every page with more than a few is
/// drawn as a picture (100 pages of 150 small pictures each opened in 38 s
/// with a budget of 1,200, in 21 s with 600). A page of 570 merged shapes
/// with 120,000 vertices (a chart and shaded 3-D figures) opens in 1.3 times
/// LibreOffice's own PDF import of it, and keeps its thin lines, which a
/// picture at the conversion's resolution loses.
inline constexpr size_t kMaxPageDrawingShapes = 600;
inline constexpr size_t kMaxPageDrawingPoints = 150000;
inline constexpr size_t kDocumentDrawingShapes = 600;
inline constexpr size_t kMaxPageDrawingShapesPastBudget = 30;

/// The shapes the page's drawings would be written as, and their vertices.
struct CDrawingWeight {
  size_t shapes = 0;
  size_t points = 0;
};

/// Prepares the drawings among `objects` for a page of `width` x `height`
/// layout units and weighs them as the writer would write them.
CDrawingWeight WeighDrawings(const std::vector<CRtfShpObject*>& objects, int32_t width, int32_t height);

/// Whether drawings of `weight` are drawn as one picture, after
/// `documentShapes` shapes in the document so far.
bool DrawAsPicture(const CDrawingWeight& weight, size_t documentShapes);

/// The PostScript program that draws the drawing fragments of `drawings`
/// (in order) on a transparent page of `width` x `height` points, one point
/// a layout unit. A fragment that fails is left out; the others are drawn.
std::string DrawingsProgram(const std::vector<const CRtfLine*>& drawings, int32_t width, int32_t height);

/// The picture record that covers a page of `width` x `height` layout units,
/// upright and transparent, at the layer `zOrder`.
std::unique_ptr<CRtfImage> PagePicture(int32_t width, int32_t height, int32_t zOrder);

}  // namespace malvo
