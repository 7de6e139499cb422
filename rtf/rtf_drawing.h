#pragma once
// Drawings of a page as RTF shapes.

#include "model/rtf_page.h"
#include "model/rtf_shape.h"

namespace malvo {

/// Prepares the drawing's shape text for the page; false when there is
/// nothing to write. The converter of captured fragments comes with drawing
/// support; until then a drawing is kept only when it already holds shape text.
inline bool PrepareDrawing(CRtfLine& drawing, CRtfPage& /*page*/) { return !drawing.shapeText.empty(); }

}  // namespace malvo
