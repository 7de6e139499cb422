// Tests of layout/rtf_paragraphs.cpp: lines joined into paragraphs, exact
// line spacing, space before for vertical gaps, indents and table rows.

#include "layout/rtf_paragraphs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/rtf_page.h"

namespace malvo {
namespace {

// How a one-word element with text `text` is written as runs.
std::string Runs(const std::string& text) { return "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {" + text + "}"; }

// A line's paragraph whose right indent is `rightTwips` (0 or negative).
std::string Paragraph(int indentTwips, int spacingTwips, const std::string& body, int rightTwips = 0,
                      int spaceBeforeTwips = 0) {
  return "\\pard\\li" + std::to_string(indentTwips) + "\\ri" + std::to_string(rightTwips) + "\\sb" +
         std::to_string(spaceBeforeTwips) + "\\sl-" + std::to_string(spacingTwips) + "\\slmult0 " + body + "\\par";
}

// An empty paragraph as high as a gap, at the top of a column or before a table row.
std::string Spacer(int indentTwips, int heightTwips) {
  return "\\pard\\li" + std::to_string(indentTwips) + "\\ri0\\sl-" + std::to_string(heightTwips) +
         "\\slmult0 \\fs18\\cf0\\par";
}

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
  CRect line;   // the cursor stands at (10, 100)
  bool opened;  // a paragraph was written in the column before
  int spacerTwips;
  int indentTwips;
  int spaceBeforeTwips;
  int spacingTwips;
  int32_t layoutOffset;
};

// Twips are taken from positions on the page (133.33 twips per 10 units,
// truncated), so that rounding does not add up down a column.
constexpr GapCase kGapCases[] = {
    {"line at the cursor: spacing is its height", {10, 100, 60, 112}, false, 0, 0, 0, 160, 100},
    {"gap of 16 at the column's top goes into the spacing", {10, 116, 60, 128}, false, 0, 0, 0, 373, 100},
    {"gap of 17 at the column's top: an empty paragraph as high", {10, 117, 60, 129}, false, 227, 0, 0, 160, 117},
    {"gap below a paragraph: space before", {10, 117, 60, 129}, true, 0, 0, 227, 160, 117},
    {"indented line", {20, 120, 60, 130}, true, 0, 133, 267, 133, 120},
    {"line left of the column: indent 0", {4, 120, 60, 130}, true, 0, 0, 267, 133, 120},
    {"line above the cursor: no space", {10, 90, 60, 103}, true, 0, 0, 0, 40, 100},
};

TEST_F(ParagraphsTest, GapsIndentsAndSpacing) {
  for (const GapCase& c : kGapCases) {
    SCOPED_TRACE(c.name);
    CRtfXmlText* element = Line(c.line, "x");
    element->page = &page;
    ParagraphCursor cursor{10, 100};
    cursor.opened = c.opened;
    std::string expected = c.spacerTwips > 0 ? Spacer(c.indentTwips, c.spacerTwips) : "";
    expected += Paragraph(c.indentTwips, c.spacingTwips, Runs("x"), 0, c.spaceBeforeTwips);
    EXPECT_EQ(WriteParagraphLine(*element, cursor), expected);
    EXPECT_EQ(cursor.x, 10);
    EXPECT_EQ(cursor.y, c.line.bottom);
    EXPECT_TRUE(cursor.opened);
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
  column.AddLine(Line({10, 140, 60, 150}, "d"));
  column.SetRight(612);  // at the paper's edge: no right indent
  EXPECT_EQ(column.Write(page), Paragraph(0, 267, Runs("a")) + Paragraph(800, 1, Runs("b")) +
                                    Paragraph(0, 1, Runs("c")) + Paragraph(0, 134, Runs("d"), 0, 266));
}

// An element that writes nothing (no words, or no page) takes no height: the
// next line's space before spans its gap.
TEST_F(ParagraphsTest, ElementWritingNothingLeavesItsGapToTheNextLine) {
  CRtfXmlText* empty = Line({10, 140, 60, 150}, "");  // no words
  empty->page = &page;
  ParagraphCursor cursor{10, 100};
  cursor.opened = true;
  EXPECT_EQ(WriteParagraphLine(*empty, cursor), "");
  CRtfXmlText* pageless = Line({10, 160, 60, 170}, "x");  // the line writer gives nothing without a page
  EXPECT_EQ(WriteParagraphLine(*pageless, cursor), "");
  EXPECT_EQ(cursor.y, 100);

  CRtfXmlText* line = Line({10, 180, 60, 190}, "y");
  line->page = &page;
  EXPECT_EQ(WriteParagraphLine(*line, cursor), Paragraph(0, 133, Runs("y"), 0, 1067));
}

TEST_F(ParagraphsTest, TableRowIsWrittenAsRowNotParagraph) {
  CRtfXmlText* row = Line({15, 117, 60, 130}, "cells");
  row->layoutFlags |= kFlagWrittenAsTable;
  row->page = &page;
  ParagraphCursor cursor{10, 100};
  cursor.opened = true;  // a row has no space before: an empty paragraph holds the gap
  EXPECT_EQ(WriteParagraphLine(*row, cursor), Spacer(66, 227) + TableRow(66, Runs("cells")));
  EXPECT_EQ(row->layoutOffset, 117);
}

// A column or section break straight after a row would be taken into the row
// or would carry the row out of its section; a paragraph of the smallest
// height closes a column that ends with a row, and only such a column.
TEST_F(ParagraphsTest, ColumnEndingWithATableRowIsClosedByAParagraph) {
  const std::string closing = "\\pard\\li0\\ri0\\sl-1\\slmult0 \\par";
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
// and push every line below it down.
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
    EXPECT_EQ(column.Write(page), Paragraph(0, 160, Runs("one"), c.rightTwips) +
                                      Paragraph(0, 160, Runs("two"), c.rightTwips, 240));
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

  // First line: gap 10 absorbed; second: gap 20 is space before.
  EXPECT_EQ(column.Write(page),
            Paragraph(133, 267, Runs("one")) + Paragraph(133, 134, Runs("two"), 0, 266));
  EXPECT_EQ(first->page.get(), &page);
  EXPECT_EQ(second->page.get(), &page);
  EXPECT_EQ(second->layoutOffset, 80);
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

namespace malvo {
namespace {

// Lines of one column joined into paragraphs as a reader would join them.
// Without a font table a letter measures half an em: "aaaa" is 30 units at
// 10 points, a full line of 19 letters 142.5; the boxes agree with that
// (a line measured far wider than its box stays a line of its own).
struct JoinCase {
  const char* name;
  std::vector<std::pair<CRect, std::string>> lines;
  std::vector<std::string> paragraphs;  // the properties each written paragraph begins with
};

std::vector<std::string> WrittenParagraphs(const std::string& rtf) {
  std::vector<std::string> starts;
  for (size_t at = rtf.find("\\pard"); at != std::string::npos; at = rtf.find("\\pard", at + 1)) {
    starts.push_back(rtf.substr(at, rtf.find(' ', at) - at));
  }
  return starts;
}

TEST_F(ParagraphsTest, LinesJoinIntoParagraphs) {
  const std::string full = "aaaa bbbb cccc dddd";
  // Right indents: from the text's edge (153) to the column's (200), less
  // what the measured lines need beyond it.
  const std::string justified = "\\pard\\qj\\li0\\ri625\\fi0\\sb0\\sl-200\\slmult0";
  const JoinCase cases[] = {
      {"justified lines and a short last line: one justified paragraph",
       {{{10, 100, 153, 112}, full}, {{10, 115, 153, 127}, full}, {{10, 130, 40, 142}, "aaaa"}},
       {justified}},
      {"a line after a short one starts a paragraph: its first word would have fitted",
       {{{10, 100, 153, 112}, full}, {{10, 115, 40, 127}, "aaaa"}, {{10, 130, 153, 142}, full}},
       {justified, "\\pard\\li0\\ri0\\sb0\\sl-160\\slmult0"}},
      {"first-line indent",
       {{{30, 100, 153, 112}, "aaaa bbbb cccc dd"}, {{10, 115, 118, 127}, "aaaa bbbb cccc"}},
       {"\\pard\\qj\\li0\\ri559\\fi267\\sb0\\sl-200\\slmult0"}},
      {"a list item starts a paragraph; the marker line keeps a hanging indent",
       {{{10, 100, 153, 112}, full},
        {{10, 115, 78, 127}, "aaaa bbbb"},
        {{10, 130, 153, 142}, "1. aaaa bbbb ccccc"},
        {{30, 145, 60, 157}, "cccc"}},
       {justified, "\\pard\\qj\\li267\\ri627\\fi-267\\sb0\\sl-200\\slmult0"}},
      {"a word like a marker after a full line goes on with the paragraph",
       {{{10, 100, 153, 112}, full}, {{10, 115, 153, 127}, "v. aaaa bbbb ccccc"}, {{10, 130, 40, 142}, "cccc"}},
       {justified}},
      {"a larger gap than the pitch ends the paragraph",
       {{{10, 100, 153, 112}, full}, {{10, 125, 153, 137}, full}},
       {"\\pard\\li0\\ri0\\sb0\\sl-160\\slmult0", "\\pard\\li0\\ri0\\sb173\\sl-160\\slmult0"}},
      {"a heading's size ends the paragraph",
       {{{10, 100, 153, 112}, full}, {{10, 115, 153, 127}, full}, {{10, 130, 153, 142}, "##"}},
       {justified, "\\pard\\li0\\ri0\\sb0\\sl-160\\slmult0"}},
      {"a line its face sets far wider than the page stays a line of its own",
       {{{10, 100, 153, 112}, full}, {{10, 115, 153, 127}, full + " eeee ffff"}},
       {"\\pard\\li0\\ri0\\sb0\\sl-160\\slmult0", "\\pard\\li0\\ri0\\sb40\\sl-160\\slmult0"}},
      {"lines of Chinese keep their breaks",
       {{{10, 100, 153, 112}, "\\uc1\\u20013X\\uc1\\u25991X aaaa bbbb cccc dd"}, {{10, 115, 40, 127}, "aaaa"}},
       {"\\pard\\li0\\ri0\\sb0\\sl-160\\slmult0", "\\pard\\li0\\ri0\\sb40\\sl-160\\slmult0"}},
      {"centred lines",
       {{{35, 100, 178, 112}, full}, {{72, 115, 140, 127}, "aaaa bbbb"}},
       {"\\pard\\qc\\li40\\ri0\\fi0\\sb0\\sl-200\\slmult0"}},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    CRtfParagraphs column;
    column.SetLeft(10);
    column.SetTop(100);
    for (const auto& [box, text] : c.lines) {
      CRtfXmlText* line = Line(box, text == "##" ? "aaaa bbbb cccc" : text);
      if (text == "##") line->fontSize = line->words.GetHead()->fontSize = 14;
      column.AddLine(line);
    }
    column.SetLeft(10);
    column.SetRight(200);
    page.box = {0, 0, 200, 300};
    EXPECT_EQ(WrittenParagraphs(column.Write(page)), c.paragraphs);
  }
}

}  // namespace
}  // namespace malvo

namespace malvo {
namespace {

// A list item's marker is followed by a tab to the hanging indent, whatever
// the marker's characters are written as; a paragraph without a hanging
// indent keeps its blank.
TEST_F(ParagraphsTest, ListItemsTabAfterTheirMarker) {
  struct Case {
    const char* name;
    std::string first;
    int32_t secondLeft;
    std::string written;
  };
  const Case cases[] = {
      {"number", "1. aaaa bbbb ccccc", 30, "{1.\\tab aaaa bbbb cccc"},
      {"bullet", "\\uc1\\u8226X aaaa bbbb ccccc", 30, "{\\uc1\\u8226X\\tab aaaa bbbb cccc"},
      {"no hanging indent", "1. aaaa bbbb ccccc", 10, "{1. aaaa bbbb cccc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRtfParagraphs column;
    column.AddLine(Line({10, 100, 153, 112}, c.first));
    column.AddLine(Line({c.secondLeft, 115, c.secondLeft + 30, 127}, "dddd"));
    column.SetLeft(10);
    column.SetRight(200);
    page.box = {0, 0, 200, 300};
    const std::string rtf = column.Write(page);
    EXPECT_NE(rtf.find(c.written), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\pard"), rtf.rfind("\\pard")) << "one paragraph";
  }
}

}  // namespace
}  // namespace malvo
