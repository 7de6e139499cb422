#include "rtf/rtf_freeform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/rect.h"
#include "platform/strings.h"

namespace malvo {

namespace {

// Segment codes of a freeform path: start at the first vertex, introduce the
// next vertex, a straight segment to one vertex, close, end.
constexpr const char* kSegmentStart = "16384;";
constexpr const char* kSegmentVertexAndLine = "45824;1;";
constexpr const char* kSegmentVertex = "45824;";
constexpr const char* kSegmentClose = "24577;";
constexpr const char* kSegmentEnd = "32768";
// A rectangle thinner than this (layout units) gets an outline in its fill colour.
constexpr double kThinExtent = 2.0;
constexpr int kCurvePoints = 20;
constexpr double kCurveStep = 0.05;

// A path point on the page. Points far off any page are kept at a bound, so
// that differences of coordinates and their twips stay within 32 bits.
CPointD Transform(const CMatrix& m, double pageHeight, double x, double y) {
  const double bound = kMaxCoordinate;
  const auto keep = [bound](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -bound, bound); };
  return {keep(m[0] * x + m[2] * y + m[4]), keep(pageHeight - (m[1] * x + m[3] * y + m[5]))};
}

// Rounds a layout coordinate to a whole unit, saturating.
int32_t RoundUnit(double value) { return TruncSaturated(value + 0.5); }

// The corners of the rectangle x, y, w, h as the page shows it. Under an
// upright or quarter-turned matrix they are its bounding box from the top-left
// corner: top left, bottom left, bottom right, top right, top left again;
// under any other matrix the four transformed corners, closed.
std::vector<CPointD> RectangleCorners(const CMatrix& m, double pageHeight, double x, double y, double w, double h,
                                      int32_t rotation, bool& thin) {
  if (w < 0) {
    x -= std::fabs(w);
    w = std::fabs(w);
  }
  if (h < 0) {
    y -= std::fabs(h);
    h = std::fabs(h);
  }
  const CPointD p1 = Transform(m, pageHeight, x, y);
  const CPointD p2 = Transform(m, pageHeight, x, y + h);
  const CPointD p3 = Transform(m, pageHeight, x + w, y + h);
  const CPointD p4 = Transform(m, pageHeight, x + w, y);
  const bool axisAligned = (m[1] == 0 && m[2] == 0) || (m[0] == 0 && m[3] == 0);
  if (!axisAligned) return {p1, p2, p3, p4, p1};

  const double left = std::min({p1.x, p2.x, p3.x, p4.x});
  const double top = std::min({p1.y, p2.y, p3.y, p4.y});
  const double sx = std::max({p1.x, p2.x, p3.x, p4.x}) - left;
  const double sy = std::max({p1.y, p2.y, p3.y, p4.y}) - top;
  if (rotation == 90 || rotation == 270) {
    if (sx <= kThinExtent || sy <= kThinExtent) thin = true;
  } else if ((sx != 0 && sx < kThinExtent) || (sy != 0 && sy < kThinExtent)) {
    thin = true;
  }
  const CPointD origin{left, top};
  return {origin, {left, top + sy}, {left + sx, top + sy}, {left + sx, top}, origin};
}

}  // namespace

std::vector<CPointD> FlattenCurve(const CPointD& p0, const CPointD& p1, const CPointD& p2, const CPointD& p3) {
  std::vector<CPointD> points;
  points.reserve(kCurvePoints);
  double t = kCurveStep;
  for (int i = 0; i < kCurvePoints; ++i, t += kCurveStep) {
    const double u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
    points.push_back({b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
  }
  // The sum of the steps falls a little short of 1: the curve ends at its end point.
  points.back() = p3;
  return points;
}

bool ClipPoint(CRtfLine& drawing, CPointD& point, bool stroke) {
  const CClipBox& box = drawing.clipBox;
  if (box.x0 == 0 && box.y0 == 0 && box.x1 == drawing.pageWidth && box.y1 == drawing.pageHeight) return true;
  const int32_t x = TruncSaturated(point.x);
  const int32_t y = TruncSaturated(point.y);
  const bool outsideX = x < box.x0 || x > box.x1;
  const bool outsideY = y < box.y0 || y > box.y1;
  if (!outsideX && !outsideY) return true;
  drawing.clipped = 1;
  if (stroke && outsideX && outsideY) return false;
  point.x = std::clamp(point.x, box.x0, std::max(box.x0, box.x1));
  point.y = std::clamp(point.y, box.y0, std::max(box.y0, box.y1));
  return true;
}

std::vector<CSubpath> BuildSubpaths(CRtfLine& drawing, uint32_t pageHeight, std::string_view path,
                                   const CMatrix& matrix, std::string_view paintOperator, bool& thin) {
  const double height = static_cast<double>(pageHeight);
  const bool stroke = paintOperator == "S";
  std::vector<CSubpath> subpaths;
  CSubpath current;
  bool currentClipped = false;
  bool currentThin = false;

  // A finished subpath is kept unless the clip box squeezed it to a line
  // outside the visible area. A fill closes each of its subpaths.
  auto finish = [&]() {
    // A lone move draws nothing.
    if (current.points.size() >= 2) {
      if (!stroke && !(current.points.back() == current.points.front())) {
        current.points.push_back(current.points.front());
        current.closed = true;
      }
      double minX = current.points.front().x, maxX = minX, minY = current.points.front().y, maxY = minY;
      for (const CPointD& p : current.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
      }
      const bool squeezed = RoundUnit(maxX) == RoundUnit(minX) || RoundUnit(maxY) == RoundUnit(minY);
      if (!(currentClipped && squeezed && !currentThin)) {
        if (currentThin) thin = true;
        subpaths.push_back(std::move(current));
      }
    }
    current = CSubpath{};
    currentClipped = false;
    currentThin = false;
  };
  auto keep = [&](CPointD point) {
    const uint8_t before = drawing.clipped;
    drawing.clipped = 0;
    if (ClipPoint(drawing, point, stroke)) current.points.push_back(point);
    if (drawing.clipped) currentClipped = true;
    drawing.clipped = static_cast<uint8_t>(before | drawing.clipped);
  };

  size_t position = 0;
  while (position < path.size()) {
    const size_t lineStart = position;
    size_t feed = path.find('\n', position);
    if (feed == std::string_view::npos) feed = path.size();
    position = std::min(feed + 1, path.size());
    const std::string_view line = TrimView(path.substr(lineStart, feed - lineStart));
    if (line.empty()) continue;
    const size_t blank = line.find_last_of(" \t");
    const std::string_view op = blank == std::string_view::npos ? line : line.substr(blank + 1);
    const std::vector<double> numbers =
        blank == std::string_view::npos ? std::vector<double>{} : ParseNumbers(line.substr(0, blank));

    if (op == "m") {
      // A move starts a subpath of its own; the current point stays where
      // the last one ended when the move has no coordinates.
      finish();
      if (numbers.size() >= 2) keep(Transform(matrix, height, numbers[0], numbers[1]));
    } else if (op == "l" || op == "c") {
      // After a close the next segment starts a new subpath at the closed one's start.
      if (current.closed) {
        const CPointD start = current.points.front();
        finish();
        current.points.push_back(start);
      }
      std::vector<CPointD> t;
      for (size_t i = 0; i + 1 < numbers.size(); i += 2) t.push_back(Transform(matrix, height, numbers[i], numbers[i + 1]));
      if (op == "c" && t.size() >= 3) {
        // Without a current point the curve starts at its first control point.
        if (current.points.empty()) keep(t[0]);
        const CPointD start = current.points.empty() ? t[0] : current.points.back();
        t = FlattenCurve(start, t[0], t[1], t[2]);
      }
      for (const CPointD& point : t) keep(point);
    } else if (op == "re") {
      finish();
      if (numbers.size() >= 4) {
        bool rectangleThin = false;
        for (const CPointD& corner : RectangleCorners(matrix, height, numbers[0], numbers[1], numbers[2], numbers[3],
                                                      drawing.rotation, rectangleThin)) {
          keep(corner);
        }
        currentThin = rectangleThin;
        // A rectangle is a closed subpath of its own.
        current.closed = !current.points.empty() && current.points.front() == current.points.back();
      }
      finish();
    } else if (op == "h") {
      if (!current.points.empty()) {
        if (!(current.points.back() == current.points.front())) current.points.push_back(current.points.front());
        current.closed = true;
      }
    }
  }
  finish();
  return subpaths;
}

CFreeform EncodeFreeform(CRtfLine& drawing, const std::vector<CSubpath>& subpaths) {
  CFreeform result;
  size_t n = 0;
  size_t segmentCount = 1;
  bool first = true;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const CSubpath& subpath : subpaths) {
    if (subpath.points.empty()) continue;
    n += subpath.points.size();
    segmentCount += 2 * subpath.points.size() + (subpath.closed ? 1 : 0);
    for (const CPointD& p : subpath.points) {
      if (first) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        first = false;
      }
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  if (n == 0) return result;

  // Each subpath starts with a move to its first vertex, introduces and
  // joins every following one by a straight segment, and is closed back to
  // its own first vertex when it is closed.
  std::string segmentText;
  segmentText.reserve(n * 8 + subpaths.size() * 14 + 16);
  result.vertices.reserve(n * 14 + 16);
  result.vertices = Format("8;%zu;", n);
  char point[48];
  for (const CSubpath& subpath : subpaths) {
    if (subpath.points.empty()) continue;
    segmentText += kSegmentStart;
    for (size_t i = 1; i < subpath.points.size(); ++i) segmentText += kSegmentVertexAndLine;
    segmentText += kSegmentVertex;
    if (subpath.closed) segmentText += kSegmentClose;
    for (const CPointD& p : subpath.points) {
      std::snprintf(point, sizeof point, "(%d,%d);", ToTwips(RoundUnit(p.x - minX)), ToTwips(RoundUnit(p.y - minY)));
      result.vertices += point;
    }
  }
  segmentText += kSegmentEnd;
  result.segments = Format("2;%zu;", segmentCount) + segmentText;

  drawing.box = {RoundUnit(minX), RoundUnit(minY), RoundUnit(maxX), RoundUnit(maxY)};
  result.left = ToTwips(drawing.box.left);
  result.top = ToTwips(drawing.box.top);
  result.right = ToTwips(drawing.box.right);
  result.bottom = ToTwips(drawing.box.bottom);
  return result;
}

CFreeform BuildFreeform(CRtfLine& drawing, uint32_t pageHeight, std::string_view path, const CMatrix& matrix,
                        std::string_view paintOperator) {
  bool thin = false;
  CFreeform result = EncodeFreeform(drawing, BuildSubpaths(drawing, pageHeight, path, matrix, paintOperator, thin));
  result.thin = thin;
  return result;
}

}  // namespace malvo
