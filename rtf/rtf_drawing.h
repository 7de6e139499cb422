#pragma once
// Drawings of a page as RTF shapes: the captured PostScript fragment of a
// stroke or fill (graphics state, colours, line width, dashing, path) turned
// into freeform shape groups behind the text.

#include <cstdint>
#include <string>

#include "model/rtf_page.h"
#include "model/rtf_shape.h"
#include "rtf/rtf_freeform.h"

namespace malvo {

/// The next identifier of the process-wide counter shared by drawing and
/// picture shapes: 2028 for the first shape of the process; never reset.
int32_t NextShapeId();

/// Prepares the drawing's shape text for the page (its size and clip box
/// come from the page); false when there is nothing to write.
bool PrepareDrawing(CRtfLine& drawing, const CRtfPage& page);

/// PrepareDrawing without the shape text (and without drawing a shape
/// identifier): the drawing's box, subpaths, paint and vertex count only.
bool ReadDrawing(CRtfLine& drawing, const CRtfPage& page);

/// The part of ConvertFragment that reads the fragment; false when it draws nothing.
bool ReadFragment(CRtfLine& drawing, const CRtfPage& page);

/// The shape group of the drawing's fragment, one freeform shape holding all
/// its subpaths; "" when the fragment draws nothing visible (a white
/// even-odd fill, a path without points).
///
/// The fragment's lines, each ending in a line feed:
///   clip path lines and "W" or "W*" (ignored)
///   "[a b c d e f] cm"   the transformation matrix (layout units, y up)
///   "[dash...] phase d", "n i", "n j", "n J", "n M", "w w"
///   "v g" / "r g b rg" / "c m y k k"  fill colour; "G", "RG", "K" for the stroke
///   "x0 y0 x1 y1 clipbox"  the page's clip box in layout units, y up (optional)
///   path lines: "x y m", "x y l", "x1 y1 x2 y2 x3 y3 c", "x y w h re", "h"
///   paint operator: "S", "Sf" (a stroke inside a Type 3 glyph, written as a fill), "f" or "f*"
/// Also fills the drawing's `subpaths` and `paint` (both empty when nothing
/// is drawn), from which a page may write it merged with others.
std::string ConvertFragment(CRtfLine& drawing, const CRtfPage& page);

/// The shape group of one freeform shape painted with `paint`, with the
/// next shape identifier and the layer `zOrder`.
std::string WriteDrawingShape(const CDrawingPaint& paint, const CFreeform& shape, int32_t zOrder);

}  // namespace malvo
