#include "rtf/rtf_page_shapes.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "rtf/rtf_drawing.h"
#include "rtf/rtf_freeform.h"
#include "rtf/rtf_picture.h"

namespace malvo {

namespace {

// Side of the cells (layout units) in which the planner files the boxes it
// has placed, so that a page of many small drawings is checked cell by cell.
constexpr int32_t kCellSize = 24;
// A drawing may join any of the newest this many shapes of its paint: rules
// of a table cross each other, so one shape cannot hold them all, but a few can.
constexpr size_t kShapesTriedPerPaint = 8;
// English Metric Units per layout unit (12700 a point, 2/3 point a unit).
constexpr double kEmuPerUnit = 12700.0 * 2.0 / 3.0;

// The one colour a drawing paints in: a fill's or a stroke's (an outlined
// fill is outlined in its fill colour). Pictures paint in none.
constexpr int64_t kNoInk = -1;
int64_t InkOf(const CDrawingPaint& paint) { return paint.fill ? paint.fillColor : paint.strokeColor; }

bool Overlap(const CRect& a, const CRect& b) {
  return std::min(a.right, b.right) > std::max(a.left, b.left) && std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

// The boxes placed so far, each with the index of the shape it is written in.
class CPlacedBoxes {
 public:
  CPlacedBoxes(int32_t pageWidth, int32_t pageHeight)
      : columns_(std::max(1, pageWidth / kCellSize + 1)), rows_(std::max(1, pageHeight / kCellSize + 1)),
        cells_(static_cast<size_t>(columns_) * rows_), latest_(cells_.size(), 0), used_(cells_.size(), false) {}

  // Whether a box placed in a shape after `shape` (or in `shape` itself when
  // `inShape`) overlaps `box`. Boxes of the ink `ink` do not count outside
  // the shape: which of two drawings of one colour lies above is not seen.
  bool Blocks(const CRect& box, size_t shape, bool inShape, int64_t ink) const {
    bool blocked = false;
    ForCells(box, [&](size_t cell) {
      if (blocked || !used_[cell] || latest_[cell] < shape) return;
      for (uint32_t index : cells_[cell]) {
        const CPlaced& placed = placed_[index];
        const bool later = placed.shape > shape && (placed.ink != ink || ink == kNoInk);
        if ((later || (inShape && placed.shape == shape)) && Overlap(placed.box, box)) {
          blocked = true;
          return;
        }
      }
    });
    return blocked;
  }

  void Add(const CRect& box, size_t shape, int64_t ink) {
    const auto index = static_cast<uint32_t>(placed_.size());
    placed_.push_back({box, shape, ink});
    ForCells(box, [&](size_t cell) {
      cells_[cell].push_back(index);
      latest_[cell] = used_[cell] ? std::max(latest_[cell], shape) : shape;
      used_[cell] = true;
    });
  }

 private:
  struct CPlaced {
    CRect box;
    size_t shape;
    int64_t ink;
  };

  template <typename F>
  void ForCells(const CRect& box, F&& visit) const {
    const auto cellOf = [](int32_t v, int32_t count) { return std::clamp(v / kCellSize, 0, count - 1); };
    const int32_t x0 = cellOf(std::max(box.left, 0), columns_), x1 = cellOf(std::max(box.right, 0), columns_);
    const int32_t y0 = cellOf(std::max(box.top, 0), rows_), y1 = cellOf(std::max(box.bottom, 0), rows_);
    for (int32_t y = y0; y <= y1; ++y) {
      for (int32_t x = x0; x <= x1; ++x) visit(static_cast<size_t>(y) * columns_ + x);
    }
  }

  int32_t columns_;
  int32_t rows_;
  std::vector<std::vector<uint32_t>> cells_;
  std::vector<size_t> latest_;  // the latest shape with a box in the cell
  std::vector<bool> used_;
  std::vector<CPlaced> placed_;
};

// Where a drawing paints: its box, widened by half its line for a stroke.
CRect PaintedBox(const CRtfLine& drawing) {
  CRect box = drawing.box;
  if (drawing.paint.stroke || drawing.paint.outlined) {
    const auto half = static_cast<int32_t>(drawing.paint.lineWidth / kEmuPerUnit / 2) + 1;
    box = {box.left - half, box.top - half, box.right + half, box.bottom + half};
  }
  return box;
}

using CPaintKey = std::tuple<bool, bool, bool, int32_t, int32_t, int32_t, int32_t>;

CPaintKey KeyOf(const CDrawingPaint& p) {
  return {p.fill, p.stroke, p.outlined, p.fillColor, p.strokeColor, p.lineWidth, p.dashing};
}

}  // namespace

std::vector<CPlannedShape> PlanPageShapes(const std::vector<CRtfShpObject*>& graphics, int32_t pageWidth,
                                          int32_t pageHeight) {
  std::vector<CPlannedShape> shapes;
  CPlacedBoxes placed(pageWidth, pageHeight);
  // The newest shapes of each paint, newest last.
  std::map<CPaintKey, std::vector<size_t>> shapesOfPaint;
  for (CRtfShpObject* object : graphics) {
    if (object->kind == kShapePicture) {
      shapes.push_back({{object}, 0});
      placed.Add(PicturePlace(static_cast<const CRtfImage&>(*object), pageHeight), shapes.size() - 1, kNoInk);
      continue;
    }
    if (object->kind != kShapeDrawing) continue;
    const auto& drawing = static_cast<const CRtfLine&>(*object);
    const CRect box = PaintedBox(drawing);
    const size_t points = drawing.pointCount;
    const int64_t ink = InkOf(drawing.paint);
    std::vector<size_t>& ofPaint = shapesOfPaint[KeyOf(drawing.paint)];
    // Subpaths of one fill that overlap would cancel out in an even-odd fill.
    const bool fill = drawing.paint.fill;
    bool merged = false;
    for (auto candidate = ofPaint.rbegin(); points > 0 && candidate != ofPaint.rend(); ++candidate) {
      CPlannedShape& shape = shapes[*candidate];
      if (shape.points + points > kMaxMergedPoints || placed.Blocks(box, *candidate, fill, ink)) continue;
      shape.members.push_back(object);
      shape.points += points;
      placed.Add(box, *candidate, ink);
      merged = true;
      break;
    }
    if (merged) continue;
    shapes.push_back({{object}, points});
    const size_t index = shapes.size() - 1;
    placed.Add(box, index, ink);
    if (points == 0) continue;
    ofPaint.push_back(index);
    if (ofPaint.size() > kShapesTriedPerPaint) ofPaint.erase(ofPaint.begin());
  }
  return shapes;
}

std::string WritePageShapes(const CRtfPage& page) {
  std::string out;
  for (const CPlannedShape& shape : PlanPageShapes(page.graphics, page.box.Width(), page.box.Height())) {
    const CRtfShpObject& first = *shape.members.front();
    if (first.kind == kShapePicture) {
      out += WritePicture(static_cast<const CRtfImage&>(first), page);
      continue;
    }
    const auto& drawing = static_cast<const CRtfLine&>(first);
    if (shape.members.size() == 1) {
      out += drawing.shapeText;
      continue;
    }
    std::vector<CSubpath> subpaths;
    for (const CRtfShpObject* member : shape.members) {
      const auto& subpathsOf = static_cast<const CRtfLine&>(*member).subpaths;
      subpaths.insert(subpaths.end(), subpathsOf.begin(), subpathsOf.end());
    }
    CRtfLine merged;
    out += WriteDrawingShape(drawing.paint, EncodeFreeform(merged, subpaths), drawing.zOrder);
  }
  return out;
}

}  // namespace malvo
