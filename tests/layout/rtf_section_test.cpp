// Tests of layout/rtf_section.cpp: distributing rows over columns, joining
// continuations, rejecting rows that do not fit (with their joins undone),
// shrinking, and writing sections with RTF columns.

#include "layout/rtf_section.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "model/rtf_page.h"

namespace malvo {
namespace {

std::vector<CRtfXmlText*> Elements(const DebugRtfXmlTextList& list) {
  std::vector<CRtfXmlText*> out;
  for (CRtfXmlText* element : list) out.push_back(element);
  return out;
}

std::vector<CRect> ColumnBounds(const CRtfSection& section) {
  std::vector<CRect> out;
  for (CRtfParagraphs* column : section.columns) out.push_back(column->bounds);
  return out;
}

// A page whose flowing elements are also in a sorted list, as the page layout leaves them.
class SectionTest : public ::testing::Test {
 protected:
  // A flowing element with one word of size 10 and box = line box.
  CRtfXmlText* Element(CRect lineBox, const std::string& text = "w") {
    CRtfXmlText* element = page.NewElement();
    element->box = lineBox;
    element->lineBox = lineBox;
    TRtfWord<void>* word = element->AddWord();
    word->text = text;
    word->hScale = 100;
    page.TextStore().flowing.AddTail(element);
    sorted.AddTail(element);
    return element;
  }

  static void Fill(DebugRtfXmlTextList& list, std::initializer_list<CRtfXmlText*> elements) {
    list.RemoveAll();
    for (CRtfXmlText* element : elements) list.AddTail(element);
  }

  DebugRtfXmlTextList& Store() { return page.TextStore().flowing; }

  CRtfPage page{nullptr, 1};
  DebugRtfXmlTextList sorted;
};

TEST_F(SectionTest, ConstructionFromCountAndFromRow) {
  CRtfSection empty(2);
  EXPECT_EQ(empty.ColumnCount(), 2);
  EXPECT_EQ(empty.rect, CRect{});

  CRtfXmlText* a = Element({100, 100, 200, 112});
  CRtfXmlText* b = Element({300, 98, 400, 110});
  DebugRtfXmlTextList row;
  Fill(row, {a, b});
  CRtfSection section(row);
  EXPECT_EQ(section.rect, (CRect{100, 98, 400, 112}));
  EXPECT_EQ(ColumnBounds(section), (std::vector<CRect>{a->lineBox, b->lineBox}));
  EXPECT_EQ(section.columns.GetHead()->lines.GetHead(), a);
  EXPECT_EQ(Elements(row), (std::vector<CRtfXmlText*>{a, b})) << "the row is not changed";
}

struct PlacementCase {
  const char* name;
  CRect element;  // the only element of the next row
  int result;     // of MergeRow
  std::vector<int32_t> columnLefts;
  int column;         // index of the column that holds the element; -1: none
  uint16_t fontSize;  // the element's size afterwards
};

// Columns [100, 200] and [300, 400], lines from 100 to 112.
const PlacementCase kPlacementCases[] = {
    {"in the gap between two columns", {220, 120, 280, 132}, 0, {100, 220, 300}, 1, 10},
    {"right of the last column", {450, 120, 500, 132}, 0, {100, 300, 450}, 2, 10},
    {"left of the first column", {20, 120, 80, 132}, 0, {20, 100, 300}, 0, 10},
    {"below a column", {120, 120, 180, 132}, 0, {100, 300}, 0, 10},
    {"reaching into the next column", {150, 120, 300, 132}, 1, {100, 300}, -1, 10},
    {"spanning both columns", {150, 120, 350, 132}, 1, {100, 300}, -1, 10},
    {"ending 1 short of the next column", {150, 120, 299, 132}, 0, {100, 300}, 0, 9},
    {"ending 2 short of the next column", {150, 120, 298, 132}, 0, {100, 300}, 0, 9},
    {"ending 3 short of the next column", {150, 120, 297, 132}, 0, {100, 300}, 0, 10},
    {"starting at a column's right edge, clear of the next", {200, 120, 250, 132}, 0, {100, 200, 300}, 1, 10},
    {"reaching a little into the next column", {250, 120, 310, 140}, 0, {100, 250}, 1, 10},
};

TEST_F(SectionTest, PlacesAnElementBesideOrInsideTheColumns) {
  for (const PlacementCase& c : kPlacementCases) {
    SCOPED_TRACE(c.name);
    DebugRtfXmlTextList first;
    Fill(first, {Element({100, 100, 200, 112}), Element({300, 100, 400, 112})});
    CRtfSection section(first);
    CRtfXmlText* x = Element(c.element, "x");
    DebugRtfXmlTextList row;
    Fill(row, {x});

    ASSERT_EQ(section.MergeRow(row, sorted, page), c.result);
    std::vector<int32_t> lefts;
    for (const CRect& bounds : ColumnBounds(section)) lefts.push_back(bounds.left);
    EXPECT_EQ(lefts, c.columnLefts);
    int holder = -1;
    int index = 0;
    for (CRtfParagraphs* column : section.columns) {
      if (column->lines.Find(x) != nullptr) holder = index;
      ++index;
    }
    EXPECT_EQ(holder, c.column);
    EXPECT_EQ(x->fontSize, c.fontSize);
    EXPECT_EQ(x->words.GetHead()->fontSize, c.fontSize);
    if (c.result == 0) {
      EXPECT_EQ(section.rect, CRect::Union(CRect{100, 100, 400, 112}, c.element));
    } else {
      EXPECT_EQ(Elements(row), (std::vector<CRtfXmlText*>{x}));
      EXPECT_EQ(section.rect, (CRect{100, 100, 400, 112}));
    }
  }
}

struct HeightCase {
  const char* name;
  int32_t top;      // of an element 100 high; the column's bottom is at 200
  bool leftOfLine;  // the element lies left of the column's line, else right of it
  int result;
  int columnLines;  // lines of the column afterwards
  bool joined;      // the element and the column's line became one element
};

const HeightCase kHeightCases[] = {
    {"80 % above the bottom, right of the line: continues it", 120, false, 0, 1, true},
    {"80 % above the bottom, left of the line: starts it", 120, true, 0, 1, true},
    {"76 % above the bottom joins", 124, false, 0, 1, true},
    {"75 % above the bottom rejects", 125, false, 1, 1, false},
    {"35 % above the bottom rejects", 165, false, 1, 1, false},
    {"34 % above the bottom goes below", 166, false, 0, 2, false},
    {"starting at the bottom goes below", 200, false, 0, 2, false},
};

TEST_F(SectionTest, ElementStartingAboveTheColumnsBottom) {
  for (const HeightCase& c : kHeightCases) {
    SCOPED_TRACE(c.name);
    // One column [100, 400] whose line lies at [200, 250] (or [300, 350] when the element is left of it).
    CRtfXmlText* line = Element(c.leftOfLine ? CRect{300, 100, 350, 200} : CRect{200, 100, 250, 200}, "line");
    CRtfSection section(1);
    CRtfParagraphs& column = *section.columns.GetHead();
    column.AddLine(line);
    column.SetLeft(100);
    column.SetRight(400);
    section.rect = column.bounds;
    CRtfXmlText* x =
        Element(c.leftOfLine ? CRect{150, c.top, 200, c.top + 100} : CRect{260, c.top, 320, c.top + 100});
    DebugRtfXmlTextList row;
    Fill(row, {x});

    ASSERT_EQ(section.MergeRow(row, sorted, page), c.result);
    EXPECT_EQ(column.lines.GetCount(), c.columnLines);
    if (!c.joined) {
      EXPECT_FALSE(line->HasPieces());
      continue;
    }
    // The element first on the line absorbs the other; only it stays in the lists.
    CRtfXmlText* absorber = c.leftOfLine ? x : line;
    CRtfXmlText* piece = c.leftOfLine ? line : x;
    EXPECT_EQ(column.lines.GetTail(), absorber);
    ASSERT_TRUE(absorber->HasPieces());
    EXPECT_EQ(Elements(*absorber->lineList), (std::vector<CRtfXmlText*>{piece}));
    EXPECT_EQ(absorber->lineBox, CRect::Union(line->box, x->box));
    EXPECT_EQ(sorted.Find(piece), nullptr);
    EXPECT_EQ(Store().Find(piece), nullptr);
    EXPECT_NE(sorted.Find(absorber), nullptr);
    EXPECT_TRUE(row.IsEmpty());
    EXPECT_EQ(section.rect, CRect::Union(CRect{100, 100, 400, 200}, absorber->lineBox));
  }
}

TEST_F(SectionTest, AnElementEndingAtTheColumnsEdgeJustBelowItShrinks) {
  CRtfXmlText* line = Element({100, 100, 300, 200}, "line");
  DebugRtfXmlTextList first;
  Fill(first, {line});
  CRtfSection section(first);
  CRtfXmlText* x = Element({150, 180, 300, 280});  // 20 % above the bottom, flush with the right edge
  TRtfWord<void>* bigger = x->AddWord();
  bigger->fontSize = 14;
  DebugRtfXmlTextList row;
  Fill(row, {x});
  ASSERT_EQ(section.MergeRow(row, sorted, page), 0);
  EXPECT_EQ(x->fontSize, 9);
  EXPECT_EQ(bigger->fontSize, 13) << "each word loses one point of its own size";
}

struct StackCase {
  const char* name;
  CRect later;  // the second element of the row; the first is [100, 120, 150, 130]
  int result;
  int columnLines;  // lines of the column afterwards (one before the row)
  bool joined;
};

const StackCase kStackCases[] = {
    {"overlap of 20 % stacks", {160, 128, 250, 138}, 0, 3, false},
    {"no overlap stacks", {160, 130, 250, 140}, 0, 3, false},
    {"overlap of 90 % reaching further right joins", {160, 121, 250, 131}, 0, 2, true},
    {"overlap of 90 % not reaching further right stacks", {110, 121, 140, 131}, 0, 3, false},
    {"overlap of 50 % rejects", {160, 125, 250, 135}, 1, 1, false},
    {"overlap of 80 % rejects", {160, 122, 250, 132}, 1, 1, false},
};

TEST_F(SectionTest, TwoElementsOfOneRowInTheSameColumn) {
  for (const StackCase& c : kStackCases) {
    SCOPED_TRACE(c.name);
    DebugRtfXmlTextList first;
    Fill(first, {Element({100, 100, 300, 112})});
    CRtfSection section(first);
    CRtfXmlText* a = Element({100, 120, 150, 130}, "a");
    CRtfXmlText* b = Element(c.later, "b");
    DebugRtfXmlTextList row;
    Fill(row, {a, b});

    ASSERT_EQ(section.MergeRow(row, sorted, page), c.result);
    const CRtfParagraphs& column = *section.columns.GetHead();
    EXPECT_EQ(column.lines.GetCount(), c.columnLines);
    EXPECT_EQ(a->HasPieces(), c.joined);
    if (c.joined) {
      EXPECT_EQ(a->lineBox, (CRect{100, 120, 250, 131}));
      EXPECT_EQ(sorted.Find(b), nullptr);
      EXPECT_EQ(Store().Find(b), nullptr);
    }
    if (c.result == 1) {
      EXPECT_EQ(Elements(row), (std::vector<CRtfXmlText*>{a, b}));
    }
  }
}

// A rejected row takes back every join the overlap scan made for it: lists,
// pieces and line boxes are as they were, even when a neighbour in a list was
// merged into a column's line meanwhile (such merges stay).
TEST_F(SectionTest, RejectedRowUndoesItsJoins) {
  CRtfXmlText* f1 = Element({100, 100, 300, 112}, "f1");
  CRtfXmlText* f2 = Element({400, 100, 440, 200}, "f2");
  DebugRtfXmlTextList first;
  Fill(first, {f1, f2});
  CRtfSection section(first);
  section.columns.GetTail()->SetRight(600);

  CRtfXmlText* a = Element({100, 120, 150, 132}, "a");
  CRtfXmlText* b = Element({160, 121, 250, 131}, "b");  // joins a
  CRtfXmlText* bPiece = page.NewElement();              // a piece b brings along
  b->Pieces().AddTail(bPiece);
  CRtfXmlText* y = Element({450, 120, 500, 220}, "y");  // continues f2's line
  CRtfXmlText* c = Element({510, 150, 560, 250}, "c");  // half above f2's column: no fit
  b->lineBox = {158, 121, 252, 131};                    // moved by the row builder
  // Sorted by top, b right after y; filed in another order.
  Fill(sorted, {f1, f2, a, y, b, c});
  Fill(Store(), {b, f1, a, f2, c, y});
  DebugRtfXmlTextList row;
  Fill(row, {a, b, y, c});

  ASSERT_EQ(section.MergeRow(row, sorted, page), 1);
  EXPECT_EQ(Elements(row), (std::vector<CRtfXmlText*>{a, b, c}));
  EXPECT_EQ(Elements(sorted), (std::vector<CRtfXmlText*>{f1, f2, a, b, c}));
  EXPECT_EQ(Elements(Store()), (std::vector<CRtfXmlText*>{b, f1, a, f2, c}));
  EXPECT_EQ(a->lineBox, (CRect{100, 120, 150, 132}));
  EXPECT_FALSE(a->HasPieces());
  EXPECT_EQ(b->lineBox, (CRect{158, 121, 252, 131}));
  ASSERT_TRUE(b->HasPieces());
  EXPECT_EQ(Elements(*b->lineList), (std::vector<CRtfXmlText*>{bPiece}));
  // The continuation of f2's line stays.
  ASSERT_TRUE(f2->HasPieces());
  EXPECT_EQ(Elements(*f2->lineList), (std::vector<CRtfXmlText*>{y}));
  EXPECT_EQ(section.ColumnCount(), 2);
  EXPECT_EQ(section.columns.GetHead()->lines.GetCount(), 1);
}

TEST_F(SectionTest, NewColumnsBeforeAndAfterKeepRowOrder) {
  DebugRtfXmlTextList first;
  Fill(first, {Element({200, 100, 300, 112}), Element({500, 100, 600, 112})});
  CRtfSection section(first);
  CRtfXmlText* l1 = Element({20, 120, 60, 132});
  CRtfXmlText* l2 = Element({80, 120, 120, 132});
  CRtfXmlText* r1 = Element({650, 120, 700, 132});
  CRtfXmlText* r2 = Element({720, 120, 760, 132});
  DebugRtfXmlTextList row;
  Fill(row, {l1, l2, r1, r2});
  ASSERT_EQ(section.MergeRow(row, sorted, page), 0);
  std::vector<int32_t> lefts;
  for (const CRect& bounds : ColumnBounds(section)) lefts.push_back(bounds.left);
  EXPECT_EQ(lefts, (std::vector<int32_t>{20, 80, 200, 500, 650, 720}));
}

TEST_F(SectionTest, AbsorbAndShrinkCarryThePieces) {
  CRtfXmlText* into = Element({0, 0, 50, 10}, "into");
  CRtfXmlText* piece = Element({60, 2, 90, 12}, "piece");
  CRtfXmlText* inner1 = Element({95, 0, 99, 10}, "i1");
  CRtfXmlText* inner2 = Element({99, 0, 120, 10}, "i2");
  into->Pieces().AddTail(inner1);
  piece->Pieces().AddTail(inner2);
  AbsorbElement(*into, *piece);
  EXPECT_EQ(Elements(*into->lineList), (std::vector<CRtfXmlText*>{inner1, piece, inner2}));
  EXPECT_EQ(piece->lineList, nullptr);
  EXPECT_EQ(into->lineBox, (CRect{0, 0, 90, 12}));

  piece->fontSize = 12;
  piece->words.GetHead()->fontSize = 7;
  ShrinkElement(*into);
  EXPECT_EQ(into->fontSize, 9);
  EXPECT_EQ(piece->fontSize, 11);
  EXPECT_EQ(piece->words.GetHead()->fontSize, 11) << "a piece's words take the piece's new size";

  into->fontSize = 1;
  ShrinkElement(*into);
  EXPECT_EQ(into->fontSize, 1) << "never below one point";
}

TEST_F(SectionTest, WriteOneColumnWithoutColumnWords) {
  CRtfXmlText* line = Element({60, 60, 200, 70}, "one");
  DebugRtfXmlTextList row;
  Fill(row, {line});
  CRtfSection section(row);
  section.rect = {50, 50, 550, 0};
  // The line may run on past the section's right edge at 550 to the paper's at 612.
  EXPECT_EQ(section.Write(page),
            "\\pard\\li133\\ri-826\\sb0\\sl-267\\slmult0 \\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {one}\\par");
  EXPECT_EQ(section.columns.GetHead()->bounds, (CRect{50, 50, 550, 0}));
}

TEST_F(SectionTest, WriteColumnsTilingTheSection) {
  DebugRtfXmlTextList row;
  Fill(row, {Element({60, 60, 200, 70}, "left"), Element({320, 60, 400, 70}, "right")});
  CRtfSection section(row);
  section.rect = {50, 50, 550, 700};
  const std::string out = section.Write(page);
  EXPECT_EQ(ColumnBounds(section), (std::vector<CRect>{{50, 50, 320, 700}, {320, 50, 550, 700}}));
  EXPECT_EQ(out,
            "\\cols2\\colno1\\colw3600\\colsr-0\\colno2\\colw3066"
            "\\pard\\li133\\ri-3893\\sb0\\sl-267\\slmult0 \\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {left}\\par"
            "\\column"
            "\\pard\\li0\\ri-826\\sb0\\sl-267\\slmult0 \\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {right}\\par");
}

// Elements without height (glyphs of a font squeezed flat) opened columns
// of their own, and a column could open at another's left edge: the columns
// then had no width, or less than their lines, and word processors dropped
// or wrapped the section's text.
TEST_F(SectionTest, ElementsWithoutHeightOpenNoColumn) {
  CRtfXmlText* left = Element({60, 60, 200, 70}, "left");
  CRtfXmlText* right = Element({320, 60, 400, 70}, "right");
  DebugRtfXmlTextList row;
  Fill(row, {left, right});
  CRtfSection section(row);

  struct Case {
    const char* what;
    CRect box;
    CRtfXmlText* joins;  // the first line of the column it joins
  };
  const Case kCases[] = {
      {"in the gap, nearer the left column", {210, 75, 215, 75}, left},
      {"in the gap, nearer the right column", {300, 80, 305, 80}, right},
      {"left of the first column", {10, 85, 15, 85}, left},
      {"right of the last column", {500, 90, 505, 90}, right},
      {"inside the left column's span", {100, 95, 105, 95}, left},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CRtfXmlText* flat = Element(c.box, "mark");
    flat->lineBox.bottom += 1;  // as filing leaves a box without height
    Fill(row, {flat});
    EXPECT_EQ(section.MergeRow(row, sorted, page), 0);
    EXPECT_EQ(section.ColumnCount(), 2);
    for (CRtfParagraphs* column : section.columns) {
      if (column->lines.GetHead() == c.joins) {
        EXPECT_EQ(column->lines.GetTail(), flat);
      }
    }
  }

  // A row of its own: a flat element beside one with height joins its column.
  CRtfXmlText* flat = Element({10, 200, 15, 200}, "mark");
  CRtfXmlText* text = Element({60, 195, 200, 205}, "text");
  Fill(row, {flat, text});
  CRtfSection fromRow(row);
  EXPECT_EQ(fromRow.ColumnCount(), 1);
  EXPECT_EQ(Elements(fromRow.columns.GetHead()->lines), (std::vector<CRtfXmlText*>{text, flat}));
}

TEST_F(SectionTest, NoColumnOpensAtAnotherColumnsLeftEdge) {
  DebugRtfXmlTextList row;
  Fill(row, {Element({60, 60, 200, 70}, "left"), Element({320, 60, 400, 70}, "right")});
  CRtfSection section(row);
  // No wider than nothing, at the right column's left edge.
  CRtfXmlText* edge = Element({320, 80, 320, 80}, "edge");
  Fill(row, {edge});
  EXPECT_EQ(section.MergeRow(row, sorted, page), 0);
  EXPECT_EQ(section.ColumnCount(), 2);
  EXPECT_EQ(section.columns.GetTail()->lines.GetTail(), edge);
}

// Whatever columns layout left, every column written is at least as wide
// as its widest line: overlapping columns, columns at one left edge and a
// last column past the section's right edge are merged into the previous one.
TEST_F(SectionTest, WrittenColumnsAreNeverNarrowerThanTheirLines) {
  struct Case {
    const char* what;
    std::vector<CRect> columns;
    int32_t expectedCount;
  };
  const std::vector<Case> kCases = {
      {"apart", {{60, 60, 200, 70}, {320, 60, 400, 70}}, 2},
      {"second starts inside the first's lines", {{60, 60, 200, 70}, {150, 80, 400, 90}}, 1},
      {"same left edge", {{60, 60, 200, 70}, {60, 80, 100, 90}}, 1},
      {"last starts past the section", {{60, 60, 200, 70}, {320, 60, 400, 70}, {560, 60, 580, 70}}, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CRtfSection section(0);
    for (const CRect& box : c.columns) section.columns.AddTail(new CRtfParagraphs(Element(box)));
    section.rect = {50, 50, 550, 700};
    const std::string out = section.Write(page);
    EXPECT_EQ(section.ColumnCount(), c.expectedCount);
    int32_t lines = 0;
    for (CRtfParagraphs* column : section.columns) {
      EXPECT_GT(column->bounds.Width(), 0);
      for (CRtfXmlText* line : column->lines) {
        ++lines;
        // Lines of the last column may run on past the section's edge.
        if (column != section.columns.GetTail()) {
          EXPECT_LE(line->lineBox.right, column->bounds.right);
        }
      }
    }
    EXPECT_EQ(lines, static_cast<int32_t>(c.columns.size())) << "no line is lost";
    EXPECT_EQ(out.find("\\colw0"), std::string::npos);
    EXPECT_EQ(out.find("\\colw42"), std::string::npos) << "no wrapped negative width";
  }
}

}  // namespace
}  // namespace malvo
