#pragma once
// The geometry of drawing shapes: the subpaths of a captured PostScript path
// turned into the vertex and segment lists of a freeform shape (shapePath 4)
// in page coordinates, with its bounding box. One shape may hold the
// subpaths of several paths.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/rtf_shape.h"

namespace malvo {

/// A PostScript matrix a, b, c, d, e, f.
using CMatrix = std::array<double, 6>;

/// One freeform shape.
struct CFreeform {
  std::string vertices;  ///< "8;n;(x,y);..." in twips from the shape's top-left corner; empty without points
  std::string segments;  ///< "2;count;" then per subpath "16384;45824;1;...;45824;[24577;]", then "32768"
  int32_t left = 0, top = 0, right = 0, bottom = 0;  ///< shape box in twips
  bool thin = false;     ///< a rectangle thinner than 2 units: outline it so that it stays visible
};

/// The subpaths of the path text ("m", "l", "c", "re", "h" lines; others are
/// ignored). Path coordinates go through `matrix` and are flipped against the
/// page height (`pageHeight`, layout units); every point is kept inside the
/// drawing's clip box, and a subpath that the clip box squeezed to a line is
/// left out. A fill ("f", "f*", "Sf") closes each subpath. `thin` is set when
/// a rectangle thinner than 2 units is among them.
std::vector<CSubpath> BuildSubpaths(CRtfLine& drawing, uint32_t pageHeight, std::string_view path,
                                    const CMatrix& matrix, std::string_view paintOperator, bool& thin);

/// The shape of the subpaths, each with a move of its own. Sets the
/// drawing's `box` (layout units) when there are points; without points the
/// vertex list is empty.
CFreeform EncodeFreeform(CRtfLine& drawing, const std::vector<CSubpath>& subpaths);

/// BuildSubpaths and EncodeFreeform in one: the shape of the whole path.
CFreeform BuildFreeform(CRtfLine& drawing, uint32_t pageHeight, std::string_view path, const CMatrix& matrix,
                        std::string_view paintOperator);

/// The 20 points of the cubic Bezier curve p0..p3 for t = 0.05, 0.10, ... 1.00
/// (p0 itself is not repeated).
std::vector<CPointD> FlattenCurve(const CPointD& p0, const CPointD& p1, const CPointD& p2, const CPointD& p3);

/// Keeps a point inside the drawing's clip box: true when the point is kept
/// (moved into the box if it lay outside), false when a stroke's point lies
/// outside in both directions and is left out. A clip box that is the whole
/// page accepts every point unchanged. Sets the drawing's `clipped` flag
/// whenever a point was moved or left out.
bool ClipPoint(CRtfLine& drawing, CPointD& point, bool stroke);

}  // namespace malvo
