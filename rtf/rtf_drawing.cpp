/*
 * Turns a captured drawing record into an RTF freeform shape. ReadDrawing sets the page size and a
 * clip box covering the whole page. ReadFragment then parses the record's PostScript fragment line
 * by line, with the last line as the paint operator, and gathers the matrix, colours, line width,
 * dashing, clip box and path. BuildSubpaths turns the path into points, and EncodeFreeform turns
 * those into vertex and segment lists, which WriteDrawingShape wraps in a shape group with a fresh
 * id from a process-wide atomic counter. PrepareDrawing runs the whole chain and stores the text
 * on the drawing; ConvertFragment skips the page-size and clip reset.
 */
#include "rtf/rtf_drawing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "platform/strings.h"
#include "rtf/rtf_freeform.h"

namespace malvo {

namespace {

// The counter starts here and is incremented before each use.
constexpr int32_t kFirstShapeIdMinusOne = 2027;
// Colours are packed as red + 256 * green + 65536 * blue, so white is 255 + 256*255 + 65536*255.
constexpr int32_t kWhite = 16777215;
// English Metric Units per point, and points per layout unit.
constexpr double kEmuPerPoint = 12700;
constexpr double kPointsPerUnit = 0.6666666666666666;
// lineDashing of a dashed line (Word's "dash").
constexpr int32_t kDashed = 6;

// Atomic so that shapes written from several threads still get distinct ids; the first id handed
// out is 2028.
std::atomic<int32_t> g_shapeId{kFirstShapeIdMinusOne};

// A colour component 0..1 as 0..255, rounded.
int32_t Component(double v) { return std::clamp(TruncSaturated(v * 255 + 0.5), 0, 255); }

// Pure white and black are exact; other grays truncate rather than round, e.g. 0.5 gives 127 in
// each channel, 127 + 256*127 + 65536*127.
int32_t GrayColor(double v) {
  if (v == 1) return kWhite;
  if (v == 0) return 0;
  const int32_t n = TruncSaturated(v * 255) & 0xFF;
  return n + 256 * n + 65536 * n;
}

int32_t RgbColor(const std::vector<double>& v) {
  // Fewer than three components give black.
  if (v.size() < 3) return 0;
  return Component(v[0]) + 256 * Component(v[1]) + 65536 * Component(v[2]);
}

int32_t CmykColor(const std::vector<double>& v) {
  std::vector<double> cmyk = v;
  // Missing components count as 0, so a fragment with only three values is read as having no
  // black.
  cmyk.resize(4, 0.0);
  const double k = cmyk[3];
  // Each channel is 1 minus the ink with black added, e.g. c 0.5 and k 0.2: 0.5*0.8 + 0.2 = 0.6,
  // so red is 255*0.4 + 0.5, which truncates to 102.
  auto channel = [k](double x) { return std::clamp(TruncSaturated(255 * (1 - (x * (1 - k) + k)) + 0.5), 0, 255); };
  return channel(cmyk[0]) + 256 * channel(cmyk[1]) + 65536 * channel(cmyk[2]);
}

// The text between the first "[" and the following "]" (empty without brackets).
std::string_view Bracketed(std::string_view line) {
  const size_t open = line.find('[');
  if (open == std::string_view::npos) return {};
  const size_t close = line.find(']', open);
  if (close == std::string_view::npos) return {};
  return line.substr(open + 1, close - open - 1);
}

// Quarter and half turns of the matrix. A quarter turn with c >= 0 is 90 and
// with c < 0 is 270; a half turn (a and d negative) is 180.
int32_t RotationOf(const CMatrix& m, int32_t current) {
  if (m[0] == 0 && m[3] == 0) return m[2] >= 0 ? 90 : 270;
  if (m[1] == 0 && m[2] == 0 && m[0] < 0 && m[3] < 0) return 180;
  if (m[1] == 0 && m[2] == 0) return 0;
  // A sheared or otherwise turned matrix leaves the last rotation as it was.
  return current;
}

}  // namespace

int32_t NextShapeId() { return ++g_shapeId; }

bool PrepareDrawing(CRtfLine& drawing, const CRtfPage& page) {
  // Cleared first so that a drawing which fails to read carries no stale shape text.
  drawing.shapeText.clear();
  if (!ReadDrawing(drawing, page)) return false;
  drawing.shapeText = WriteDrawingShape(drawing.paint, EncodeFreeform(drawing, drawing.subpaths), drawing.zOrder);
  return true;
}

std::string ConvertFragment(CRtfLine& drawing, const CRtfPage& page) {
  return ReadFragment(drawing, page)
             ? WriteDrawingShape(drawing.paint, EncodeFreeform(drawing, drawing.subpaths), drawing.zOrder)
             : std::string();
}

bool ReadDrawing(CRtfLine& drawing, const CRtfPage& page) {
  if (drawing.fragment.empty()) return false;
  const int32_t width = page.box.Width();
  const int32_t height = page.box.Height();
  // A zero page width or height falls back to 612 or 792.
  drawing.pageWidth = width == 0 ? 612 : width;
  drawing.pageHeight = height == 0 ? 792 : height;
  // The clip box starts as the whole page; a clipbox line narrows it.
  drawing.clipBox = {0, 0, static_cast<double>(static_cast<uint32_t>(drawing.pageWidth)),
                     static_cast<double>(static_cast<uint32_t>(drawing.pageHeight))};
  return ReadFragment(drawing, page);
}

bool ReadFragment(CRtfLine& drawing, const CRtfPage& page) {
  std::string_view fragment = drawing.fragment;
  // The trailing newline is dropped so that the last line is the paint operator, e.g. a fragment
  // ending in a path line and then "S" gives paint S and the lines before it as the body.
  if (!fragment.empty() && fragment.back() == '\n') fragment.remove_suffix(1);
  const size_t lastFeed = fragment.rfind('\n');
  const std::string_view paint = lastFeed == std::string_view::npos ? fragment : fragment.substr(lastFeed + 1);
  const std::string_view body = lastFeed == std::string_view::npos ? std::string_view{} : fragment.substr(0, lastFeed);
  drawing.paintOperator = std::string(paint);
  drawing.subpaths.clear();
  drawing.pointCount = 0;
  drawing.paint = {};
  // Only a plain S strokes, while any operator containing an f (f, f*) fills.
  const bool strokeFlag = paint == "S";
  const bool fillFlag = paint.find('f') != std::string_view::npos;
  // The page box's own height, unlike drawing.pageHeight, has no fallback; it flips the clip box's
  // y and goes to BuildSubpaths.
  const uint32_t pageHeight = static_cast<uint32_t>(page.box.Height());

  // The matrix starts at a scale of 1.5, which kPointsPerUnit undoes for line widths; a cm line
  // overwrites its entries rather than composing with them.
  CMatrix matrix{1.5, 0, 0, 1.5, 0, 0};
  int32_t fillColor = 0;
  int32_t strokeColor = 0;
  int32_t lineWidth = 0;
  int32_t dashing = 0;
  std::string path;

  size_t position = 0;
  while (position < body.size()) {
    size_t feed = body.find('\n', position);
    if (feed == std::string_view::npos) feed = body.size();
    const std::string_view line = TrimView(body.substr(position, feed - position));
    position = feed + 1;
    // The operator is the last word of the line and the operands are everything before it, e.g.
    // "0.5 0 0 rg" gives rg with operands 0.5 0 0.
    const size_t blank = line.find_last_of(" \t");
    const std::string_view op = blank == std::string_view::npos ? line : line.substr(blank + 1);
    const std::string_view operands = blank == std::string_view::npos ? std::string_view{} : line.substr(0, blank);

    if (op == "cm") {
      const std::vector<double> numbers = ParseNumbers(Bracketed(line));
      // Entries beyond the numbers given keep their earlier values.
      for (size_t i = 0; i < numbers.size() && i < matrix.size(); ++i) matrix[i] = numbers[i];
      drawing.rotation = RotationOf(matrix, drawing.rotation);
    } else if (op == "w") {
      const std::vector<double> numbers = ParseNumbers(operands);
      const double w = numbers.empty() ? 0 : numbers[0];
      // Under a quarter turn the x scale sits in the second entry.
      double scale = (drawing.rotation == 90 || drawing.rotation == 270) ? matrix[1] : matrix[0];
      // A turned or sheared matrix: the mean scale of its two axes.
      if (scale == 0) scale = std::sqrt(std::fabs(matrix[0] * matrix[3] - matrix[1] * matrix[2]));
      // For example, width 2 under scale 1.5 is 3 units, 2 points, 25400 EMU.
      lineWidth = TruncSaturated(std::fabs(w * scale) * kPointsPerUnit * kEmuPerPoint + 0.5);
    } else if (op == "d") {
      const std::vector<double> numbers = ParseNumbers(Bracketed(line));
      // A dash array whose first entry is nonzero is drawn as dashed; an empty array, or one that
      // starts with zero, is solid.
      dashing = !numbers.empty() && numbers[0] != 0 ? kDashed : 0;
    } else if (op == "g" || op == "G") {
      const std::vector<double> numbers = ParseNumbers(operands);
      (op == "g" ? fillColor : strokeColor) = GrayColor(numbers.empty() ? 0 : numbers[0]);
    } else if (op == "rg" || op == "RG") {
      (op == "rg" ? fillColor : strokeColor) = RgbColor(ParseNumbers(operands));
    } else if (op == "k" || op == "K") {
      (op == "k" ? fillColor : strokeColor) = CmykColor(ParseNumbers(operands));
    } else if (op == "clipbox") {
      // The operands are read as x0 y0 x1 y1 with y up, flipped to y down and kept within the
      // page, e.g. on a page 792 high, 10 20 100 200 becomes 10 592 100 772.
      const std::vector<double> numbers = ParseNumbers(operands);
      if (numbers.size() >= 4) {
        const double height = static_cast<double>(pageHeight);
        drawing.clipBox = {std::max(0.0, numbers[0]), std::max(0.0, height - numbers[3]),
                           std::min<double>(drawing.pageWidth, numbers[2]),
                           std::min<double>(drawing.pageHeight, height - numbers[1])};
      }
    } else if (op == "re" || op == "c" || op == "l" || op == "m" || op == "h") {
      // Path lines are kept as text for BuildSubpaths to parse.
      path.append(line);
      path += '\n';
    } else if (op == "W" || op == "W*") {
      // Clip paths come before the matrix they were drawn under; the clip
      // box stands for them.
      path.clear();
    }
  }

  // A white even-odd fill only knocks a shape out of a fill: nothing to draw.
  if (fillColor == kWhite && paint == "f*") return false;
  // The page clipped the drawing away entirely.
  const CClipBox& clip = drawing.clipBox;
  if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return false;

  drawing.clipped = 0;
  bool thin = false;
  drawing.subpaths = BuildSubpaths(drawing, pageHeight, path, matrix, paint, thin);
  // A path that yields no subpaths draws nothing.
  if (drawing.subpaths.empty()) return false;
  for (const CSubpath& subpath : drawing.subpaths) drawing.pointCount += subpath.points.size();
  drawing.paint.fill = fillFlag;
  drawing.paint.stroke = strokeFlag;
  // A thin filled rectangle gets an outline in its own colour so that it stays visible.
  drawing.paint.outlined = thin && fillFlag;
  // The colours and widths of a paint that is not used are zeroed, so the shape writer sees no
  // leftover values.
  drawing.paint.fillColor = fillFlag ? fillColor : 0;
  drawing.paint.strokeColor = strokeFlag ? strokeColor : 0;
  drawing.paint.lineWidth = strokeFlag ? lineWidth : 0;
  drawing.paint.dashing = strokeFlag ? dashing : 0;
  // The box of the whole shape, as EncodeFreeform gives it.
  const CPointD& first = drawing.subpaths.front().points.front();
  // The box runs over every point of every subpath, and each edge is rounded half up.
  double minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
  for (const CSubpath& subpath : drawing.subpaths) {
    for (const CPointD& p : subpath.points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  drawing.box = {TruncSaturated(minX + 0.5), TruncSaturated(minY + 0.5), TruncSaturated(maxX + 0.5),
                 TruncSaturated(maxY + 0.5)};
  return true;
}

// The shape is placed relative to the page, and geoRight and geoBottom are its width and height,
// e.g. left 100 and right 250 give geoRight 150.
std::string WriteDrawingShape(const CDrawingPaint& paint, const CFreeform& shape, int32_t zOrder) {
  std::string out = Format(
      "\n{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpfhdr0\\shpwr3\\shpwrk0"
      "\\shpfblwtxt1\\shplid%d\\shpz%d\\shpbxpage\\shpbypage\n"
      "{\\sp{\\sn shapeType}{\\sv 0}}\n{\\sp{\\sn fFlipH}{\\sv 0}}\n{\\sp{\\sn fFlipV}{\\sv 0}}\n"
      "{\\sp{\\sn rotation}{\\sv 0}}\n{\\sp{\\sn geoRight}{\\sv %d}}\n{\\sp{\\sn geoBottom}{\\sv %d}}\n"
      "{\\sp{\\sn shapePath}{\\sv 4}}\n{\\sp{\\sn pVerticies}{\\sv ",
      shape.left, shape.top, shape.right, shape.bottom, NextShapeId(), zOrder, shape.right - shape.left,
      shape.bottom - shape.top);
  // The lists go in as they are: a page's merged shape may hold megabytes of them.
  out += shape.vertices;
  out += "}}\n{\\sp{\\sn pSegmentInfo}{\\sv ";
  out += shape.segments;
  out += Format("}}\n{\\sp{\\sn fFillOK}{\\sv 1}}\n{\\sp{\\sn fFilled}{\\sv %d}}", paint.fill ? 1 : 0);
  // A fill colour is written only for a filled shape, and line width, colour and dashing only for
  // a stroked one.
  if (paint.fill) out += Format("\n{\\sp{\\sn fillColor}{\\sv %d}}", paint.fillColor);
  if (paint.stroke) {
    out += Format("\n{\\sp{\\sn lineWidth}{\\sv %d}}\n{\\sp{\\sn lineColor}{\\sv %d}}\n{\\sp{\\sn lineDashing}{\\sv %d}}",
                  paint.lineWidth, paint.strokeColor, paint.dashing);
  }
  // An outlined fill draws its line in the fill colour and a stroke uses its stroke colour;
  // otherwise the line is off with colour 0.
  const int32_t line = paint.outlined || paint.stroke ? 1 : 0;
  const int32_t lineColor = paint.outlined ? paint.fillColor : (paint.stroke ? paint.strokeColor : 0);
  out += Format(
      "\n{\\sp{\\sn fLine}{\\sv %d}}{\\sp{\\sn lineColor}{\\sv %d}}\n{\\sp{\\sn lineType}{\\sv 0}}\n"
      "{\\sp{\\sn fArrowheadsOK}{\\sv 0}}\n{\\sp{\\sn fBehindDocument}{\\sv 1}}\n{\\sp{\\sn fLayoutInCell}{\\sv 1}}}}",
      line, lineColor);
  return out;
}

}  // namespace malvo
