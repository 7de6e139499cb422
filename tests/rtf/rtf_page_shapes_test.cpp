// Tests of rtf/rtf_page_shapes.cpp: which drawings of a page are written as
// one freeform shape, and what the merged shape looks like.

#include "rtf/rtf_page_shapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtf/rtf_drawing.h"

namespace malvo {
namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class PageShapesTest : public ::testing::Test {
 protected:
  PageShapesTest() { page_.box = {0, 0, 918, 1188}; }

  // Adds a prepared drawing: `state` and `path` in layout units, y up.
  void Draw(const std::string& state, const std::string& path, const std::string& paint) {
    auto drawing = std::make_unique<CRtfLine>();
    drawing->fragment = std::string("[1 0 0 1 0 0] cm\n").append(state).append(path).append(paint).append("\n");
    drawing->zOrder = static_cast<int32_t>(objects_.size());
    ASSERT_TRUE(PrepareDrawing(*drawing, page_)) << path;
    page_.graphics.push_back(drawing.get());
    objects_.push_back(std::move(drawing));
  }

  // The plan as the capture indexes of each shape's members: "0+2,1".
  std::string Plan() {
    std::string text;
    for (const CPlannedShape& shape : PlanPageShapes(page_.graphics, page_.box.Width(), page_.box.Height())) {
      if (!text.empty()) text += ",";
      for (size_t i = 0; i < shape.members.size(); ++i) {
        if (i > 0) text += "+";
        text += std::to_string(shape.members[i]->zOrder);
      }
    }
    return text;
  }

  CRtfPage page_{nullptr, 1};
  std::vector<std::unique_ptr<CRtfLine>> objects_;
};

// Each row draws a few 10-unit squares ("x y" of their lower left corner)
// filled red or blue, or stroked black, in capture order.
TEST_F(PageShapesTest, DrawingsOfOnePaintMergeWhereThePageStaysTheSame) {
  struct Square {
    const char* paint;  // "red", "blue", "black" (fills) or "line" (a black stroke)
    int x, y;
  };
  struct Case {
    const char* what;
    std::vector<Square> squares;
    const char* plan;
  };
  const Case kCases[] = {
      {"apart, one colour: one shape", {{"red", 0, 0}, {"red", 20, 0}, {"red", 40, 0}}, "0+1+2"},
      {"touching edges merge", {{"red", 0, 0}, {"red", 10, 0}}, "0+1"},
      {"overlapping fills would cancel out", {{"red", 0, 0}, {"red", 5, 5}}, "0,1"},
      {"overlapping strokes merge", {{"line", 0, 0}, {"line", 5, 5}}, "0+1"},
      {"a fill takes the newest shape of its paint it does not overlap (crossing rules)",
       {{"red", 0, 0}, {"red", 5, 5}, {"red", 20, 0}, {"red", 25, 5}},
       "0+3,1+2"},
      {"another colour between them, elsewhere", {{"red", 0, 0}, {"blue", 100, 100}, {"red", 20, 0}}, "0+2,1"},
      {"another colour between them, under the later one",
       {{"red", 0, 0}, {"blue", 20, 0}, {"red", 22, 2}},
       "0,1,2"},
      {"a later shape of the same paint goes on in the newest shape",
       {{"red", 0, 0}, {"blue", 20, 0}, {"red", 22, 2}, {"red", 60, 60}},
       "0,1,2+3"},
      {"a black fill between black strokes: which lies above is not seen",
       {{"line", 0, 0}, {"black", 8, 0}, {"line", 16, 0}},
       "0+2,1"},
      {"a stroke around each fill: the fills still merge",
       {{"red", 0, 0}, {"line", 0, 0}, {"red", 20, 0}, {"line", 20, 0}},
       "0+2,1+3"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    page_.graphics.clear();
    objects_.clear();
    for (const Square& s : c.squares) {
      const std::string square = std::to_string(s.x).append(" ").append(std::to_string(s.y)).append(" 10 10 re\n");
      const std::string paint = s.paint;
      if (paint == "line") {
        Draw("1 w\n0 G\n", square, "S");
      } else {
        Draw(paint == "red" ? "1 0 0 rg\n" : paint == "blue" ? "0 0 1 rg\n" : "0 g\n", square, "f");
      }
    }
    EXPECT_EQ(Plan(), c.plan);
  }
}

TEST_F(PageShapesTest, MergedDrawingsAreOneFreeformAtTheFirstOnesLayer) {
  Draw("1 0 0 rg\n", "0 1178 10 10 re\n", "f");
  Draw("1 0 0 rg\n", "20 1178 10 10 re\n", "f");
  Draw("0 0 1 rg\n", "100 100 10 10 re\n", "f");
  const std::string rtf = WritePageShapes(page_);
  EXPECT_EQ(Count(rtf, "{\\shp{"), 2u);
  // The red squares: one shape over both, each square a closed subpath of its own.
  EXPECT_NE(rtf.find("\\shpleft0\\shptop0\\shpright400\\shpbottom133"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\shpz0\\"), std::string::npos);
  EXPECT_NE(rtf.find("{\\sv 8;10;(0,0);(0,133);(133,133);(133,0);(0,0);(266,0);(266,133);(400,133);(400,0);(266,0);}"),
            std::string::npos);
  EXPECT_EQ(Count(rtf, "{\\sn fillColor}{\\sv 255}"), 1u);
  // The blue one stays as it was prepared.
  EXPECT_NE(rtf.find(objects_[2]->shapeText), std::string::npos);
}

TEST_F(PageShapesTest, PictureBetweenDrawingsKeepsTheLaterOnesAbove) {
  Draw("1 0 0 rg\n", "0 0 10 10 re\n", "f");
  CRtfImage picture;
  picture.zOrder = 1;
  picture.x = 15;
  picture.y = 0;
  picture.a = 30;
  picture.d = 30;
  picture.orientation = 5;  // upright
  page_.graphics.push_back(&picture);
  Draw("1 0 0 rg\n", "20 0 10 10 re\n", "f");   // on the picture
  Draw("1 0 0 rg\n", "200 0 10 10 re\n", "f");  // beside it: goes on with the newest red shape
  objects_[1]->zOrder = 2;
  objects_[2]->zOrder = 3;
  EXPECT_EQ(Plan(), "0,1,2+3");
  page_.graphics.erase(page_.graphics.begin() + 2);  // without the one on the picture
  EXPECT_EQ(Plan(), "0+3,1");
}

}  // namespace
}  // namespace malvo
