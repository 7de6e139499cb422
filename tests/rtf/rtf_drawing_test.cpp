// Tests of rtf/rtf_drawing.cpp and rtf/rtf_freeform.cpp: captured PostScript
// fragments turned into freeform shape groups.

#include "rtf/rtf_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/strings.h"
#include "rtf/rtf_freeform.h"

namespace malvo {
namespace {

// The value of shape property `name` in the first shape group of `rtf` ("" when absent).
std::string Property(const std::string& rtf, std::string_view name) {
  const std::string key = "{\\sn " + std::string(name) + "}{\\sv ";
  const size_t at = rtf.find(key);
  if (at == std::string::npos) return {};
  const size_t start = at + key.size();
  return rtf.substr(start, rtf.find('}', start) - start);
}

size_t Count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() { page_.box = {0, 0, 918, 1188}; }

  // The shape text of a fragment made of `state` (graphics state lines) and `path`, painted with `paint`.
  std::string Convert(const std::string& state, const std::string& path, const std::string& paint) {
    drawing_ = std::make_unique<CRtfLine>();
    drawing_->fragment = "[1.5 0 0 1.5 0 0] cm\n" + state + path + paint + "\n";
    PrepareDrawing(*drawing_, page_);
    return drawing_->shapeText;
  }

  CRtfPage page_{nullptr, 1};
  std::unique_ptr<CRtfLine> drawing_ = std::make_unique<CRtfLine>();
};

// Colours, line widths and dashes as the fragment's state lines give them.
TEST_F(DrawingTest, StateLinesGiveColoursWidthsAndDashes) {
  struct Case {
    const char* state;
    const char* paint;
    const char* property;
    const char* expected;
  };
  constexpr Case kCases[] = {
      {"0.5 g\n", "f", "fillColor", "8355711"},         // gray 0.5: 127 in each channel
      {"1 g\n", "f", "fillColor", "16777215"},          // white fill with "f" is written
      {"0 g\n", "f", "fillColor", "0"},
      {"1 0 0 rg\n", "f", "fillColor", "255"},          // red
      {"0 0.5 1 rg\n", "f", "fillColor", "16744448"},   // 0 + 128*256 + 255*65536
      {"0 0 0 0.2 k\n", "f", "fillColor", "13421772"},  // 20 % black: 204 in each channel
      {"1 0 0 0 k\n", "f", "fillColor", "16776960"},    // cyan: 0, 255, 255
      {"0 0 1 RG\n", "S", "lineColor", "16711680"},     // blue stroke
      {"0.25 G\n", "S", "lineColor", "4144959"},        // trunc(63.75) = 63
      {"1 w\n", "S", "lineWidth", "12700"},             // 1 unit under a = 1.5 is one point
      {"2 w\n", "S", "lineWidth", "25400"},
      {"0 w\n", "S", "lineWidth", "0"},
      {"[3 2] 0 d\n", "S", "lineDashing", "6"},
      {"[] 0 d\n", "S", "lineDashing", "0"},
      {"[0 2] 0 d\n", "S", "lineDashing", "0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.state) + c.paint);
    const std::string rtf = Convert(c.state, "10 10 m\n20 20 l\n", c.paint);
    EXPECT_EQ(Property(rtf, c.property), c.expected);
  }
}

TEST_F(DrawingTest, StrokeIsAnOutlinedShapeAndFillAFilledOne) {
  const std::string stroke = Convert("1 w\n1 0 0 RG\n", "10 10 m\n20 10 l\n", "S");
  EXPECT_EQ(Property(stroke, "fFilled"), "0");
  EXPECT_EQ(Property(stroke, "fLine"), "1");
  EXPECT_EQ(Property(stroke, "lineColor"), "255");
  EXPECT_EQ(stroke.find("fillColor"), std::string::npos);

  const std::string fill = Convert("0 0 1 rg\n", "10 10 m\n20 10 l\n20 20 l\nh\n", "f");
  EXPECT_EQ(Property(fill, "fFilled"), "1");
  EXPECT_EQ(Property(fill, "fillColor"), "16711680");
  EXPECT_EQ(Property(fill, "fLine"), "0");
  EXPECT_EQ(fill.find("lineWidth"), std::string::npos);

  // A stroke inside a Type 3 glyph is written as a fill.
  const std::string glyph = Convert("0.5 g\n", "10 10 m\n20 10 l\n", "Sf");
  EXPECT_EQ(Property(glyph, "fFilled"), "1");
  EXPECT_EQ(Property(glyph, "fillColor"), "8355711");
  EXPECT_EQ(Property(glyph, "fLine"), "0");
}

TEST_F(DrawingTest, WhiteEvenOddFillDrawsNothing) {
  EXPECT_FALSE(Convert("1 g\n", "10 10 50 50 re\n", "f").empty());
  EXPECT_TRUE(Convert("1 g\n", "10 10 50 50 re\n20 20 10 10 re\n", "f*").empty());
  EXPECT_FALSE(PrepareDrawing(*drawing_, page_));
  EXPECT_FALSE(Convert("0.9 g\n", "10 10 50 50 re\n", "f*").empty());
}

TEST_F(DrawingTest, ShapeGroupHasBoxIdsAndLayer) {
  CRtfLine drawing;
  drawing.zOrder = 7;
  drawing.fragment = "[1 0 0 1 0 0] cm\n1 w\n100 1088 m\n200 1088 l\nS\n";
  ASSERT_TRUE(PrepareDrawing(drawing, page_));
  const std::string& rtf = drawing.shapeText;
  // From (100, 100) to (200, 100) in layout units: 1333 to 2666 twips.
  EXPECT_NE(rtf.find("\\shpleft1333\\shptop1333\\shpright2666\\shpbottom1333"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\shpz7\\shpbxpage\\shpbypage"), std::string::npos);
  EXPECT_EQ(Property(rtf, "geoRight"), "1333");
  EXPECT_EQ(Property(rtf, "geoBottom"), "0");
  EXPECT_EQ(Property(rtf, "shapePath"), "4");
  EXPECT_EQ(Property(rtf, "fBehindDocument"), "1");
  EXPECT_EQ(drawing.box, (CRect{100, 100, 200, 100}));
  EXPECT_EQ(drawing.paintOperator, "S");

  // Identifiers run on from shape to shape.
  const size_t at = rtf.find("\\shplid");
  const int first = ParseLeadingInt(std::string_view(rtf).substr(at + 7));
  EXPECT_GE(first, 2028);
  // A path of two subpaths is one shape.
  const std::string two = Convert("", "0 0 m\n10 0 l\nh\n50 50 m\n60 50 l\nh\n", "S");
  EXPECT_EQ(Count(two, "{\\shp{"), 1u);
  EXPECT_NE(two.find("\\shplid" + std::to_string(first + 1) + "\\"), std::string::npos);
  const std::string three = Convert("", "0 0 m\n10 0 l\n", "S");
  EXPECT_NE(three.find("\\shplid" + std::to_string(first + 2) + "\\"), std::string::npos);
}

TEST_F(DrawingTest, ThinFilledRectangleIsOutlinedInItsColour) {
  const std::string thin = Convert("0 0 1 rg\n", "10 10 200 0.5 re\n", "f");
  EXPECT_EQ(Property(thin, "fLine"), "1");
  EXPECT_NE(thin.find("{\\sn fLine}{\\sv 1}}{\\sp{\\sn lineColor}{\\sv 16711680}}"), std::string::npos);
  const std::string thick = Convert("0 0 1 rg\n", "10 10 200 20 re\n", "f");
  EXPECT_EQ(Property(thick, "fLine"), "0");
}

TEST_F(DrawingTest, ClipBoxCutsTheShape) {
  // A fill over the whole page, clipped to a cell from (100, 200) to (300, 250) (y up: 938 to 988).
  const std::string rtf = Convert("0.8 g\n100 938 300 988 clipbox\n", "0 0 612 792 re\n", "f");
  EXPECT_EQ(drawing_->box, (CRect{100, 200, 300, 250}));
  EXPECT_NE(rtf.find("\\shpleft1333\\shptop2666\\shpright4000\\shpbottom3333"), std::string::npos);
  // Entirely outside the clip box: nothing.
  EXPECT_TRUE(Convert("0.8 g\n100 938 300 988 clipbox\n", "400 10 50 20 re\n", "f").empty());
  // An empty clip box shows nothing.
  EXPECT_TRUE(Convert("0 g\n100 100 100 300 clipbox\n", "0 0 50 50 re\n", "f").empty());
}

// The worked examples of the freeform geometry.
class FreeformTest : public ::testing::Test {
 protected:
  CFreeform Build(std::string_view path, std::string_view paint, const CMatrix& matrix = {1, 0, 0, 1, 0, 0}) {
    drawing_.pageWidth = 918;
    drawing_.pageHeight = 1188;
    drawing_.clipBox = {0, 0, 918, 1188};
    return BuildFreeform(drawing_, 1188, path, matrix, paint);
  }
  CRtfLine drawing_;
};

TEST_F(FreeformTest, TwoPointsAsStrokeAndAsFill) {
  // (10, 10) and (20, 10) after the transform with the y flip.
  const CFreeform stroke = Build("10 1178 m\n20 1178 l\n", "S");
  EXPECT_EQ(stroke.vertices, "8;2;(0,0);(133,0);");
  EXPECT_EQ(stroke.segments, "2;5;16384;45824;1;45824;32768");
  EXPECT_EQ(stroke.left, ToTwips(10));
  EXPECT_EQ(stroke.top, ToTwips(10));
  EXPECT_EQ(stroke.right, ToTwips(20));
  EXPECT_EQ(stroke.bottom, ToTwips(10));

  const CFreeform fill = Build("10 1178 m\n20 1178 l\n", "f");
  EXPECT_EQ(fill.vertices, "8;3;(0,0);(133,0);(0,0);");
  EXPECT_EQ(fill.segments, "2;8;16384;45824;1;45824;1;45824;24577;32768");
}

// Before, two closed triangles were written with one move, and the second
// triangle's close went back to the first one's start: the fill covered
// ground between them that the page does not paint.
TEST_F(FreeformTest, EverySubpathHasItsOwnMoveAndClosesToItsOwnStart) {
  struct Case {
    const char* what;
    const char* path;
    const char* paint;
    const char* vertices;
    const char* segments;
  };
  const Case kCases[] = {
      {"two closed triangles filled",
       "300 400 m\n350 400 l\n325 450 l\nh\n400 400 m\n450 400 l\n425 450 l\nh\n", "f",
       "8;8;(0,666);(666,666);(333,0);(0,666);(1333,666);(2000,666);(1666,0);(1333,666);",
       "2;19;16384;45824;1;45824;1;45824;1;45824;24577;16384;45824;1;45824;1;45824;1;45824;24577;32768"},
      {"a fill closes an open subpath to its own start",
       "300 400 m\n350 400 l\n325 450 l\n400 400 m\n450 400 l\n425 450 l\n", "f",
       "8;8;(0,666);(666,666);(333,0);(0,666);(1333,666);(2000,666);(1666,0);(1333,666);",
       "2;19;16384;45824;1;45824;1;45824;1;45824;24577;16384;45824;1;45824;1;45824;1;45824;24577;32768"},
      {"a stroke keeps an open subpath open",
       "300 400 m\n350 400 l\n325 450 l\nh\n400 400 m\n450 400 l\n", "S",
       "8;6;(0,666);(666,666);(333,0);(0,666);(1333,666);(2000,666);",
       "2;14;16384;45824;1;45824;1;45824;1;45824;24577;16384;45824;1;45824;32768"},
      {"a line after a close starts again at the closed subpath's start",
       "300 400 m\n350 400 l\n325 450 l\nh\n300 450 l\n", "S",
       "8;6;(0,666);(666,666);(333,0);(0,666);(0,666);(0,0);",
       "2;14;16384;45824;1;45824;1;45824;1;45824;24577;16384;45824;1;45824;32768"},
      {"rectangles are closed subpaths of their own", "0 0 10 10 re\n20 0 10 10 re\n", "f",
       "8;10;(0,0);(0,133);(133,133);(133,0);(0,0);(266,0);(266,133);(400,133);(400,0);(266,0);",
       "2;23;16384;45824;1;45824;1;45824;1;45824;1;45824;24577;16384;45824;1;45824;1;45824;1;45824;1;45824;24577;"
       "32768"},
      {"a lone move draws nothing", "0 0 m\n300 400 m\n350 400 l\n", "S", "8;2;(0,0);(666,0);",
       "2;5;16384;45824;1;45824;32768"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const CFreeform shape = Build(c.path, c.paint);
    EXPECT_EQ(shape.vertices, c.vertices);
    EXPECT_EQ(shape.segments, c.segments);
  }
  // The shape's box covers every subpath.
  Build("300 400 m\n350 400 l\n325 450 l\nh\n400 400 m\n450 400 l\n425 450 l\nh\n", "f");
  EXPECT_EQ(drawing_.box, (CRect{300, 738, 450, 788}));
}

TEST_F(FreeformTest, CurvesGiveTwentyPointsEndingAtTheirEnd) {
  const CFreeform curve = Build("0 1188 m\n10 1188 20 1178 30 1168 c\n", "S");
  EXPECT_EQ(ParseLeadingInt(curve.vertices.substr(2)), 21);
  EXPECT_NE(curve.vertices.find(Format("(%d,%d);", ToTwips(30), ToTwips(20))), std::string::npos);
  // Without a current point the curve starts at its first control point.
  const CFreeform alone = Build("10 1188 20 1178 30 1168 c\n", "S");
  EXPECT_EQ(ParseLeadingInt(alone.vertices.substr(2)), 21);
  EXPECT_EQ(drawing_.box, (CRect{10, 0, 30, 20}));

  const std::vector<CPointD> points = FlattenCurve({0, 0}, {0, 10}, {10, 10}, {10, 0});
  ASSERT_EQ(points.size(), 20u);
  EXPECT_EQ(points.back(), (CPointD{10, 0}));
  EXPECT_NEAR(points[9].x, 5.0, 1e-9);  // t = 0.5 lies halfway
}

TEST_F(FreeformTest, RectanglesUnderEveryTurnCoverTheirArea) {
  // The rectangle x 10..50, y 20..30 in user space under each matrix: its box on the page.
  struct Case {
    CMatrix matrix;
    int32_t rotation;
    CRect box;
  };
  const Case kCases[] = {
      {{1, 0, 0, 1, 0, 0}, 0, {10, 1158, 50, 1168}},
      {{-1, 0, 0, 1, 100, 0}, 0, {50, 1158, 90, 1168}},     // mirrored
      {{1, 0, 0, -1, 0, 1188}, 0, {10, 20, 50, 30}},         // flipped
      {{0, 1, 1, 0, 0, 0}, 90, {20, 1138, 30, 1178}},        // quarter turn
      {{0, -1, -1, 0, 100, 1000}, 270, {70, 198, 80, 238}},  // the other quarter turn
      {{-1, 0, 0, -1, 100, 1188}, 180, {50, 20, 90, 30}},    // half turn
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rotation);
    drawing_.rotation = c.rotation;
    for (const char* rect : {"10 20 40 10 re\n", "50 30 -40 -10 re\n"}) {
      const CFreeform shape = Build(rect, "f", c.matrix);
      EXPECT_EQ(drawing_.box, c.box) << rect;
      EXPECT_EQ(ParseLeadingInt(shape.vertices.substr(2)), 5);
      EXPECT_FALSE(shape.thin);
    }
  }
  drawing_.rotation = 0;
  EXPECT_TRUE(Build("10 20 40 1 re\n", "f").thin);  // 1 unit high
  EXPECT_FALSE(Build("10 20 40 0 re\n", "f").thin);  // a line of no height is not a thin box
}

TEST_F(FreeformTest, ClipPointKeepsPointsInTheBox) {
  drawing_.pageWidth = 918;
  drawing_.pageHeight = 1188;
  drawing_.clipBox = {0, 0, 918, 1188};
  CPointD far{5000, -300};
  EXPECT_TRUE(ClipPoint(drawing_, far, true));  // the whole page accepts everything
  EXPECT_EQ(far, (CPointD{5000, -300}));
  EXPECT_FALSE(drawing_.clipped);

  drawing_.clipBox = {100, 100, 200, 200};
  CPointD inside{150, 150};
  EXPECT_TRUE(ClipPoint(drawing_, inside, true));
  EXPECT_FALSE(drawing_.clipped);
  CPointD left{50, 150};
  EXPECT_TRUE(ClipPoint(drawing_, left, true));
  EXPECT_EQ(left, (CPointD{100, 150}));
  EXPECT_TRUE(drawing_.clipped);
  CPointD corner{50, 50};
  EXPECT_FALSE(ClipPoint(drawing_, corner, true));  // a stroke's point outside both ways is left out
  EXPECT_TRUE(ClipPoint(drawing_, corner, false));  // a fill's is moved in
  EXPECT_EQ(corner, (CPointD{100, 100}));
}

}  // namespace
}  // namespace malvo
