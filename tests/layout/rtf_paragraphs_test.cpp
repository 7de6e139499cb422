// Tests of layout/rtf_paragraphs.cpp: one paragraph per line with exact line
// spacing, empty paragraphs for vertical gaps, indents and table rows.

#include "layout/rtf_paragraphs.h"

#include <gtest/gtest.h>

#include <string>

#include "model/rtf_page.h"

namespace malvo {
namespace {

// How a one-word element with text `text` is written as runs.
std::string Runs(const std::string& text) { return "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {" + text + "}"; }

// A paragraph whose right indent is `rightTwips` (0 or negative).
std::string Paragraph(int indentTwips, int spacingTwips, const std::string& body, int rightTwips = 0) {
  return "\\pard\\li" + std::to_string(indentTwips) + "\\ri" + std::to_string(rightTwips) + "\\sl-" +
         std::to_string(spacingTwips) + "\\slmult0 " + body + "\\par";
}

std::string EmptyParagraph(int indentTwips) { return Paragraph(indentTwips, 213, "\\fs18\\cf0"); }

std::string TableRow(int indentTwips, const std::string& cells) {
  return "{\\trowd\\trleft" + std::to_string(indentTwips) +
         "\\trkeep\\trftsWidth1\\trpaddl0\\trpaddr0\\trpaddfl3\\trpaddfr3 " + cells + "\\row}";
}

class ParagraphsTest : public ::testing::Test {
 protected:
  // A page element with one word (none when `text` is empty) and box = line box.
  CRtfXmlText* Line(CRect lineBox, const std::string& text) {
    CRtfXmlText* element = page.NewElement();
    element->box = lineBox;
    element->lineBox = lineBox;
    if (!text.empty()) {
      TRtfWord<void>* word = element->AddWord();
      word->text = text;
      word->hScale = 100;
    }
    return element;
  }

  CRtfPage page{nullptr, 1};
};

TEST_F(ParagraphsTest, EmptyColumnWritesNothing) {
  CRtfParagraphs column;
  EXPECT_EQ(column.Write(page), "");
  EXPECT_EQ(column.GetContent(), "");
  CRtfParagraphs none(nullptr);
  EXPECT_TRUE(none.lines.IsEmpty());
  EXPECT_EQ(none.bounds, CRect{});
}

struct GapCase {
  const char* name;
  CRect line;  // the cursor stands at (10, 100)
  int emptyParagraphs;
  int emptyIndentTwips;
  int indentTwips;
  int spacingTwips;
  int32_t layoutOffset;
};

constexpr GapCase kGapCases[] = {
    {"line at the cursor: spacing is its height", {10, 100, 60, 112}, 0, 0, 0, 160, 100},
    {"gap of 16 goes into the spacing", {10, 116, 60, 128}, 0, 0, 0, 373, 100},
    {"gap of 17: one empty paragraph", {10, 117, 60, 129}, 1, 0, 0, 173, 116},
    {"gap of 33: two empty paragraphs", {10, 133, 60, 145}, 2, 0, 0, 173, 132},
    {"indented line: empty paragraphs share the indent", {20, 120, 60, 130}, 1, 133, 133, 186, 116},
    {"line left of the column: indent 0, empty paragraphs at 13", {4, 120, 60, 130}, 1, 13, 0, 186, 116},
    {"line above the cursor: no empty paragraph", {10, 90, 60, 103}, 0, 0, 0, 40, 100},
};

TEST_F(ParagraphsTest, GapsIndentsAndSpacing) {
  for (const GapCase& c : kGapCases) {
    SCOPED_TRACE(c.name);
    CRtfXmlText* element = Line(c.line, "x");
    element->page = &page;
    ParagraphCursor cursor{10, 100};
    std::string expected;
    for (int i = 0; i < c.emptyParagraphs; ++i) expected += EmptyParagraph(c.emptyIndentTwips);
    expected += Paragraph(c.indentTwips, c.spacingTwips, Runs("x"));
    EXPECT_EQ(WriteParagraphLine(*element, cursor), expected);
    EXPECT_EQ(cursor.x, 10);
    EXPECT_EQ(cursor.y, c.line.bottom);
    EXPECT_EQ(element->layoutOffset, c.layoutOffset);
  }
}

TEST_F(ParagraphsTest, LineEndingAboveTheCursorGetsTheSmallestExactSpacing) {
  // The second line overlaps the first and ends above its bottom: a
  // non-positive spacing would read as "auto" or "at least". The cursor
  // stays at the first line's bottom, so the third line, which ends there
  // too, takes no height either; before, the cursor moved up to the second
  // line's bottom and the third line and all below it came 5 units lower.
  CRtfParagraphs column(Line({10, 100, 60, 120}, "a"));
  column.AddLine(Line({70, 105, 90, 115}, "b"));
  column.AddLine(Line({10, 110, 60, 120}, "c"));
  column.AddLine(Line({10, 130, 60, 140}, "d"));
  column.SetRight(612);  // at the paper's edge: no right indent
  EXPECT_EQ(column.Write(page), Paragraph(0, 266, Runs("a")) + Paragraph(800, 1, Runs("b")) +
                                    Paragraph(0, 1, Runs("c")) + Paragraph(0, 266, Runs("d")));
}

TEST_F(ParagraphsTest, ElementWritingNothingStillMovesTheCursor) {
  CRtfXmlText* empty = Line({10, 140, 60, 150}, "");  // no words
  empty->page = &page;
  ParagraphCursor cursor{10, 100};
  EXPECT_EQ(WriteParagraphLine(*empty, cursor), EmptyParagraph(0) + EmptyParagraph(0));
  EXPECT_EQ(cursor.y, 150);
  EXPECT_EQ(empty->layoutOffset, 132);

  CRtfXmlText* pageless = Line({10, 160, 60, 170}, "x");  // the line writer gives nothing without a page
  EXPECT_EQ(WriteParagraphLine(*pageless, cursor), "");
  EXPECT_EQ(cursor.y, 170);
}

TEST_F(ParagraphsTest, TableRowIsWrittenAsRowNotParagraph) {
  CRtfXmlText* row = Line({15, 117, 60, 130}, "cells");
  row->layoutFlags |= kFlagWrittenAsTable;
  row->page = &page;
  ParagraphCursor cursor{10, 100};
  EXPECT_EQ(WriteParagraphLine(*row, cursor), EmptyParagraph(66) + TableRow(66, Runs("cells")));
  EXPECT_EQ(row->layoutOffset, 116);
}

// A column or section break straight after a row would be taken into the row
// or would carry the row out of its section; a paragraph of the smallest
// height closes a column that ends with a row, and only such a column.
TEST_F(ParagraphsTest, ColumnEndingWithATableRowIsClosedByAParagraph) {
  const std::string closing = Paragraph(0, 1, "");
  struct Case {
    const char* name;
    bool rowLast;
  };
  for (const Case c : {Case{"row last", true}, Case{"row before a line", false}}) {
    SCOPED_TRACE(c.name);
    CRtfXmlText* row = Line({10, 100, 60, 112}, "cells");
    row->layoutFlags |= kFlagWrittenAsTable;
    CRtfParagraphs column(row);
    column.SetRight(612);
    std::string expected = TableRow(0, Runs("cells"));
    if (c.rowLast) {
      expected += closing;
    } else {
      column.AddLine(Line({10, 112, 60, 124}, "after"));
      expected += Paragraph(0, 160, Runs("after"));
    }
    EXPECT_EQ(column.Write(page), expected);
  }
}

// Lines may run past the column's right edge up to the paper's: a word
// processor that sets a line wider than its column would otherwise wrap it
// and push every line below it down. Empty paragraphs hold no text and keep
// a right indent of 0.
TEST_F(ParagraphsTest, LinesMayRunOnToThePapersRightEdge) {
  struct Case {
    const char* name;
    int32_t columnRight;
    int rightTwips;
  };
  constexpr Case kCases[] = {
      {"column inside the page: up to the paper's edge", 300, -4000},  // 600 - 300 = 300 units
      {"column at the paper's edge", 600, 0},
      {"column beyond the paper's edge", 650, 0},
  };
  page.box = {0, 0, 600, 800};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CRtfParagraphs column(Line({10, 100, 60, 112}, "one"));
    column.AddLine(Line({10, 130, 60, 142}, "two"));
    column.SetRight(c.columnRight);
    EXPECT_EQ(column.Write(page), Paragraph(0, 160, Runs("one"), c.rightTwips) + EmptyParagraph(0) +
                                      Paragraph(0, 186, Runs("two"), c.rightTwips));
  }
}

TEST_F(ParagraphsTest, ColumnWritesFromItsBoundsAndSetsThePage) {
  CRtfXmlText* first = Line({30, 50, 80, 60}, "one");
  CRtfXmlText* second = Line({30, 80, 90, 90}, "two");
  CRtfParagraphs column(first);
  EXPECT_EQ(column.AddLine(second), 1);
  EXPECT_EQ(column.bounds, (CRect{30, 50, 90, 90}));
  column.SetLeft(20);  // as the section stretches it
  column.SetTop(40);
  column.SetRight(612);

  // First line: gap 10 absorbed; second: gap 20 gives one empty paragraph, spacing 90 - 76.
  EXPECT_EQ(column.Write(page),
            Paragraph(133, 266, Runs("one")) + EmptyParagraph(133) + Paragraph(133, 186, Runs("two")));
  EXPECT_EQ(first->page.get(), &page);
  EXPECT_EQ(second->page.get(), &page);
  EXPECT_EQ(second->layoutOffset, 76);
}

TEST_F(ParagraphsTest, ContentJoinsOwnWordsOfEveryLine) {
  CRtfXmlText* first = Line({0, 0, 10, 10}, "a");
  first->Pieces().AddTail(Line({20, 0, 30, 10}, "piece"));
  CRtfParagraphs column(first);
  column.AddLine(Line({0, 20, 10, 30}, "b"));
  EXPECT_EQ(column.GetContent(), Runs("a") + Runs("b"));
}

}  // namespace
}  // namespace malvo
