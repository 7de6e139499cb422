#include "raster/drawing_picture.h"

#include <algorithm>

#include "model/rtf_page.h"
#include "platform/strings.h"
#include "rtf/rtf_drawing.h"
#include "rtf/rtf_page_shapes.h"

namespace malvo {

namespace {

// Upright picture records (see CRtfImage::orientation).
constexpr int32_t kUpright = 5;
// A fragment of more lines than this is drawn as it stands rather than as a
// procedure that may fail on its own: PostScript procedures are arrays,
// bounded in length.
constexpr size_t kMaxGuardedLines = 20000;

// What the fragments call, on top of PostScript: the fill and the stroke
// colour are kept apart, "cm" sets the matrix rather than adding to it (a
// fragment's matrix is the whole one), the clip box is in page units, and
// clip paths are left out as the drawing shapes leave them out.
constexpr const char* kProlog =
    "/malvo 64 dict def malvo begin\n"
    "/mBase matrix currentmatrix def\n"
    "/mFv [0] def /mFp { mFv aload pop setgray } def\n"
    "/mSv [0] def /mSp { mSv aload pop setgray } def\n"
    "/g { 1 array astore /mFv exch def /mFp { mFv aload pop setgray } def } bind def\n"
    "/rg { 3 array astore /mFv exch def /mFp { mFv aload pop setrgbcolor } def } bind def\n"
    "/k { 4 array astore /mFv exch def /mFp { mFv aload pop setcmykcolor } def } bind def\n"
    "/G { 1 array astore /mSv exch def /mSp { mSv aload pop setgray } def } bind def\n"
    "/RG { 3 array astore /mSv exch def /mSp { mSv aload pop setrgbcolor } def } bind def\n"
    "/K { 4 array astore /mSv exch def /mSp { mSv aload pop setcmykcolor } def } bind def\n"
    "/cm { mBase setmatrix concat } bind def\n"
    "/d { setdash } bind def\n"
    "/i { pop } bind def\n"
    "/j { setlinejoin } bind def\n"
    "/J { setlinecap } bind def\n"
    "/M { dup 1 lt { pop 1 } if setmiterlimit } bind def\n"
    "/w { setlinewidth } bind def\n"
    "/clipbox { 4 dict begin /y1 exch def /x1 exch def /y0 exch def /x0 exch def\n"
    "  matrix currentmatrix mBase setmatrix x0 y0 x1 x0 sub y1 y0 sub rectclip setmatrix end } bind def\n"
    "/m { moveto } bind def\n"
    "/l { lineto } bind def\n"
    "/c { curveto } bind def\n"
    "/h { closepath } bind def\n"
    "/re { 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto neg 0 rlineto closepath } bind def\n"
    "/W { newpath } bind def\n"
    "/W* { newpath } bind def\n"
    // A line thinner than a pixel is drawn one pixel wide, and a fill
    // thinner than a pixel gets such an outline: they stay visible, as the
    // drawing shapes do.
    "/mLength { dup mul exch dup mul add sqrt } bind def\n"
    "/mThin { currentlinewidth 0 dtransform mLength 1 lt { 0 setlinewidth } if } bind def\n"
    "/mThinFill { pathbbox 3 -1 roll sub 3 1 roll exch sub 0 dtransform mLength\n"
    "  exch 0 exch dtransform mLength min 1 lt { 0 setlinewidth stroke } { newpath } ifelse } bind def\n"
    "/f { mFp gsave fill grestore mThinFill } bind def\n"
    "/f* { mFp gsave eofill grestore mThinFill } bind def\n"
    "/S { mSp mThin stroke } bind def\n"
    "/Sf { mFp mThin stroke } bind def\n";

size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

CDrawingWeight WeighDrawings(const std::vector<CRtfShpObject*>& objects, int32_t width, int32_t height) {
  CRtfPage page(nullptr, 0);
  page.box = {0, 0, width, height};
  for (CRtfShpObject* object : objects) {
    if (object->kind != kShapeDrawing) continue;
    auto& drawing = static_cast<CRtfLine&>(*object);
    if (!ReadDrawing(drawing, page)) continue;
    page.graphics.push_back(object);
    // Only the boxes, paints and vertex counts are weighed: the subpaths are
    // made again when the page takes its drawings, and are let go here, for
    // a page of 100,000 drawings would hold them twice.
    std::vector<CSubpath>().swap(drawing.subpaths);
  }
  CDrawingWeight weight;
  for (const CPlannedShape& shape : PlanPageShapes(page.graphics, width, height)) {
    if (shape.members.front()->kind != kShapeDrawing) continue;
    ++weight.shapes;
    weight.points += shape.points;
  }
  return weight;
}

bool DrawAsPicture(const CDrawingWeight& weight, size_t documentShapes) {
  if (weight.shapes > kMaxPageDrawingShapes || weight.points > kMaxPageDrawingPoints) return true;
  return documentShapes + weight.shapes > kDocumentDrawingShapes && weight.shapes > kMaxPageDrawingShapesPastBudget;
}

std::string DrawingsProgram(const std::vector<const CRtfLine*>& drawings, int32_t width, int32_t height) {
  std::string out = Format(
      "%%!PS-Adobe-3.0\n%%%%Title: drawings of a page, Malvo PDF To Word\n%%%%BoundingBox: 0 0 %d %d\n"
      "%%%%EndComments\n<< /PageSize [%d %d] >> setpagedevice\n",
      width, height, width, height);
  out += kProlog;
  for (const CRtfLine* drawing : drawings) {
    if (drawing->fragment.empty()) continue;
    const bool guarded = LineCount(drawing->fragment) <= kMaxGuardedLines;
    out += guarded ? "gsave mark {\n" : "gsave\n";
    out += drawing->fragment;
    if (drawing->fragment.back() != '\n') out += '\n';
    out += guarded ? "} stopped pop cleartomark grestore\n" : "grestore\n";
  }
  out += "end\nshowpage\n";
  return out;
}

std::unique_ptr<CRtfImage> PagePicture(int32_t width, int32_t height, int32_t zOrder) {
  auto picture = std::make_unique<CRtfImage>();
  picture->x = 0;
  picture->y = 0;
  picture->a = static_cast<float>(width);
  picture->d = static_cast<float>(height);
  picture->orientation = kUpright;
  picture->matrixText = Format("[%d 0 0 %d 0 0]", width, height);
  picture->transparent = true;
  picture->zOrder = zOrder;
  picture->captureIndex = zOrder;
  picture->clipBox = {0, 0, static_cast<double>(width), static_cast<double>(height)};
  return picture;
}

}  // namespace malvo
