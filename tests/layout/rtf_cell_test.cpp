// Tests of layout/rtf_cell.cpp: recognising merged lines whose parts are
// stacked and writing them as one borderless table row.

#include "layout/rtf_cell.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/rtf_document_model.h"
#include "model/rtf_page.h"
#include "tests/fonts/fake_font_service.h"

namespace malvo {
namespace {

// Cell definition up to the preferred width, and from there to the right boundary.
const std::string kCellStart =
    "\\clvertalt\\clbrdrt\\brdrnone\\clbrdrl\\brdrnone\\clbrdrb\\brdrnone\\clbrdrr\\brdrnone\\cltxlrtb"
    "\\clNoWrap\\clftsWidth3\\clwWidth";
const std::string kCellMiddle = "\\clpadt0\\clpadr0\\clpadft3\\clpadfr3\\cellx";

// A word of 10 points in font 0, colour 0, as its run is written.
std::string RunOf(const std::string& text) { return "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {" + text + "}"; }

size_t CountOf(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

struct PartText {
  CRect box;
  const char* text;
};

class StackedLineTest : public ::testing::Test {
 protected:
  // An element of the page with one word; pieces have no line box, as after merging.
  CRtfXmlText* Part(const PartText& wanted) {
    CRtfXmlText* part = page.NewElement();
    part->box = wanted.box;
    TRtfWord<void>* word = part->AddWord();
    word->text = wanted.text;
    word->hScale = 100;
    return part;
  }

  // A merged line: the element (whose paragraph starts at `startY`) and its pieces in order.
  CRtfXmlText* Line(const PartText& element, const std::vector<PartText>& pieces, int32_t startY = 0) {
    CRtfXmlText* line = Part(element);
    line->lineBox = element.box;
    line->layoutOffset = startY;
    for (const PartText& piece : pieces) line->Pieces().AddTail(Part(piece));
    for (const PartText& piece : pieces) line->lineBox = CRect::Union(line->lineBox, piece.box);
    return line;
  }

  CRtfPage page{nullptr, 1};
};

TEST_F(StackedLineTest, RecognisesStackedPartsAndBuildsGroups) {
  struct Case {
    const char* what;
    CRect element;
    std::vector<CRect> pieces;
    bool stacked;
    int reference;  // -1 none, 0 the element, k the k-th piece
    int groups;
    CRect block;
  };
  const Case cases[] = {
      {"no piece", {10, 12, 60, 24}, {}, false, -1, 0, {}},
      {"one piece", {10, 12, 60, 24}, {{100, 0, 300, 20}}, false, -1, 0, {}},
      {"pieces side by side", {10, 12, 60, 24}, {{100, 0, 200, 20}, {220, 0, 320, 20}}, false, 0, 1,
       {100, 0, 320, 20}},
      // The first piece is wider than the second: the block covers it too.
      {"label beside two stacked lines", {10, 12, 60, 24}, {{100, 0, 320, 20}, {100, 20, 300, 40}}, true, 0,
       2, {100, 0, 320, 40}},
      {"two parts on one line inside the span", {10, 12, 60, 24}, {{100, 0, 300, 20}, {150, 2, 200, 18}},
       true, 0, 1, {100, 0, 300, 20}},
      // The element is not the reference, so it forms a line of the block of its own.
      {"equal heights: the later piece is the reference", {10, 10, 60, 30},
       {{100, 0, 300, 20}, {100, 20, 300, 40}}, false, 2, 2, {10, 0, 300, 30}},
      // The element counts among the stacked parts and becomes a line of the block.
      {"a piece is the reference", {100, 0, 300, 20}, {{10, 12, 60, 24}, {100, 20, 300, 40}}, true, 1, 2,
       {100, 0, 300, 40}},
      {"pieces with empty boxes", {10, 12, 60, 24}, {{0, 0, 0, 0}, {0, 0, 0, 0}}, false, 2, 2,
       {10, 12, 60, 24}},
  };
  for (const Case& c : cases) {
    std::vector<PartText> pieces;
    for (const CRect& box : c.pieces) pieces.push_back({box, "w"});
    CRtfXmlText* line = Line({c.element, "e"}, pieces);

    EXPECT_EQ(IsStackedLine(*line), c.stacked) << c.what;
    CRtfCell cell(*line);
    EXPECT_EQ(cell.GroupCount(), c.groups) << c.what;
    EXPECT_EQ(cell.blockBounds, c.block) << c.what;
    CRtfXmlText* expectedReference = c.reference == 0 ? line : nullptr;
    TNode<CRtfXmlText>* pos = line->Pieces().GetHeadPosition();
    for (int k = 1; k <= c.reference; ++k) expectedReference = line->Pieces().GetNext(pos);
    EXPECT_EQ(cell.reference.get(), expectedReference) << c.what;
  }
}

TEST_F(StackedLineTest, LabelBesideTwoLinesIsWrittenAsTwoCells) {
  CRtfXmlText* line = Line({{10, 112, 60, 124}, "Name"},
                           {{{100, 100, 300, 120}, "Line one"}, {{100, 120, 300, 140}, "Line two"}}, 96);
  CRtfCell cell(*line);
  ASSERT_EQ(cell.GroupCount(), 2);
  // Label: its cell reaches to where the block begins, 90 units wide (1200
  // twips) ending at 100 (1333), 28 units below the paragraph start (373);
  // before, it ended at the label's right edge and the block's lines moved
  // left by the gap. Block: 200 + 10 units wide (2800) ending at 300 (4000);
  // its lines end 24 and 20 units below the previous bottom (320, 266).
  const std::string expected =
      "\\clvertalt\\clbrdrt\\brdrnone\\clbrdrl\\brdrnone\\clbrdrb\\brdrnone\\clbrdrr\\brdrnone\\cltxlrtb"
      "\\clNoWrap\\clftsWidth3\\clwWidth1200\\clpadt0\\clpadr0\\clpadft3\\clpadfr3\\cellx1333 "
      "\\pard\\li0\\ri0\\sl-373\\widctlpar\\intbl \\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {Name}\\cell"
      "\\clvertalt\\clbrdrt\\brdrnone\\clbrdrl\\brdrnone\\clbrdrb\\brdrnone\\clbrdrr\\brdrnone\\cltxlrtb"
      "\\clNoWrap\\clftsWidth3\\clwWidth2800\\clpadt0\\clpadr0\\clpadft3\\clpadfr3\\cellx4000 "
      "\\pard\\li0\\ri0\\sl-320\\widctlpar\\intbl \\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {Line one}\\par"
      "\\pard\\li0\\ri0\\sl-266\\widctlpar\\intbl \\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {Line two}\\cell";
  EXPECT_EQ(cell.Write(), expected);

  std::optional<std::string> table = WriteStackedLine(*line);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(*table, expected);
  EXPECT_TRUE(line->layoutFlags & kFlagWrittenAsTable);
}

// Cell boundaries are measured from the left edge of the column the row is
// written in, like the row's own indent, not from the edge of the paper.
TEST_F(StackedLineTest, CellBoundariesCountFromTheColumnsLeftEdge) {
  CRtfXmlText* line = Line({{60, 112, 110, 124}, "Name"},
                           {{{150, 100, 350, 120}, "Line one"}, {{150, 120, 350, 140}, "Line two"}}, 96);
  line->layoutLeft = 50;
  CRtfCell cell(*line);
  const std::string markup = cell.Write();
  EXPECT_NE(markup.find("\\clwWidth1200\\clpadt0\\clpadr0\\clpadft3\\clpadfr3\\cellx1333 "), std::string::npos)
      << markup;
  EXPECT_NE(markup.find("\\clwWidth2800\\clpadt0\\clpadr0\\clpadft3\\clpadfr3\\cellx4000 "), std::string::npos)
      << markup;
}

// The block cell begins where a first reference cell ends. When the reference
// reaches into the block's span the block's own right edge would leave it
// too narrow, or of no width at all (a word processor then sets every
// character on a line of its own): it gets its preferred width instead.
TEST_F(StackedLineTest, BlockCellBesideAFirstReferenceKeepsItsWidth) {
  struct Case {
    const char* what;
    CRect reference;
    const char* cellBoundaries;  // right boundaries of the reference cell and of the block cell
  };
  const Case cases[] = {
      {"clear of the block: the block's right edge", {10, 112, 60, 124}, "cellx1333 cellx4000 "},
      {"ending 20 units inside the block", {10, 112, 120, 124}, "cellx1600 cellx4400 "},  // 120 + 210
      {"as wide as the block", {100, 102, 300, 118}, "cellx4000 cellx6800 "},              // 300 + 210
  };
  for (const Case& c : cases) {
    CRtfXmlText* line =
        Line({c.reference, "label"}, {{{100, 100, 300, 120}, "top"}, {{100, 120, 300, 140}, "bottom"}}, 96);
    std::optional<std::string> table = WriteStackedLine(*line);
    ASSERT_TRUE(table.has_value()) << c.what;
    std::string boundaries;
    for (size_t at = table->find("cellx"); at != std::string::npos; at = table->find("cellx", at + 1)) {
      boundaries += table->substr(at, table->find(' ', at) - at + 1);
    }
    EXPECT_EQ(boundaries, c.cellBoundaries) << c.what;
    EXPECT_NE(table->find("\\clwWidth2800"), std::string::npos) << c.what;  // 200 + 10 units
  }
}

// A line of the block made of several pieces (words set apart, as on a
// justified line) keeps a blank between its words, in the order they stand.
// Before, the pieces' runs were joined as they came and read "onYoursole".
TEST_F(StackedLineTest, WordsOfABlockLineKeepTheirGaps) {
  CRtfXmlText* line = Line({{10, 112, 60, 124}, "Name"},
                           {{{175, 100, 300, 120}, "sole"},
                            {{100, 100, 130, 120}, "on"},
                            {{135, 100, 170, 120}, "Your"},
                            {{100, 120, 300, 140}, "Line two"}},
                           96);
  std::optional<std::string> table = WriteStackedLine(*line);
  ASSERT_TRUE(table.has_value());
  const size_t on = table->find(RunOf("on"));
  const size_t your = table->find(RunOf("Your"));
  const size_t sole = table->find(RunOf("sole"));
  ASSERT_NE(on, std::string::npos) << *table;
  ASSERT_NE(your, std::string::npos) << *table;
  ASSERT_NE(sole, std::string::npos) << *table;
  ASSERT_LT(on, your) << *table;
  ASSERT_LT(your, sole) << *table;
  // One blank group in each gap: a 5-unit gap is wider than half a blank.
  const std::string first = table->substr(on + RunOf("on").size(), your - on - RunOf("on").size());
  const std::string second = table->substr(your + RunOf("Your").size(), sole - your - RunOf("Your").size());
  for (const std::string& gap : {first, second}) {
    EXPECT_EQ(CountOf(gap, "  }"), 1u) << gap;
    EXPECT_EQ(gap.front(), '{') << gap;
  }
  // The block's lines stay apart: only the words of one line get blanks.
  EXPECT_NE(table->find(RunOf("sole") + "\\par"), std::string::npos) << *table;
}

TEST_F(StackedLineTest, OnlyLinesWithSeveralGroupsBecomeTables) {
  struct Case {
    const char* what;
    std::vector<PartText> pieces;
  };
  const Case cases[] = {
      {"not stacked", {{{100, 0, 200, 20}, "a"}, {{220, 0, 320, 20}, "b"}}},
      {"stacked parts on one line make one group", {{{100, 0, 300, 20}, "a"}, {{150, 2, 200, 18}, "b"}}},
  };
  for (const Case& c : cases) {
    CRtfXmlText* line = Line({{10, 12, 60, 24}, "label"}, c.pieces);
    EXPECT_FALSE(WriteStackedLine(*line).has_value()) << c.what;
    EXPECT_FALSE(line->layoutFlags & kFlagWrittenAsTable) << c.what;
  }
}

TEST_F(StackedLineTest, PieceJoinsGroupWhenItsCentreIsAboveTheBottom) {
  struct Case {
    const char* what;
    CRect piece;
    bool joins;
    CRect bounds;
  };
  const Case cases[] = {
      {"centre above the bottom", {100, 2, 200, 30}, true, {100, 0, 300, 30}},
      {"centre above the bottom, further left and up", {50, -5, 80, 10}, true, {50, -5, 300, 20}},
      {"centre at the bottom", {100, 10, 200, 30}, false, {100, 0, 300, 20}},
      {"centre below the bottom", {100, 12, 200, 40}, false, {100, 0, 300, 20}},
  };
  for (const Case& c : cases) {
    CRtfXmlText* first = Part({{100, 0, 300, 20}, "first"});
    first->lineBox = first->box;
    CRtfParagraphs group(first);
    CRtfXmlText* piece = Part({c.piece, "piece"});
    EXPECT_EQ(AddIfSameLine(group, piece), c.joins) << c.what;
    EXPECT_EQ(group.bounds, c.bounds) << c.what;
    EXPECT_EQ(group.lines.GetCount(), c.joins ? 2 : 1) << c.what;
  }
  CRtfParagraphs group(nullptr);
  EXPECT_FALSE(AddIfSameLine(group, nullptr));
}

// Wherever the reference lands, every word of the element and of its pieces
// is written exactly once, and the block's lines run top to bottom.
TEST_F(StackedLineTest, NoWordIsLost) {
  struct Case {
    const char* what;
    PartText element;
    std::vector<PartText> pieces;
    int cells;
    std::vector<std::string> order;  // words in the order they are written
  };
  const Case cases[] = {
      {"the element is the reference",
       {{10, 112, 60, 124}, "label"},
       {{{100, 100, 300, 120}, "top"}, {{100, 120, 300, 140}, "bottom"}},
       2,
       {"label", "top", "bottom"}},
      {"a piece is the reference: the element becomes a line of the block",
       {{100, 100, 300, 120}, "top"},
       {{{10, 112, 60, 124}, "label"}, {{100, 120, 300, 140}, "bottom"}},
       2,
       {"label", "top", "bottom"}},
      {"the element goes below a piece that starts higher",
       {{100, 120, 300, 140}, "bottom"},
       {{{10, 112, 60, 124}, "label"}, {{100, 100, 300, 120}, "top"}},
       2,
       {"label", "top", "bottom"}},
      {"a reference inside the block's span joins the block",
       {{100, 100, 300, 120}, "top"},
       {{{150, 121, 200, 131}, "note"}, {{100, 130, 300, 150}, "bottom"}},
       1,
       {"top", "note", "bottom"}},
      {"the reference right of the block comes last",
       {{400, 112, 450, 124}, "label"},
       {{{100, 100, 300, 120}, "top"}, {{100, 120, 300, 140}, "bottom"}},
       2,
       {"top", "bottom", "label"}},
  };
  for (const Case& c : cases) {
    CRtfXmlText* line = Line(c.element, c.pieces, 96);
    std::optional<std::string> table = WriteStackedLine(*line);
    ASSERT_TRUE(table.has_value()) << c.what;
    EXPECT_EQ(CountOf(*table, "\\cellx"), static_cast<size_t>(c.cells)) << c.what;
    size_t previous = 0;
    for (const std::string& word : c.order) {
      EXPECT_EQ(CountOf(*table, RunOf(word)), 1u) << c.what << ": " << word;
      const size_t at = table->find(RunOf(word));
      EXPECT_GE(at, previous) << c.what << ": " << word;
      previous = at;
    }
  }
}

TEST_F(StackedLineTest, ReferenceInsideTheSpanIsALineOfTheBlock) {
  CRtfXmlText* line = Line({{100, 100, 300, 120}, "top"},
                           {{{150, 121, 200, 131}, "note"}, {{100, 130, 300, 150}, "bottom"}}, 96);
  CRtfCell cell(*line);
  // Lines end 24, 11 and 19 units below the previous bottom (327, 150, 259 twips).
  EXPECT_EQ(cell.Write(), kCellStart + "2800" + kCellMiddle + "4000 " +
                              "\\pard\\li0\\ri0\\sl-320\\widctlpar\\intbl " + RunOf("top") + "\\par" +
                              "\\pard\\li0\\ri0\\sl-146\\widctlpar\\intbl " + RunOf("note") + "\\par" +
                              "\\pard\\li0\\ri0\\sl-253\\widctlpar\\intbl " + RunOf("bottom") + "\\cell");
}

TEST_F(StackedLineTest, BlockCellEndsWhereALastReferenceCellBegins) {
  CRtfXmlText* line = Line({{400, 112, 450, 124}, "label"},
                           {{{100, 100, 300, 120}, "top"}, {{100, 120, 300, 140}, "bottom"}}, 96);
  CRtfCell cell(*line);
  // Block from 100 to the label's left at 400: 300 units (4099 twips), ending
  // at 5466. The label: 50 units (683) ending at 450 (6149).
  EXPECT_EQ(cell.Write(), kCellStart + "4000" + kCellMiddle + "5333 " +
                              "\\pard\\li0\\ri0\\sl-320\\widctlpar\\intbl " + RunOf("top") + "\\par" +
                              "\\pard\\li0\\ri0\\sl-266\\widctlpar\\intbl " + RunOf("bottom") + "\\cell" +
                              kCellStart + "666" + kCellMiddle + "6000 " +
                              "\\pard\\li0\\ri0\\sl-373\\widctlpar\\intbl " + RunOf("label") + "\\cell");
}

TEST(StackedLineFit, ReferenceOnADocumentPageShrinksToItsBox) {
  test::CFakeFontService fonts{"Times New Roman", "Arial"};
  test::CScopedFontService useFonts{fonts};
  CRtfDocumentModel document;
  auto font = std::make_unique<CRtfFont>();
  font->SetName("Arial");
  font->number = 7;
  document.fontTable.AddFont(std::move(font));
  CRtfPage page{&document, 1};

  auto part = [&page](CRect box, const char* text) {
    CRtfXmlText* element = page.NewElement();
    element->box = box;
    element->AddWord()->text = text;
    return element;
  };
  // A label far too narrow for its text, in the declared font.
  CRtfXmlText* label = part({10, 12, 11, 24}, "Label");
  label->page = &page;
  label->fontIndex = 1;
  label->Pieces().AddTail(part({100, 0, 300, 20}, "top"));
  label->Pieces().AddTail(part({100, 20, 300, 40}, "bottom"));

  std::optional<std::string> table = WriteStackedLine(*label);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(label->words.GetHead()->fontSize, 6);
  EXPECT_NE(table->find("\\ltrch\\fs12\\afs12\\cf0\\f0\\af0\\charscalex0 {Label}"), std::string::npos) << *table;
}

}  // namespace
}  // namespace malvo
