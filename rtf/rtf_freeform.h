#pragma once
// The geometry of one drawing shape: a subpath of a captured PostScript path
// turned into the vertex and segment lists of a freeform shape (shapePath 4)
// in page coordinates, with its bounding box.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/rtf_shape.h"

namespace malvo {

/// A point in layout units, y growing downwards.
struct CPointD {
  double x = 0;
  double y = 0;
  friend bool operator==(const CPointD&, const CPointD&) = default;
};

/// A PostScript matrix a, b, c, d, e, f.
using CMatrix = std::array<double, 6>;

/// One freeform shape built from the path text.
struct CFreeform {
  std::string vertices;  ///< "8;n;(x,y);..." in twips from the shape's top-left corner; empty without points
  std::string segments;  ///< "2;count;16384;...;32768"
  int32_t left = 0, top = 0, right = 0, bottom = 0;  ///< shape box in twips
  size_t next = 0;       ///< offset in the path text where the next shape starts; 0 when the path is done
  bool thin = false;     ///< a rectangle thinner than 2 units: outline it so that it stays visible
};

/// Builds the shape of the path text's first subpath (or, for a fill, of its
/// first run of closed subpaths). Path coordinates go through `matrix` and
/// are flipped against the page height; every point is kept inside the
/// drawing's clip box. Sets the drawing's `box` (layout units) when the shape
/// has points. `pageHeight` is the page's height in layout units.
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
