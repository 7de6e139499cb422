#pragma once
// A page's graphics written economically. A word processor's time to open a
// document grows with the number of shapes, hardly with their size, so the
// drawings of one paint are written as one freeform shape with many
// subpaths wherever that draws the same page: the merged drawings must not
// overlap each other (a freeform shape is filled even-odd) nor anything
// painted between them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/rtf_page.h"
#include "model/rtf_shape.h"

namespace malvo {

/// One shape to write: a picture, or one or more prepared drawings of the
/// same paint written as one freeform shape at the first one's layer.
struct CPlannedShape {
  std::vector<CRtfShpObject*> members;  ///< in capture order; not owned
  size_t points = 0;                    ///< vertices of the merged drawings
};

/// Merged shapes hold at most this many vertices.
inline constexpr size_t kMaxMergedPoints = 60000;

/// The shapes the page's `graphics` (in capture order, drawings prepared for
/// a page of `pageWidth` x `pageHeight` layout units) are written as, in
/// writing order. A drawing joins the newest of the last few shapes of its
/// paint whose drawings (for a fill) its box does not overlap, nor anything
/// of another colour written after that shape began; otherwise it begins a
/// shape of its own.
std::vector<CPlannedShape> PlanPageShapes(const std::vector<CRtfShpObject*>& graphics, int32_t pageWidth,
                                          int32_t pageHeight);

/// The shape groups of the page's graphics as PlanPageShapes plans them:
/// pictures as pictures, a drawing alone as its prepared text, merged
/// drawings as one freeform shape.
std::string WritePageShapes(const CRtfPage& page);

}  // namespace malvo
